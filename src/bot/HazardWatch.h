#pragma once
#include "bot/SignalForecast.h"

#include <functional>
#include <string>

// One hazard as the bot keeps an eye on it: the stretch of the track where the
// hand is in its way, the sign that shows it dangerous, read from what is on
// the screen each frame, and what that sign foretells.
class HazardWatch {
public:
    enum class Kind {
        // The hand must not be in the stretch while the sign is on (beams, doors, cars, the hammer, a fist).
        Pass,
        // The hand must not move in the stretch while the sign is on (the doll watching).
        Still,
    };

    std::string name;
    Kind kind = Kind::Pass;
    // The hand's distances along the track, from the start, between which it is in the way.
    double from = 0;
    double to = 0;
    // How far before the stretch (on the way home) a waiting hand stays, to run up to full speed.
    double standoff = 0;
    // The sign, read from what is shown.
    std::function<bool()> sign;
    // For a hazard that acts once: whether it has done so and come to rest; until then it counts as
    // dangerous, and afterwards its sign is taken to stay as it is.
    std::function<bool()> settled;

    bool Covers(double distance) const { return distance >= from && distance <= to; }
    void Observe(double time);
    // Dangerous at game time t, as far as can be told (what cannot be told counts as dangerous).
    bool Dangerous(double time) const;

private:
    SignalForecast forecast_;
};
