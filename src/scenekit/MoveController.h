#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <functional>
#include <vector>

namespace platform {
class Node;
}

// Moves its node along a list of waypoints at a constant speed: back and
// forth, or stopping at either end (isEndStop) with a completion action, and
// optionally facing the waypoint it approaches.
class MoveController : public platform::Component {
public:
    // The waypoints in order; their world positions are read every frame.
    std::vector<platform::Handle<platform::Node>> positions;
    // Units per second.
    float speed = 0;
    // Stop on reaching either end instead of going straight back.
    bool isEndStop = false;
    // The waypoint being approached.
    int curIndex = 0;
    // Direction through the list.
    bool isForward = true;
    // Moving; cleared by reaching an end with isEndStop.
    bool IsActivate = true;
    // Face the waypoint being approached.
    bool IsLook = false;

    // Stores the action run whenever a run ends at an end of the list.
    void SetActionOnComplete(std::function<void()> onComplete);

    void Update() override;

private:
    const platform::Node* Target();
    void ReachWaypoint();
    void EndRun();

    std::function<void()> onComplete;
    bool warned_ = false;
};
