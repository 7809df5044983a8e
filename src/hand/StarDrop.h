#pragma once
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace platform {
class BoxCollider;
class Rigidbody;
} // namespace platform

// A star thrown out of the hand by a hit: it flies up spinning, falls
// through the floor after 3 s and is gone after 5 s.
class StarDrop : public platform::Component {
public:
    platform::Handle<platform::Rigidbody> rp;
    platform::Handle<platform::BoxCollider> bCollider;

    void Start() override;
    // Removes the star.
    void DestroyStar();

private:
    template <class T> friend struct platform::Reflect;

    void DestroyCollider();
};
