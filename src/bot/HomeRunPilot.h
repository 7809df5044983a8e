#pragma once
#include "bot/HazardWatch.h"
#include "bot/PathTrace.h"
#include "bot/PullPlanner.h"
#include "platform/core/Handle.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Node;
}
class Hand;

// Plays an ordinary level once PLAY is tapped: watches the hazards from the
// start, and while the hand carries the child home, holds or lets go as the
// planner says and drags sideways to turn the hand's tip onto stars beside
// the track when no hazard is near.
class HomeRunPilot {
public:
    enum class Style {
        Planned,
        // Holds all the way, whatever the hazards do.
        Hold,
    };

    struct Touch {
        bool down = false;
        // Sideways drag this frame, in screen pixels.
        float drag = 0;
    };

    HomeRunPilot(platform::Node& level, Hand& hand, Style style);

    // What the finger does this frame.
    Touch Frame(const Hand& hand);
    int Hits() const { return hits_; }
    const std::vector<HazardWatch>& Hazards() const { return hazards_; }

private:
    void Follow(const Hand& hand, double now, double distance);
    void Feel(double v, bool held);
    float SteerToStars(const Hand& hand, double distance) const;
    bool HazardNear(double distance, double reach) const;

    Style style_;
    std::unique_ptr<PathTrace> path_;
    std::vector<HazardWatch> hazards_;
    std::vector<platform::Handle<platform::Node>> stars_;
    HandFeel feel_;
    std::vector<double> rates_;
    std::optional<double> lastDistance_;
    double lastSpeed_ = 0;
    bool wasHeld_ = false;
    bool carrying_ = false;
    double coastUntil_ = 0;
    int hits_ = 0;
    int catches_ = 0;
    // Where the hand last came nearer home, and when.
    double progress_ = 0;
    double progressTime_ = 0;
};
