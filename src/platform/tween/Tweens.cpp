/*
 * Starts tweens on nodes and sprites and controls them through handles. Each starter reads the
 * property's present value, then hands it to To with the target value, the duration and a setter
 * that writes values back. A handle works through its id alone, forwarding each call to the
 * current engine's tween system.
 */
#include "platform/tween/Tweens.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace platform {

// Returns the same handle so that settings can be chained onto a starter, as Pop does.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    Engine::Current().Tweens().SetEase(id_, ease);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
    Engine::Current().Tweens().SetOnComplete(id_, std::move(action));
    return *this;
}

void TweenHandle::Kill() {
    Engine::Current().Tweens().Kill(id_);
}
bool TweenHandle::IsActive() const {
    return Engine::Current().Tweens().IsActive(id_);
}

// Works on Position, while LocalMoveX works on LocalPosition, so the two read and write different
// properties of the transform.
TweenHandle Tweens::Move(Node& node, const glm::vec3& to, float duration) {
    return To<Node, glm::vec3>(node, node.GetTransform().Position(), to, duration,
                               [](Node& n, const glm::vec3& v) { n.GetTransform().SetPosition(v); });
}

TweenHandle Tweens::LocalMoveX(Node& node, float to, float duration) {
    return To<Node, float>(node, node.GetTransform().LocalPosition().x, to, duration,
                           [](Node& n, const float& x) {
                               // The position is read afresh on each call and only x replaced, so
                               // y and z changed by other code meanwhile are kept.
                               glm::vec3 p = n.GetTransform().LocalPosition();
                               n.GetTransform().SetLocalPosition({x, p.y, p.z});
                           });
}

TweenHandle Tweens::Scale(Node& node, const glm::vec3& to, float duration) {
    return To<Node, glm::vec3>(node, node.GetTransform().LocalScale(), to, duration,
                               [](Node& n, const glm::vec3& s) { n.GetTransform().SetLocalScale(s); });
}

TweenHandle Tweens::ScaleAxis(Node& node, int axis, float to, float duration) {
    // The axis indexes a vec3 here and in the setter without a check, so it must be 0, 1 or 2.
    return To<Node, float>(node, node.GetTransform().LocalScale()[axis], to, duration,
                           [axis](Node& n, const float& v) {
                               glm::vec3 s = n.GetTransform().LocalScale();
                               s[axis] = v;
                               n.GetTransform().SetLocalScale(s);
                           });
}

TweenHandle Tweens::Pop(Node& node, const glm::vec3& from, const glm::vec3& to, float duration) {
    // Must come before Scale, which takes the current local scale as its start. The node therefore
    // jumps to from at once, then grows or shrinks towards to, passing it briefly because of the
    // OutBack ease.
    node.GetTransform().SetLocalScale(from);
    return Scale(node, to, duration).SetEase(Ease::OutBack);
}

TweenHandle Tweens::Color(SpriteRenderer& sprite, const glm::vec4& to, float duration) {
    return To<SpriteRenderer, glm::vec4>(sprite, sprite.color, to, duration,
                                         [](SpriteRenderer& s, const glm::vec4& c) { s.color = c; });
}

// Writes only the alpha channel, leaving red, green and blue to other code; Color overwrites all
// four.
TweenHandle Tweens::Alpha(SpriteRenderer& sprite, float to, float duration) {
    return To<SpriteRenderer, float>(sprite, sprite.color.a, to, duration,
                                     [](SpriteRenderer& s, const float& a) { s.color.a = a; });
}

// Ends tweens by the object they act on, so no handle is needed, unlike TweenHandle::Kill, which
// ends the one with its id.
void Tweens::Kill(Object& target) {
    Engine::Current().Tweens().KillTweensOf(target);
}

} // namespace platform
