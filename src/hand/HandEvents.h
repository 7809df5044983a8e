#pragma once
#include "flow/GameEvent.h"

#include <glm/vec3.hpp>

// How the hand run reaches the interface, which it never includes: the
// interface listens, the hand raises.
class HandEvents {
public:
    // The hint of play comes up, with the restart button.
    static inline GameEvent OnShowInformer;
    static inline GameEvent OnHideInformer;
    // Every frame of the hand: its GetProgress, 1 at the path's start and 0 at its far end.
    static inline platform::WeakEvent<float> OnProgress;
    // The hand brought the child home.
    static inline GameEvent OnWin;
    // Coins are about to be paid for what the hand touched at a world position (a star, the bonus finish):
    // raised before the balance changes, so that the coins can be shown flying to the counter.
    static inline platform::WeakEvent<glm::vec3, int> OnStarPaid;
    // A hazard's hit made the hand drop the child.
    static inline GameEvent OnHit;
    // The menu comes back (the reflected ShowGameMenu).
    static inline GameEvent OnShowGameMenu;
    // The menu of a bonus level, with its caption (the bonus hand's ShowGameMenu).
    static inline GameEvent OnShowBonusMenu;
};
