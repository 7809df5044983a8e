/*
 * Start turns everything off, then lays each line between its two ends and gives it a trigger box.
 * Update runs one timer through the dark and the lit phase and calls Switch at each change. Switch
 * records the phase in enabled, which keeps Update from switching again in every frame. The ends
 * are read only in Start, so a beam does not follow them later.
 */
#include "hazards/Gnome.h"

#include "hazards/NodePath.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

using namespace platform;

SR_REFLECT(Gnome) {
    t.Field("laser_object1", &Gnome::laser_object1)
        .Field("laser1", &Gnome::laser1)
        .Field("target1", &Gnome::target1)
        .Field("laser_object2", &Gnome::laser_object2)
        .Field("laser2", &Gnome::laser2)
        .Field("target2", &Gnome::target2)
        .Field("delay", &Gnome::delay)
        .Field("active", &Gnome::active)
        .Field("timer", &Gnome::timer)
        .Field("enabled", &Gnome::enabled);
}

namespace {

// The beam boxes must be on the layer the hand's trigger treats as a hazard.
constexpr int kBeamLayer = 8;
constexpr float kDepth = 1;

// A missing node or line is skipped, so a gnome with one incomplete beam can still switch the
// other parts.
void Show(const Handle<Node>& node, bool on) {
    if (Node* n = node.Get())
        n->SetActive(on);
}

void Show(const Handle<LineRenderer>& line, bool on) {
    if (LineRenderer* l = line.Get())
        l->SetEnabled(on);
}

} // namespace

void Gnome::Start() {
    Switch(false);
    SetUpBeam(1, laser_object1.Get(), laser1.Get(), target1.Get());
    SetUpBeam(2, laser_object2.Get(), laser2.Get(), target2.Get());
}

// A beam with a missing end or line is said once and left without its box.
void Gnome::SetUpBeam(int index, Node* from, LineRenderer* line, Node* to) {
    if (!from || !line || !to) {
        // Names one missing part even when several are absent: the line first, then the laser
        // object, then the target.
        const char* missing = !line ? "line renderer" : !from ? "laser object" : "target";
        Log::Error("Gnome at " + NodePath::Of(GetNode()) + ": beam " + std::to_string(index) + " has no " +
                   missing + "; it stays dark");
        return;
    }
    glm::vec3 s = from->GetTransform().Position();
    glm::vec3 e = to->GetTransform().Position();
    line->SetPositionCount(2);
    line->SetPosition(0, s);
    line->SetPosition(1, e);
    AddColliderToLine(*line, s, e);
}

Node* Gnome::AddColliderToLine(LineRenderer& line, const glm::vec3& startPoint, const glm::vec3& endPoint) {
    Node* node = World::CreateNode("LineCollider");
    auto* box = node->AddComponent<BoxCollider>();
    box->isTrigger = true;
    node->SetLayer(kBeamLayer);
    node->SetParent(&line.GetNode(), true);
    // The box's x is the beam's length and y the line's end width, so the box has to be centred on
    // the midpoint and turned until its x axis lies along the beam.
    box->size = {glm::distance(startPoint, endPoint), line.endWidth, kDepth};
    Transform& t = node->GetTransform();
    t.SetPosition((startPoint + endPoint) / 2.0f);
    // Level about the vertical: a sloping beam keeps its full length along x.
    float turn = -std::atan2(endPoint.z - startPoint.z, endPoint.x - startPoint.x);
    t.SetRotation(t.Rotation() * glm::angleAxis(turn, glm::vec3(0, 1, 0)));
    return node;
}

void Gnome::Update() {
    timer += Time::DeltaTime();
    // The timer counts from the start of the dark phase: with delay 2 and active 3 the beams come
    // on at 2 s and go off at 5 s.
    if (timer >= delay && !enabled)
        Switch(true);
    if (timer >= delay + active && enabled) {
        // The time past the limit is dropped, so a cycle can run up to a frame longer than delay +
        // active.
        timer = 0;
        Switch(false);
    }
}

void Gnome::Switch(bool on) {
    Show(laser1, on);
    Show(laser2, on);
    Show(target1, on);
    Show(target2, on);
    Show(laser_object1, on);
    Show(laser_object2, on);
    enabled = on;
}
