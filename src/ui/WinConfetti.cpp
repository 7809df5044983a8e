#include "ui/WinConfetti.h"

#include "hand/Hand.h"
#include "hand/HandEvents.h"
#include "platform/data/TypeBuilder.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"

using namespace platform;

SR_REFLECT(WinConfetti) {
    t.Field("height", &WinConfetti::height).Operation("Burst", &WinConfetti::Burst);
}

void WinConfetti::Awake() {
    HandEvents::OnWin.AddListener(*this, [this] { Burst(); });
}

void WinConfetti::Burst() {
    const Node* figure = World::FindWithTag("Mummy");
    if (!figure)
        if (const Hand* hand = Hand::instance.Get())
            figure = hand->hand.Get();
    if (figure)
        GetTransform().SetPosition(figure->GetTransform().Position() + glm::vec3(0, height, 0));
    for (ParticleSystem* particles : GetNode().GetComponentsInChildren<ParticleSystem>())
        particles->Play();
}

int WinConfetti::Pieces() const {
    int pieces = 0;
    for (const ParticleSystem* particles : GetNode().GetComponentsInChildren<ParticleSystem>())
        pieces += int(particles->Particles().size());
    return pieces;
}
