#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <vector>

namespace platform {
class Animator;
class Node;
class Rigidbody;
class SkinnedMeshRenderer;
} // namespace platform

// The child the hand fetches: a ragdoll while it waits and while it is
// carried by one foot, an animated runner along the path after a hit makes
// the hand let go. Shows the selected skin.
class Child : public platform::Component {
public:
    platform::Handle<platform::Rigidbody> foot;
    platform::Handle<platform::Rigidbody> head;
    platform::Handle<platform::Node> pelvis;
    float speed = 0;
    platform::Handle<platform::SkinnedMeshRenderer> meshRenderer;
    platform::Handle<platform::Animator> animator;
    std::vector<platform::Handle<platform::Rigidbody>> rigidbodies;
    bool isActive = false;
    platform::Handle<platform::Node> handTarget;
    bool isAttach = false;
    bool isEscape = false;
    float distanceSpeed = 0;
    float pathPos = 0;

    // Listens for granted skins.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The hand grabs the child at its grip point.
    void Attach(platform::Node* target);
    // The hand lets go at a path percent; the child runs toward the far end.
    void Detach(float pathPos);
    bool IsAttach() const { return isAttach; }
    // Stops an escape where the child stands.
    void CheckPoint();
    // Shows the selected skin's mesh.
    void UpdateSkin();

private:
    void ActivateRagdoll(bool isActivate);
    void RunAlongPath();
};
