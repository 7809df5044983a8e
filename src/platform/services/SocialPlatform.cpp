/*
 * Tracks initialisation and the overlay as flags, and passes each real change of the overlay to
 * the callback stored by Init; repeated shows or hides are ignored.
 */
#include "platform/services/SocialPlatform.h"

#include "platform/core/Log.h"

namespace platform {

void SocialPlatform::Init(InitDone onInit, GameShown onGameShown) {
    onGameShown_ = std::move(onGameShown);
    initialized_ = !initFails_;
    if (initialized_)
        Log::Info("Social platform initialised");
    // Runs after a failure too; the caller learns the outcome from IsInitialized.
    if (onInit)
        onInit();
}

void SocialPlatform::ActivateApp() {
    ++activations_;
    Log::Info("Social platform: app activated");
}

void SocialPlatform::ShowOverlay() {
    if (overlay_)
        return;
    overlay_ = true;
    if (onGameShown_)
        onGameShown_(false);
}

void SocialPlatform::HideOverlay() {
    if (!overlay_)
        return;
    overlay_ = false;
    if (onGameShown_)
        onGameShown_(true);
}

} // namespace platform
