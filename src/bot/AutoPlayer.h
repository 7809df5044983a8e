#pragma once
#include "bot/HomeRunPilot.h"
#include "bot/LevelResult.h"
#include "platform/core/Handle.h"
#include "platform/input/InputEvent.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class Node;
} // namespace platform

// A player that plays by itself through the same input a person has: it taps
// the buttons it sees on the screen (PLAY, NEXT, CONTINUE), holds, lets go and
// drags, and reads only what the screen shows of the level. It plays the
// levels from a first number on, the bonus levels between them included, and
// reports each one when it ends.
class AutoPlayer {
public:
    enum class Style {
        Planned,
        // The naive player: taps PLAY, then holds to the end.
        Hold,
        // Plays nothing: only starts at the first level, for a person.
        None,
    };

    struct Options {
        Style style = Style::Planned;
        // The level to start at (0: the saved one).
        int firstLevel = 0;
        // The last level to play (0: on and on).
        int lastLevel = 0;
        // Game seconds from PLAY after which a level counts as not won.
        double timeLimit = 120;
    };

    explicit AutoPlayer(Options options);
    ~AutoPlayer();

    // Before each frame: adds the input given in it.
    void Frame(std::vector<platform::InputEvent>& events);
    // The last level asked for has ended.
    bool Finished() const { return finished_; }
    const std::vector<LevelResult>& Results() const { return results_; }
    // Called as each level ends.
    std::function<void(const LevelResult&)> onResult;

private:
    enum class Phase { Menu, Playing, After };

    void StartLevel(platform::Node& level);
    void Play(std::vector<platform::InputEvent>& events);
    void PlayBonus(std::vector<platform::InputEvent>& events);
    void Finish(bool won, std::vector<platform::InputEvent>& events);
    void Press(std::vector<platform::InputEvent>& events, bool down);
    // A button that shows one of the labels and can be pressed.
    static platform::Button* Shown(const std::vector<std::string>& labels);
    bool TapButton(const std::vector<std::string>& labels, std::vector<platform::InputEvent>& events);
    glm::vec2 HoldPoint() const;

    Options options_;
    bool levelSet_ = false;
    bool finished_ = false;
    // The last level asked for has been played: only a bonus level may follow.
    bool pastLast_ = false;
    bool bonus_ = false;
    Phase phase_ = Phase::Menu;
    platform::Handle<platform::Node> level_;
    std::unique_ptr<HomeRunPilot> pilot_;
    LevelResult current_;
    std::vector<LevelResult> results_;
    double playStart_ = 0;
    int coinsAtStart_ = 0;
    // The run's star count when PLAY was tapped: the way on from a bonus level keeps the bonus's stars.
    int starsAtStart_ = 0;
    // A bonus run: where its finish is, and how far the tip got.
    std::optional<float> finishZ_;
    float reachedZ_ = 0;
    bool down_ = false;
    glm::vec2 pointer_{0, 0};
    std::optional<glm::vec2> tapUp_;
    // The button seen and since when, so that a popup is tapped once it has settled.
    platform::Handle<platform::Button> seen_;
    double seenSince_ = 0;
};
