#pragma once
#include "platform/debug/ScriptedRun.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

// What the program was asked to do, from its command line.
struct CommandLine {
    enum class Mode { Window, Headless, Screenshot, Validate };
    Mode mode = Mode::Window;
    platform::RunOptions run;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string contentDir;
    std::string screenshotFile;
    glm::ivec2 size{540, 960};
    std::string validateDir;
    // The scene to start from (default: the first of the build list).
    std::string scene;
    // --autoplay: the bot plays; hold: the naive player who only holds.
    enum class Autoplay { Off, Bot, Hold };
    Autoplay autoplay = Autoplay::Off;
    // --levels A-B: the first and last level (last 0: no end).
    int firstLevel = 0;
    int lastLevel = 0;
    // Per-frame timings go here when set (--stats).
    std::string statsFile;
    // Samples a pixel asked for with --msaa (0, 2 or 4); none: the preference or the default.
    std::optional<int> msaa;
    // Frames a window run lasts; 0: until it is closed.
    int windowFrames = 0;

    // Parses argv; on a bad or help request, prints and returns the exit code to leave with.
    std::optional<int> Parse(int argc, char** argv);
};
