/*
 * Keeps the running tweens in a list and applies their eased shares to their targets in Advance.
 * Killing only marks an entry dead, and Advance erases the marked ones after its loop, so indexes
 * hold while callbacks run. Targets are kept by id and looked up each time, so a tween never holds
 * a pointer to a destroyed object.
 */
#include "platform/engine/Tweener.h"

#include "platform/core/Object.h"
#include "platform/core/ObjectRegistry.h"

#include <algorithm>

namespace platform {

uint64_t Tweener::Add(Object& target, float duration, Apply apply) {
    uint64_t id = nextId_++;
    // A negative duration becomes 0, and such a tween finishes on its first Advance without
    // reaching the division there.
    tweens_.push_back({id, target.Id(), std::max(duration, 0.0f), 0.0f, Ease::OutQuad, std::move(apply), {}});
    return id;
}

Tweener::Running* Tweener::Find(uint64_t id) {
    for (Running& t : tweens_)
        if (t.id == id && !t.dead)
            return &t;
    return nullptr;
}

const Tweener::Running* Tweener::Find(uint64_t id) const {
    for (const Running& t : tweens_)
        if (t.id == id && !t.dead)
            return &t;
    return nullptr;
}

void Tweener::SetEase(uint64_t id, Ease ease) {
    if (Running* t = Find(id))
        t->ease = ease;
}

void Tweener::SetOnComplete(uint64_t id, std::function<void()> onComplete) {
    if (Running* t = Find(id))
        t->onComplete = std::move(onComplete);
}

void Tweener::Kill(uint64_t id) {
    if (Running* t = Find(id))
        t->dead = true;
}

void Tweener::KillTweensOf(const Object& target) {
    for (Running& t : tweens_)
        if (t.target == target.Id())
            t.dead = true;
}

bool Tweener::IsActive(uint64_t id) const {
    return Find(id) != nullptr;
}

void Tweener::Advance(float dt) {
    // Index loop: a completion may start new tweens, which begin next frame.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        if (tweens_[i].dead)
            continue;
        Object* target = ObjectRegistry::Resolve(tweens_[i].target);
        if (!target || target->IsDestroyed()) {
            tweens_[i].dead = true;
            continue;
        }
        Running& t = tweens_[i];
        t.elapsed += dt;
        bool done = t.elapsed >= t.duration;
        // With duration 2 and elapsed 0.5, OutQuad gets 0.25 and returns 0.4375. The last call
        // gets exactly 1, so the end value is met.
        float share = done ? 1.0f : Evaluate(t.ease, t.elapsed / t.duration);
        Apply apply = t.apply; // the call may grow the list
        apply(*target, share);
        if (!done)
            continue;
        // Indexed afresh because apply may have moved the list, leaving t dangling. Marked dead
        // first, so the completion sees this tween as inactive.
        tweens_[i].dead = true;
        if (auto complete = std::move(tweens_[i].onComplete))
            complete();
    }
    std::erase_if(tweens_, [](const Running& t) { return t.dead; });
}

} // namespace platform
