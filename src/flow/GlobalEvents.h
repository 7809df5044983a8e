#pragma once
#include "flow/GameEvent.h"

// The coin operations: the only paths by which the balance changes (besides
// the game manager's restart). Each raises OnCoinsChanged and saves.
// The other events are how the flow reaches the interface and the hand run,
// which it never includes: they listen, the game manager raises.
class GlobalEvents {
public:
    // Raised after every change of the balance made here.
    static inline GameEvent OnCoinsChanged;
    // The screen fades in.
    static inline GameEvent OnFadeIn;
    // The menu comes back, over the game's interface.
    static inline GameEvent OnShowMenu;
    // The skin window opens in place of the menu.
    static inline GameEvent OnShowSkinPopup;
    // The result of a bonus run, with its star count.
    static inline platform::WeakEvent<int> OnShowStarPopup;
    // The level strip shows the level number again.
    static inline GameEvent OnRedrawLevelStrip;
    // A skin was granted: the child in play wears the selected one.
    static inline GameEvent OnSkinChanged;
    // The skin window shows the granted skin in its unlocked form, with the coins that come with it.
    static inline platform::WeakEvent<int> OnSkinUnlocked;

    // Adds count coins; the balance stops at the largest 32-bit value.
    static void IncreaseCoins(int count);
    // Takes count coins away; the balance never goes below 0.
    static void DecreaseCoins(int count);

private:
    static void SetCoins(long long value);
};
