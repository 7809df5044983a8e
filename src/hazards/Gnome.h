#pragma once
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace platform {
class LineRenderer;
class Node;
} // namespace platform

// The laser gnome: two fixed beams, off for delay seconds, then on for active
// seconds, over and over. Each beam carries a trigger box on the hazard layer
// under its line renderer, so that it hurts only while the beam shows.
class Gnome : public platform::Component {
public:
    platform::Handle<platform::Node> laser_object1;
    platform::Handle<platform::LineRenderer> laser1;
    platform::Handle<platform::Node> target1;
    platform::Handle<platform::Node> laser_object2;
    platform::Handle<platform::LineRenderer> laser2;
    platform::Handle<platform::Node> target2;
    float delay = 0;
    float active = 0;
    float timer = 0;

    bool BeamsOn() const { return enabled; }

    void Start() override;
    void Update() override;

    // The beam's trigger box from start to end (world space), under the line's node.
    static platform::Node* AddColliderToLine(platform::LineRenderer& line, const glm::vec3& startPoint,
                                             const glm::vec3& endPoint);

private:
    template <class T> friend struct platform::Reflect;

    void SetUpBeam(int index, platform::Node* from, platform::LineRenderer* line, platform::Node* to);
    void Switch(bool on);

    bool enabled = false;
};
