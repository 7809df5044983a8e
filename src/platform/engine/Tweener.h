#pragma once
#include "platform/core/ObjectId.h"
#include "platform/engine/Ease.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Object;

// Runs the tweens of the current engine once a frame, after the routines.
// A tween drives one property of a target object from its value at the start
// to an end value; it is dropped, without completion, when the target dies.
class Tweener {
public:
    // Applies the eased share (0..1, may overshoot) to the target.
    using Apply = std::function<void(Object& target, float share)>;

    uint64_t Add(Object& target, float duration, Apply apply);
    void SetEase(uint64_t id, Ease ease);
    void SetOnComplete(uint64_t id, std::function<void()> onComplete);
    void Kill(uint64_t id);
    // Drops every tween of the target, without completions.
    void KillTweensOf(const Object& target);
    bool IsActive(uint64_t id) const;

    // Advances every tween by dt seconds of game time.
    void Advance(float dt);
    size_t Count() const { return tweens_.size(); }

private:
    struct Running {
        uint64_t id;
        ObjectId target;
        float duration;
        float elapsed = 0;
        Ease ease = Ease::OutQuad;
        Apply apply;
        std::function<void()> onComplete;
        bool dead = false;
    };
    Running* Find(uint64_t id);
    const Running* Find(uint64_t id) const;

    std::vector<Running> tweens_;
    uint64_t nextId_ = 1;
};

} // namespace platform
