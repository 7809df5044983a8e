#pragma once
#include <optional>
#include <vector>

// What a player learns by watching a hazard: one yes-or-no sign of it (the
// doll watching, a beam on, the doors shut, a car on the crossing) seen every
// frame, and from its last two rises the length of its cycle, by which it
// foretells the sign ahead. A sign not yet understood counts as a danger.
class SignalForecast {
public:
    // Held still this long without a rise, a sign is taken to stay as it is.
    static constexpr double kSteadySpan = 10.0;

    // The sign as seen at game time t; times only increase.
    void Record(double t, bool on);
    // The sign foretold at game time t (at or after the last record), or nothing when it is not yet known.
    std::optional<bool> At(double t) const;
    // The cycle's length, once two rises were seen.
    std::optional<double> Period() const;
    bool Now() const { return !samples_.empty() && samples_.back().on; }

private:
    struct Sample {
        double t;
        bool on;
    };
    bool Seen(double t) const;

    std::vector<Sample> samples_;
    std::vector<double> rises_;
    double lastChange_ = 0;
};
