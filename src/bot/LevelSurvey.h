#pragma once
#include "bot/HazardWatch.h"
#include "bot/PathTrace.h"

#include <vector>

namespace platform {
class Node;
}

// Looks over a level as a player does before running it: where along the
// track each hazard stands, how far from it the hand is safe, and which of
// its visible parts shows it dangerous (the doll's stop sign, the beams, the
// doors' leaves, the car, the hammer's head, the monster's fist).
class LevelSurvey {
public:
    // Half the hand's length along the track and half its width: how near a hazard its edges reach.
    static constexpr float kHandHalfLength = 0.55f;
    static constexpr float kHandHalfWidth = 0.4f;
    // Room kept besides, for what a glance cannot measure exactly.
    static constexpr float kMargin = 0.35f;
    // How far the doll is judged to see.
    static constexpr float kDollSight = 7.6f;

    static std::vector<HazardWatch> Survey(platform::Node& level, const PathTrace& path);
};
