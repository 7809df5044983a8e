/*
 * Brings up the social platform from Awake, through Init with two callbacks or, if the service is
 * already running, by activating the app directly. The callbacks are static and keep the saved
 * time scale in a file-level variable, so they need no living component.
 */
#include "flow/SocialInit.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"

using namespace platform;

SR_REFLECT(SocialInit) {}

namespace {
// The time scale in force when the platform covered the game, given back when it leaves.
float scaleBeforeCover = 1.0f;
} // namespace

void SocialInit::Awake() {
    SocialPlatform& social = Services::Get().social;
    if (!social.IsInitialized())
        social.Init(InitCallback, OnGameShown);
    else
        social.ActivateApp();
}

void SocialInit::InitCallback() {
    SocialPlatform& social = Services::Get().social;
    // The callback receives no result, so success is read back from the service.
    if (social.IsInitialized())
        social.ActivateApp();
    else
        Log::Error("Failed to initialise the social platform");
}

void SocialInit::OnGameShown(bool isGameShown) {
    if (!isGameShown) {
        // Read before the zero is written: a game running at 0.5 returns to 0.5, not to 1.
        scaleBeforeCover = Time::TimeScale();
        Time::SetTimeScale(0);
    } else {
        Time::SetTimeScale(scaleBeforeCover);
    }
}
