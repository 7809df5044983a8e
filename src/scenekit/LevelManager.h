#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <vector>

// The scene-list kit's level manager: levels are whole scenes of the build,
// played in list order with wrap-around. The first manager created lives on
// across scene loads and keeps the current index in the preference
// "cur_level"; a manager in a level scene loaded later removes itself.
class LevelManager : public platform::Component {
public:
    static constexpr const char* kCurLevelKey = "cur_level";

    // The surviving manager; set when the first one's node is created.
    static inline platform::Handle<LevelManager> instance;

    // Build indexes of the levels, in play order.
    std::vector<int> scenes;
    // Index into scenes of the current level.
    int curLevel = 0;

    // The first manager takes the singleton and the saved index; a later one removes its node.
    void Awake() override;
    // Loads the current level.
    void Start() override;
    // Developer key Q: wipes the preferences and quits.
    void Update() override;

    // Advances to the next entry (the first after the last) and loads it.
    void NextLevel();
    // Loads the current level's scene again.
    void Restart();
    // Index into the list of the current level, from 0.
    int GetCurLevel();

private:
    void StartLevel();
    void ResetLevel();
    static void ResetSave();
    bool IsSceneOfBuild(int entry) const;
};
