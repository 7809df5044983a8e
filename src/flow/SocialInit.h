#pragma once
#include "platform/scene/Component.h"

// Starts the social-platform service when its node is created in the scene
// "loading": initialises it on the first start, activates the app on later
// ones, and stops game time while the platform covers the game.
class SocialInit : public platform::Component {
public:
    void Awake() override;

private:
    static void InitCallback();
    static void OnGameShown(bool isGameShown);
};
