/*
 * Runs a repeating door cycle on one timer, with enabled telling which half it is in. With open 2
 * and close 1 the doors part at 2 s, slam at 3 s, and the timer starts again from 0. The end of
 * the second door's slide sets off the jolt.
 */
#include "hazards/MetroWall.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/Time.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"

using namespace platform;

SR_REFLECT(MetroWall) {
    t.Field("Dor1", &MetroWall::Dor1)
        .Field("Dor2", &MetroWall::Dor2)
        .Field("open", &MetroWall::open)
        .Field("close", &MetroWall::close)
        .Field("timer", &MetroWall::timer)
        .Field("enabled", &MetroWall::enabled);
}

namespace {

constexpr float kOpenX = 4;
constexpr float kOpening = 1;
constexpr float kShutting = 0.2f;

TweenHandle Slide(const Handle<Node>& door, float x, float seconds, Ease ease) {
    if (Node* d = door.Get())
        return Tweens::LocalMoveX(*d, x, seconds).SetEase(ease);
    return {};
}

} // namespace

void MetroWall::Update() {
    timer += Time::DeltaTime();
    if (timer >= open && !enabled)
        Open();
    if (timer >= open + close && enabled)
        Shut();
}

void MetroWall::Open() {
    Slide(Dor1, -kOpenX, kOpening, Ease::InOutCubic);
    Slide(Dor2, kOpenX, kOpening, Ease::InOutCubic);
    enabled = true;
}

void MetroWall::Shut() {
    timer = 0;
    Slide(Dor1, 0, kShutting, Ease::InCubic);
    // The callback runs when the slide ends, and the wall may be gone by then, so it tests a
    // handle instead of using a raw this.
    Handle<MetroWall> self = this;
    Slide(Dor2, 0, kShutting, Ease::InCubic).OnComplete([self] {
        if (self)
            self->Bump();
    });
    enabled = false;
}

void MetroWall::Bump() {
    Node& wall = GetNode();
    glm::vec3 s = wall.GetTransform().LocalScale();
    // Jumps 5% larger, then eases back to the scale read just before.
    wall.GetTransform().SetLocalScale(s * 1.05f);
    Tweens::Scale(wall, s, 0.3f).SetEase(Ease::InOutCubic);
}
