/*
 * Fires the particle systems under the node when the hand's win event is raised: Awake subscribes,
 * Burst moves the node and plays them, and Pieces adds up the particles they hold at that moment.
 */
#include "ui/WinConfetti.h"

#include "hand/Hand.h"
#include "hand/HandEvents.h"
#include "platform/data/TypeBuilder.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"

#include <numeric>
#include <vector>

using namespace platform;

SR_REFLECT(WinConfetti) {
    t.Field("height", &WinConfetti::height);
}

void WinConfetti::Awake() {
    HandEvents::OnWin.AddListener(*this, [this] { Burst(); });
}

// Between the figure at home and the hand's tip, so that it falls over both in the win view.
void WinConfetti::Burst() {
    std::vector<glm::vec3> places;
    if (const Node* figure = World::FindWithTag("Mummy"))
        places.push_back(figure->GetTransform().Position());
    if (const Hand* hand = Hand::instance.Get(); hand && hand->hand)
        places.push_back(hand->hand->GetTransform().Position());
    // The mean gives x and z, but y comes from the first place, the figure's when there is one.
    // Figure (0, 0, 0) and tip (2, 1, 4) with height 0.5 give (1, 0.5, 2). With neither, the node
    // stays put and still fires.
    if (!places.empty()) {
        glm::vec3 middle = std::accumulate(places.begin(), places.end(), glm::vec3(0)) / float(places.size());
        GetTransform().SetPosition(glm::vec3(middle.x, places.front().y + height, middle.z));
    }
    for (ParticleSystem* particles : GetNode().GetComponentsInChildren<ParticleSystem>())
        particles->Play();
}

int WinConfetti::Pieces() const {
    int pieces = 0;
    for (const ParticleSystem* particles : GetNode().GetComponentsInChildren<ParticleSystem>())
        pieces += int(particles->Particles().size());
    return pieces;
}
