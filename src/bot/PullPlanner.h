#pragma once
#include "bot/HazardWatch.h"

#include <vector>

// How the hand answers the finger while it carries the child home, as a player
// comes to know it by feel: up to a top speed while held, and slowing to a
// halt at the same rate once let go; just after a catch it coasts instead.
struct HandFeel {
    double topSpeed = 5;
    double acceleration = 6;
    // Just after catching the child again the hand runs on at first and slows by this factor a second.
    double coastBlend = 3;
};

// The hand as it is now, on its way home.
struct HandNow {
    double time = 0;
    // Distance along the track from the start, and speed toward the start.
    double distance = 0;
    double speed = 0;
    // Seconds left of the coast after a catch (0 when none).
    double coast = 0;
    // Whether the finger is down now.
    bool held = false;
    // Waited so long that standing close before a stretch is allowed.
    bool impatient = false;
};

// Decides, frame by frame, whether to hold the finger down: it tries a few
// plans (hold for a while then let go, or let go for a while then hold to the
// end), follows each ahead against what the hazards foretell, and takes the
// first step of the safe plan that gets the hand nearest home.
class PullPlanner {
public:
    static constexpr double kHorizon = 4.0;
    static constexpr double kStep = 1.0 / 60.0;
    // Time kept clear on both sides of a foretold danger.
    static constexpr double kTimeMargin = 0.1;
    // The hand answers the finger a frame or two later than the bot sees it.
    static constexpr double kLag = 3 * kStep;

    struct Outcome {
        bool hold = false;
        // False when every plan meets a danger (the one that meets it latest is taken).
        bool safe = false;
    };

    // `home` is the distance at which the hand arrives.
    static Outcome Decide(const HandNow& now, const HandFeel& feel, const std::vector<HazardWatch>& hazards,
                          double home);

private:
    struct Plan {
        double holdFrom;
        double holdUntil;
        // The finger stays as it is (held or not) this long before the plan begins.
        double lead = 0;
        bool leadHeld = false;
    };
    struct Result {
        double firstDanger; // time into the plan of its first danger (past the horizon: none)
        double distance;    // where the hand is at the horizon (progress made within it)
        double arrival;     // time into the plan of its arrival home (none: the largest double)
        bool onTime = true; // safe when the finger acts at once
        // Lower is better: arriving sooner, else ending nearer home.
        double Cost() const { return arrival < 1e9 ? arrival - 1e9 : distance; }
    };
    static Result Follow(const Plan& plan, const HandNow& now, const HandFeel& feel,
                         const std::vector<HazardWatch>& hazards, double home);
    static bool DangerAt(const HazardWatch& h, double time, bool moving);
    // Standing where a hazard that must be passed can reach the hand.
    static bool InTheWay(double distance, const std::vector<HazardWatch>& hazards);
    // The plan's result, made safe against the finger acting a few frames late.
    static Result Robust(const Plan& plan, const HandNow& now, const HandFeel& feel,
                         const std::vector<HazardWatch>& hazards, double home);
};
