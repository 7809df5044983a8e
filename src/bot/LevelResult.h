#pragma once
#include <string>

// How one level went for the bot, as its line of the report gives it.
struct LevelResult {
    int level = 0;
    std::string templateName;
    bool won = false;
    // Game seconds from the tap on PLAY to the win (or to the time limit).
    double seconds = 0;
    int hits = 0;
    int stars = 0;
    int coins = 0;

    // "level N template NAME won|not-won time S hits H stars K coins C"
    std::string Line() const;
};
