#pragma once
#include "platform/scene/Component.h"

// Lets buttons of a level scene reach the surviving LevelManager: the
// manager placed in the scene itself removes itself when an earlier one lives.
class LevelButtonRelay : public platform::Component {
public:
    // LevelManager.instance's NextLevel.
    void NextLevel();
    // LevelManager.instance's Restart.
    void Restart();
};
