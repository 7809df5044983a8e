#pragma once
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace platform {
class Node;
class ParticleSystem;
class SpriteRenderer;
} // namespace platform

// The watching doll: turned away for delay seconds, then watching for delay
// seconds with her stop label up. A hand that moves while the watched node
// is inside her sight sphere is shot 0.3 s later.
class SquidGirl : public platform::Component {
public:
    platform::Handle<platform::Node> head;
    platform::Handle<platform::Node> stopLabel;
    float delay = 0;
    platform::Handle<platform::SpriteRenderer> eye_sprite;
    platform::Handle<platform::ParticleSystem> eye_1;
    platform::Handle<platform::ParticleSystem> eye_2;
    platform::Handle<platform::ParticleSystem> target;
    float timer = 0;
    bool enabled = false;
    platform::Handle<platform::Node> center;

    bool Firing() const { return fire; }
    float HeadRotation() const { return head_rotation_curent; }

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    template <class T> friend struct platform::Reflect;

    platform::Node* FindBoy();
    void ChechHero();
    void StartWatching();
    void EndWatching();
    void Shoot();
    void TurnHead();
    void AimHead();
    void StopEffects();
    bool Wired() const;

    bool fire = false;
    platform::Handle<platform::Node> boy;
    float head_rotation = 0;
    float head_rotation_curent = 180;
    bool broken = false;
};
