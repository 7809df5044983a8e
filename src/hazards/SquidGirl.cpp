/*
 * Alternates a turned-away phase and a watching phase on one timer: with delay 3 the watch begins
 * at 3 s, ends at 6 s, and the timer returns to 0. While enabled is set, ChechHero weighs the
 * watched node's distance and the hand's speed and raises fire, which schedules Shoot. That flag
 * also picks who drives the head, AimHead while firing and TurnHead otherwise. The wiring check
 * made in Start gates all of Update.
 */
#include "hazards/SquidGirl.h"

#include "hand/Hand.h"
#include "hazards/NodePath.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "util/Util.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

using namespace platform;

SR_REFLECT(SquidGirl) {
    t.Field("head", &SquidGirl::head)
        .Field("stopLabel", &SquidGirl::stopLabel)
        .Field("delay", &SquidGirl::delay)
        .Field("eye_sprite", &SquidGirl::eye_sprite)
        .Field("eye_1", &SquidGirl::eye_1)
        .Field("eye_2", &SquidGirl::eye_2)
        .Field("target", &SquidGirl::target)
        .Field("timer", &SquidGirl::timer)
        .Field("enabled", &SquidGirl::enabled)
        .Field("fire", &SquidGirl::fire)
        .Field("center", &SquidGirl::center)
        .Field("head_rotation", &SquidGirl::head_rotation)
        .Field("head_rotation_curent", &SquidGirl::head_rotation_curent);
}

namespace {

constexpr float kSight = 7;
constexpr float kTestDelay = 0.1f;
constexpr float kShotDelay = 0.3f;
constexpr float kTurnRate = 10;

void Fade(const Handle<SpriteRenderer>& sprite, float alpha, float seconds) {
    if (SpriteRenderer* s = sprite.Get())
        Tweens::Alpha(*s, alpha, seconds);
}

void Play(const Handle<ParticleSystem>& effect) {
    if (ParticleSystem* p = effect.Get())
        p->Play();
}

void Stop(const Handle<ParticleSystem>& effect) {
    if (ParticleSystem* p = effect.Get())
        p->Stop();
}

// The signed difference to the target the shorter way; exactly 180 goes forward.
float ShorterTurn(float from, float to) {
    float x = to - from;
    // Wraps into 0 to 360 first: from 350 to 10 is -340, wrapped to 20; from 10 to 350 is 340,
    // returned as -20.
    float d = std::clamp(x - std::floor(x / 360) * 360, 0.0f, 360.0f);
    return d > 180 ? d - 360 : d;
}

} // namespace

void SquidGirl::OnEnable() {
    if (Node* h = head.Get())
        h->GetTransform().SetLocalEulerAngles({0, 0, 180});
    Fade(eye_sprite, 0, 0.1f);
    StopEffects();
}

void SquidGirl::Start() {
    // A doll without her head or her sight centre cannot watch: said once, then she stands still.
    broken = !Wired();
}

// Later methods dereference head and center untested and rely on this. A delay of 0 would put both
// phase limits at the same instant.
bool SquidGirl::Wired() const {
    const char* missing = !head ? "head" : !center ? "center" : nullptr;
    if (!missing && delay > 0)
        return true;
    std::string what = missing ? std::string("no ") + missing : "a delay that is not above 0";
    Log::Error("SquidGirl at " + NodePath::Of(GetNode()) + ": " + what + "; the doll does not watch");
    return false;
}

void SquidGirl::Update() {
    if (broken)
        return;
    timer += Time::DeltaTime();
    if (timer >= delay && !enabled)
        StartWatching();
    if (timer >= 2 * delay && enabled)
        EndWatching();
    if (enabled)
        ChechHero();
    if (fire)
        AimHead();
    else
        TurnHead();
}

void SquidGirl::StartWatching() {
    // Scheduled again every frame until the first copy lands; the copies agree.
    Util::DelayCall(this, kShotDelay, [this] { Fade(eye_sprite, 0.5f, 0.3f); });
    // Movement starts to count only once this lands, 0.1 s after the phase opens.
    Util::DelayCall(this, kTestDelay, [this] { enabled = true; });
    head_rotation = 0;
    head_rotation_curent = head->GetTransform().LocalEulerAngles().z;
    if (Node* label = stopLabel.Get(); label && !label->ActiveSelf())
        label->SetActive(true);
}

void SquidGirl::EndWatching() {
    Fade(eye_sprite, 0, 0.3f);
    timer = 0;
    enabled = false;
    fire = false;
    StopEffects();
    if (Node* label = stopLabel.Get())
        label->SetActive(false);
    head_rotation = 180;
    // AimHead turns the head without touching this field, so the angle is read back for TurnHead
    // to continue from the real pose.
    head_rotation_curent = head->GetTransform().LocalEulerAngles().z;
}

Node* SquidGirl::FindBoy() {
    boy = World::FindWithTag("Boy");
    return boy.Get();
}

void SquidGirl::ChechHero() {
    Node* watched = boy.Get();
    if (!watched) {
        FindBoy();
        return;
    }
    Hand* hand = Hand::instance.Get();
    float dist = glm::distance(center->GetTransform().Position(), watched->GetTransform().Position());
    if (hand && dist < kSight && hand->curSpeed != 0) {
        // The flag doubles as a latch: unbroken movement in sight schedules one Shoot, and another
        // needs fire to drop first.
        if (!fire) {
            fire = true;
            Util::DelayCall(this, kShotDelay, [this] { Shoot(); });
        }
        return;
    }
    // Reached when the hand is missing or still, or the watched node is out of range. Nothing here
    // withdraws a Shoot already scheduled.
    fire = false;
    StopEffects();
}

void SquidGirl::Shoot() {
    Play(eye_1);
    Play(eye_2);
    Play(target);
    Audio::Current().PlayEffect("shot");
    // Looked up again, as the hand may have gone during the delay.
    if (Hand* hand = Hand::instance.Get())
        hand->Damage();
}

void SquidGirl::TurnHead() {
    // Closes a share of the gap each frame: at 0.02 s the share is 0.2, so a gap of 180 degrees
    // shrinks to 144. The clamp keeps frames over 0.1 s from overshooting.
    head_rotation_curent += ShorterTurn(head_rotation_curent, head_rotation) *
                            std::clamp(kTurnRate * Time::DeltaTime(), 0.0f, 1.0f);
    head->GetTransform().SetLocalEulerAngles({0, 0, head_rotation_curent});
}

void SquidGirl::AimHead() {
    Node* watched = boy.Get();
    if (!watched)
        return;
    Transform& h = head->GetTransform();
    glm::vec3 b = watched->GetTransform().Position();
    glm::vec3 p = h.Position();
    // The y term aims at height 0 rather than at the node's own height, so only its x and z steer
    // the gaze.
    glm::vec3 dir(b.x - p.x, -p.y, b.z - p.z);
    dir = glm::length(dir) > 0.00001f ? glm::normalize(dir) : glm::vec3(0);
    glm::vec3 e = Transform::ToEuler(Transform::LookRotation(dir));
    // The head model's face is its +y with +z up: the look rotation is turned onto it.
    h.SetEulerAngles({e.x + 270, e.y, e.z + 180});
    if (ParticleSystem* t = target.Get())
        t->GetTransform().SetPosition({b.x, 1, b.z});
}

void SquidGirl::StopEffects() {
    Stop(eye_1);
    Stop(eye_2);
    Stop(target);
}
