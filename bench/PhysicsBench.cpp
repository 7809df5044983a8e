#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Node.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

using namespace platform;

namespace {

Node* Place(const std::string& name, const glm::vec3& position) {
    Node* n = World::CreateNode(name);
    n->GetTransform().SetPosition(position);
    return n;
}

void Box(Node* n, const glm::vec3& size, bool trigger) {
    auto* box = n->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
}

// A bone of the ragdoll: a capsule body jointed to its parent at its top end.
Rigidbody* Bone(const std::string& name, const glm::vec3& top, float length, Rigidbody* parent) {
    Node* n = Place(name, top - glm::vec3(0, length / 2, 0));
    auto* capsule = n->AddComponent<CapsuleCollider>();
    capsule->radius = 0.08f;
    capsule->height = length;
    auto* body = n->AddComponent<Rigidbody>();
    auto* joint = n->AddComponent<CharacterJoint>();
    joint->connectedBody = parent;
    joint->anchor = {0, length / 2, 0};
    joint->axis = {0, 1, 0};
    joint->swingAxis = {1, 0, 0};
    return body;
}

// The level of the benchmark: a ragdoll of 10 bodies hanging by a kinematic
// holder that moves along the track, 20 trigger volumes on the track and 50
// static colliders (floor tiles and obstacles).
struct Level {
    Node* holder = nullptr;

    Level() {
        for (int i = 0; i < 50; ++i)
            Box(Place("static" + std::to_string(i), {float(i % 5 - 2) * 4, -0.25f, float(i / 5) * 4}),
                {4, 0.5f, 4}, false);
        for (int i = 0; i < 20; ++i)
            Box(Place("trigger" + std::to_string(i), {float(i % 2) * 2 - 1, 1, float(i) * 2}),
                {1.5f, 2, 1.5f}, true);

        holder = Place("holder", {0, 3, 0});
        Box(holder, {0.3f, 0.3f, 0.3f}, true);
        holder->AddComponent<Rigidbody>()->isKinematic = true;
        Rigidbody* hand = holder->GetComponent<Rigidbody>();
        // Hung by one foot, as the child is: thigh, pelvis, spine, chest, head, arms.
        Rigidbody* thigh = Bone("thigh", {0, 3, 0}, 0.45f, hand);
        Rigidbody* otherThigh = Bone("otherThigh", {0.15f, 2.55f, 0}, 0.45f, thigh);
        Rigidbody* pelvis = Bone("pelvis", {0, 2.55f, 0}, 0.25f, thigh);
        Rigidbody* spine = Bone("spine", {0, 2.3f, 0}, 0.25f, pelvis);
        Rigidbody* chest = Bone("chest", {0, 2.05f, 0}, 0.25f, spine);
        Rigidbody* head = Bone("head", {0, 1.8f, 0}, 0.25f, chest);
        Rigidbody* upperArm = Bone("upperArm", {-0.2f, 2.05f, 0}, 0.3f, chest);
        Bone("forearm", {-0.2f, 1.75f, 0}, 0.3f, upperArm);
        Rigidbody* otherUpperArm = Bone("otherUpperArm", {0.2f, 2.05f, 0}, 0.3f, chest);
        Bone("otherForearm", {0.2f, 1.75f, 0}, 0.3f, otherUpperArm);
        (void)otherThigh;
        (void)head;
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Log::SetConsole(false);
    EngineConfig config;
    config.contentDir = SR_CONTENT_DIR;
    Engine engine(config);
    Level level;
    PhysicsWorld& physics = PhysicsWorld::Current();
    physics.FixedStep(0.02f);
    float z = 0;
    for (auto _ : state) {
        // The holder runs up and down the track at 10 m/s, dragging the ragdoll through the triggers.
        z = z > 38 ? 0 : z + 0.2f;
        level.holder->GetTransform().SetPosition({0, 3, z});
        physics.FixedStep(0.02f);
    }
    state.SetLabel("10 bodies, 20 triggers, 50 static colliders");
}

} // namespace

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
