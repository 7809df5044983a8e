#pragma once
#include "flow/GameEvent.h"

// The coin operations: the only paths by which the balance changes (besides
// the game manager's restart). Each raises OnCoinsChanged and saves.
class GlobalEvents {
public:
    // Raised after every change of the balance made here.
    static inline GameEvent OnCoinsChanged;

    // Adds count coins; the balance stops at the largest 32-bit value.
    static void IncreaseCoins(int count);
    // Takes count coins away; the balance never goes below 0.
    static void DecreaseCoins(int count);

private:
    static void SetCoins(long long value);
};
