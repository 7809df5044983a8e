/*
 * Picks the scene to load from a saved index into the scenes list. Awake settles which manager
 * survives and reads the index; Start, NextLevel and Restart then go through StartLevel, which
 * checks the index and the list before it loads anything. An unusable index falls back to 0 by way
 * of ResetLevel, which also wipes the other stored preferences.
 */
#include "scenekit/LevelManager.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

#include <string>

using namespace platform;

SR_REFLECT(LevelManager) {
    t.Field("scenes", &LevelManager::scenes)
        .Field("curLevel", &LevelManager::curLevel)
        .Operation("NextLevel", &LevelManager::NextLevel)
        .Operation("Restart", &LevelManager::Restart)
        .Operation("GetCurLevel", &LevelManager::GetCurLevel);
}

namespace {

PreferenceStore& Preferences() {
    return Services::Get().preferences;
}

} // namespace

void LevelManager::Awake() {
    // instance is static and outlasts scene loads; a later manager returns before it can replace
    // it.
    if (instance && instance.Get() != this) {
        World::Destroy(GetNode());
        return;
    }
    instance = this;
    curLevel = Preferences().GetInt(kCurLevelKey, 0);
    World::DontDestroyOnLoad(GetNode());
}

void LevelManager::Start() {
    StartLevel();
}

void LevelManager::Update() {
    if (!Input::KeyPressed("q"))
        return;
    ResetSave();
    Engine::Current().RequestQuit();
}

// A list whose first entry is no scene of the build would send the reset
// round for ever; it is reported once and nothing is loaded.
void LevelManager::StartLevel() {
    // A saved index may no longer fit the list: with 3 scenes, a stored 5 becomes 0 and the first
    // entry is loaded below.
    if (curLevel < 0 || curLevel >= int(scenes.size()) || !IsSceneOfBuild(scenes[size_t(curLevel)]))
        ResetLevel();
    if (scenes.empty() || !IsSceneOfBuild(scenes.front())) {
        Log::Error("LevelManager on '" + GetNode().Name() +
                   "': the first level must be a scene of the build (0 to " +
                   std::to_string(World::SceneCountInBuildSettings() - 1) + "), found " +
                   (scenes.empty() ? std::string("an empty list") : std::to_string(scenes.front())));
        return;
    }
    World::LoadScene(scenes[size_t(curLevel)]);
}

bool LevelManager::IsSceneOfBuild(int entry) const {
    return entry >= 0 && entry < World::SceneCountInBuildSettings();
}

void LevelManager::ResetLevel() {
    ResetSave();
    curLevel = 0;
    Preferences().SetInt(kCurLevelKey, 0);
}

void LevelManager::ResetSave() {
    // Clears the whole store, not just the level index.
    Preferences().DeleteAll();
    Preferences().Save();
}

void LevelManager::NextLevel() {
    // With 3 scenes, 2 becomes 3 and wraps to 0. The index is stored before StartLevel, whose
    // reset may still put it back to 0.
    curLevel += 1;
    if (curLevel >= int(scenes.size()))
        curLevel = 0;
    Preferences().SetInt(kCurLevelKey, curLevel);
    StartLevel();
}

void LevelManager::Restart() {
    StartLevel();
}

int LevelManager::GetCurLevel() {
    return curLevel;
}
