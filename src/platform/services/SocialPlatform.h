#pragma once
#include <functional>

namespace platform {

// The social-platform service of this build, local to the machine. It is
// initialised once per process run, can be told to fail its initialisation,
// and can cover the game with its overlay, telling the game to hide (stop)
// and show (resume) through the callback given at initialisation.
class SocialPlatform {
public:
    using InitDone = std::function<void()>;
    // Called with false when the overlay covers the game, true when it leaves.
    using GameShown = std::function<void(bool isGameShown)>;

    bool IsInitialized() const { return initialized_; }
    // Initialises (or fails to, when told so) and then calls onInit.
    void Init(InitDone onInit, GameShown onGameShown);
    // Reports the app as active (a start after the first initialisation).
    void ActivateApp();
    int Activations() const { return activations_; }

    // The next Init fails (a platform that cannot be reached).
    void SetInitFails(bool fails) { initFails_ = fails; }
    // The overlay covers the game until HideOverlay.
    void ShowOverlay();
    void HideOverlay();
    bool OverlayShown() const { return overlay_; }

private:
    bool initialized_ = false;
    bool initFails_ = false;
    bool overlay_ = false;
    int activations_ = 0;
    GameShown onGameShown_;
};

} // namespace platform
