/*
 * Lets the reflected operations NextLevel and Restart reach whichever LevelManager is running,
 * looked up anew at each call.
 */
#include "scenekit/LevelButtonRelay.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "scenekit/LevelManager.h"

SR_REFLECT(LevelButtonRelay) {
    t.Operation("NextLevel", &LevelButtonRelay::NextLevel).Operation("Restart", &LevelButtonRelay::Restart);
}

namespace {

// Returns null when there is none; the warning is logged here, so callers just skip their call.
LevelManager* Manager() {
    LevelManager* manager = LevelManager::instance.Get();
    if (!manager)
        platform::Log::Warning("LevelButtonRelay: no LevelManager is running");
    return manager;
}

} // namespace

void LevelButtonRelay::NextLevel() {
    if (LevelManager* manager = Manager())
        manager->NextLevel();
}

void LevelButtonRelay::Restart() {
    if (LevelManager* manager = Manager())
        manager->Restart();
}
