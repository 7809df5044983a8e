#pragma once
#include "platform/scene/Component.h"

// A burst of confetti at the win: the particle systems on the children of its
// node fire once from where the camera's final view looks (between the figure
// tagged "Mummy" and the hand's tip), and play out by themselves.
class WinConfetti : public platform::Component {
public:
    // Metres above the figure's feet (or the tip) that the confetti leaves from.
    float height = 0.5f;

    void Awake() override;

    // Moves the node to the win view's middle and fires every particle system under it.
    void Burst();
    // Confetti pieces in the air now.
    int Pieces() const;
};
