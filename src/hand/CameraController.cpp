/*
 * Moves the camera on two levels: the rig node glides after target, and the camera node inside it
 * glides toward current_offset. Update does both each frame, while SetTarget and SetFinal only
 * change what later frames approach; SetTargetNow also places the rig at once. Other code reaches
 * the rig through instance, which Awake sets.
 */
#include "hand/CameraController.h"

#include "hand/Hand.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Sprite.h"

#include <algorithm>

using namespace platform;

SR_REFLECT(CameraController) {
    t.Field("offsetHero", &CameraController::offsetHero)
        .Field("offsetFase", &CameraController::offsetFase)
        .Field("target", &CameraController::target)
        .Field("IsBlockMoveBack", &CameraController::IsBlockMoveBack)
        .Field("fade_texture", &CameraController::fade_texture)
        .Field("current_offset", &CameraController::current_offset)
        .Field("camera", &CameraController::camera)
        .Field("offsetX", &CameraController::offsetX)
        .Operation("SetStart", &CameraController::SetStart)
        .Operation("SetFinal", &CameraController::SetFinal);
}

namespace {

constexpr float kRate = 3;
constexpr float kBlockedRate = 1;
constexpr float kOffsetRate = 3;
// The hit's shake: how long, and how far the camera strays at its start (metres).
constexpr float kShakeTime = 0.3f;
constexpr float kShakeSize = 0.25f;

// Covers a share of the remaining gap: rate 3 in a 0.02 s frame closes 6% of it. The clamp keeps a
// long frame from overshooting the target.
glm::vec3 Blend(const glm::vec3& value, const glm::vec3& target, float k) {
    return value + (target - value) * std::clamp(k * Time::DeltaTime(), 0.0f, 1.0f);
}

// The figure's cues belong to its own component, found by type name so that
// the rig needs nothing of the props' code; a figure without it gets no cue.
void Cue(Node& figure, const char* operation) {
    for (Component* component : figure.GetComponents<Component>())
        if (component->Type().Name() == "Mummy")
            if (const Operation* op = component->Type().FindOperation(operation))
                op->Call(*component, {});
}

} // namespace

void CameraController::Awake() {
    instance = this;
    offsetX = 20;
    current_offset = offsetHero;
}

void CameraController::Update() {
    // Without a target neither the rig, the camera's glide nor the shake advances.
    if (!target)
        return;
    Transform& rig = GetTransform();
    glm::vec3 p = target->GetTransform().Position();
    glm::vec3 here = rig.Position();
    Hand* hand = Hand::instance.Get();
    // On the way out the rig holds its sideways position. Otherwise it aims at a fraction of the
    // target's x: for x = 4 that is 0.2 with the initial offsetX of 20, and 2 once SetTarget has
    // lowered it to 2.
    float x = hand && hand->state == HandState::forwardMove ? here.x : p.x / offsetX;
    float rate = IsBlockMoveBack && p.z < here.z ? kBlockedRate : kRate;
    if (camera) {
        Transform& cam = camera->GetTransform();
        // Last frame's shake is taken off first, so the glide continues from the undisturbed
        // position; otherwise the random offsets would build up in it.
        glm::vec3 glide = Blend(cam.LocalPosition() - shakeOffset_, current_offset, kOffsetRate);
        shakeLeft_ = std::max(0.0f, shakeLeft_ - Time::DeltaTime());
        // The reach shrinks in proportion to the time left: with 0.15 s of 0.3 s remaining, the
        // camera strays at most 0.125 on each axis.
        float size = kShakeSize * shakeLeft_ / kShakeTime;
        shakeOffset_ =
            size > 0 ? glm::vec3(Random::Range(-size, size), Random::Range(-size, size), 0) : glm::vec3(0);
        cam.SetLocalPosition(glide + shakeOffset_);
    }
    rig.SetPosition(Blend(here, {x, 0, p.z}, rate));
}

void CameraController::SetTarget(Node* tr) {
    target = tr;
    offsetX = 2;
    current_offset = offsetHero;
}

// Leaves offsetX alone, so the sideways fraction already in force still applies to the glide that
// follows.
void CameraController::SetTargetNow(Node* tr) {
    target = tr;
    current_offset = offsetHero;
    if (tr)
        GetTransform().SetPosition(tr->GetTransform().Position());
}

void CameraController::SetStart() {
    if (Node* figure = World::FindWithTag("Mummy"))
        Cue(*figure, "PlayStart");
}

// Without a tagged figure the current target and offset stay in force.
void CameraController::SetFinal() {
    Node* figure = World::FindWithTag("Mummy");
    if (!figure)
        return;
    Cue(*figure, "PlayFinal");
    target = figure;
    current_offset = offsetFase;
}

// A hit during a shake restarts the full time rather than adding to it.
void CameraController::Shake() {
    shakeLeft_ = kShakeTime;
}

std::shared_ptr<const Sprite> CameraController::GetRandomTexture() const {
    if (fade_texture.empty())
        return nullptr;
    return fade_texture[size_t(Random::Range(0, int(fade_texture.size())))];
}
