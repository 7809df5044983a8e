/*
 * Starts an engine for each physics test and offers short helpers that make nodes, give them boxes
 * and bodies and advance time. A test usually calls Make, then Box and Body on the result, then
 * Step; the helpers return what they made so that the test can set further fields before stepping.
 */
#pragma once
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A running engine with helpers to put bodies and colliders in the scene.
// One Step is one frame of exactly one physics step (0.02 s).
class PhysicsFixture : public SceneFixture {
public:
    void SetUp() override { StartEngine(); }

    platform::Node* Make(const std::string& name, const glm::vec3& position,
                         platform::Node* parent = nullptr) {
        // With no parent the node becomes a root of the world. The position is set after it is
        // attached and is in world space, also for a child.
        platform::Node* n = parent ? parent->AddChild(std::make_unique<platform::Node>(name))
                                   : platform::World::CreateNode(name);
        n->GetTransform().SetPosition(position);
        return n;
    }
    platform::BoxCollider* Box(platform::Node* n, const glm::vec3& size, bool trigger = false) {
        auto* box = n->AddComponent<platform::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    platform::Rigidbody* Body(platform::Node* n, float mass, bool kinematic = false) {
        auto* body = n->AddComponent<platform::Rigidbody>();
        body->mass = mass;
        body->isKinematic = kinematic;
        return body;
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            Frame(0.02f);
    }
};

} // namespace testing_support
