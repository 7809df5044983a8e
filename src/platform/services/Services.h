#pragma once
#include "platform/engine/EngineSystem.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/SaveStore.h"
#include "platform/services/SocialPlatform.h"

#include <filesystem>

namespace platform {

// The services of one engine, on its persistent data folder: save store,
// preferences, analytics, haptics and the social platform. The engine owns
// them as a system, made on first use.
class Services final : public EngineSystem {
public:
    // dataDir: the persistent data folder (a relative one is taken from the working folder now).
    explicit Services(const std::filesystem::path& dataDir);

    // The services of the current engine.
    static Services& Get();

    const std::filesystem::path& DataDir() const { return dataDir_; }
    // Deletes the game's files in the data folder and forgets what the stores held in memory.
    bool ResetDataFolder();

    SaveStore saveStore;
    PreferenceStore preferences;
    Analytics analytics;
    Haptics haptics;
    SocialPlatform social;

private:
    std::filesystem::path dataDir_;
};

} // namespace platform
