#pragma once
#include "platform/engine/Ease.h"
#include "platform/engine/Engine.h"

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

class Node;
class SpriteRenderer;

// A started tween: set its easing and completion, or stop it.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    TweenHandle& SetEase(Ease ease);
    TweenHandle& OnComplete(std::function<void()> action);
    void Kill();
    bool IsActive() const;

private:
    uint64_t id_ = 0;
};

// The tween targets: each is one small function over Tweens::To.
class Tweens {
public:
    // Tweens a value of target from `from` to `to`, with `set` writing it.
    template <class T, class V>
    static TweenHandle To(T& target, V from, V to, float duration, std::function<void(T&, const V&)> set) {
        uint64_t id = Engine::Current().Tweens().Add(target, duration, [from, to, set](Object& o, float s) {
            set(static_cast<T&>(o), from + (to - from) * s);
        });
        return TweenHandle(id);
    }

    // World position of a node.
    static TweenHandle Move(Node& node, const glm::vec3& to, float duration);
    // Local x of a node.
    static TweenHandle LocalMoveX(Node& node, float to, float duration);
    // Local scale of a node, whole.
    static TweenHandle Scale(Node& node, const glm::vec3& to, float duration);
    // One axis (0 x, 1 y, 2 z) of a node's local scale.
    static TweenHandle ScaleAxis(Node& node, int axis, float to, float duration);
    // Sets the local scale to `from` and tweens it to `to` with out-back easing.
    static TweenHandle Pop(Node& node, const glm::vec3& from, const glm::vec3& to, float duration);
    // Colour of a sprite, all four channels.
    static TweenHandle Color(SpriteRenderer& sprite, const glm::vec4& to, float duration);
    // Alpha of a sprite's colour alone.
    static TweenHandle Alpha(SpriteRenderer& sprite, float to, float duration);
    // Stops every tween of an object, without completions.
    static void Kill(Object& target);
};

} // namespace platform
