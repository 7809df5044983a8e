#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <string>

namespace platform {
class Animator;
}

// A thin front for a character's animator: one operation per named trigger,
// the float "speed", and an optional trigger fired once, 0 to 1 s after start.
class UnitAnimator : public platform::Component {
public:
    // The animator on the same node, looked up before the first frame.
    platform::Handle<platform::Animator> animator;
    // Trigger fired once at start; empty for none.
    std::string startAnimation;

    void Start() override;

    // Each sets the animator trigger of its name in lower case ("idle", "run", ...).
    void Idle();
    void Run();
    void Dead();
    void Dance();
    void Walk();
    void Stop();
    // Sets the animator's float "speed".
    void SetSpeed(float speed);

private:
    void SetTrigger(const std::string& name);
};
