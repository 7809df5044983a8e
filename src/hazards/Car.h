#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class LineRenderer;
class Node;
} // namespace platform

// A car driving its lane from pointA to pointB at a steady speed, over and
// over; two lines mark the lane. The car and both points share one parent.
class Car : public platform::Component {
public:
    float speed = 0;
    platform::Handle<platform::Node> car;
    platform::Handle<platform::Node> pointA;
    platform::Handle<platform::Node> pointB;
    platform::Handle<platform::LineRenderer> lr1;
    platform::Handle<platform::LineRenderer> lr2;
    platform::Handle<platform::Node> p1;
    platform::Handle<platform::Node> p2;
    platform::Handle<platform::Node> p11;
    platform::Handle<platform::Node> p22;

    void Start() override;
    void Update() override;

private:
    bool Wired() const;
    void Mark(const platform::Handle<platform::LineRenderer>& line,
              const platform::Handle<platform::Node>& from, const platform::Handle<platform::Node>& to);

    bool broken = false;
};
