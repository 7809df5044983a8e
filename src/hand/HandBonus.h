#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace platform {
template <class T> struct Reflect;
class Node;
class SplineComputer;
class SplineMesh;
} // namespace platform

// The hand of a bonus level: runs forward along +z by itself, speeding up to
// a top speed, while the drag steers its tip freely inside a box; the arm's
// spline trails the tip like a chain. Stars pay a coin, the finish ten and
// ends the run, a hazard ends it without a bonus.
class HandBonus : public platform::Component {
public:
    // How far the tip may go from the root, in the root's space.
    static constexpr float kSideLimit = 5;
    static constexpr float kForwardLimit = 5;
    static constexpr float kBackLimit = 12;
    // Tip units for a drag across the whole screen width, and the whole height.
    static constexpr float kSideGain = 15;
    static constexpr float kForwardGain = 25;
    // Coins paid at the finish.
    static constexpr int kFinishCoins = 10;

    static inline platform::Handle<HandBonus> instance;

    float speed = 0;
    float maxSpeed = 0;
    float acceleration = 0;
    platform::Handle<platform::Node> hand;
    platform::Handle<platform::SplineComputer> splinePath;
    float splinePointDistance = 1;
    platform::Handle<platform::SplineMesh> splineArmMesh;
    float curSpeed = 0;
    bool isStart = false;
    glm::vec3 mousePosition{0, 0, 0};
    bool isMouseDown = false;
    glm::vec3 handSavePos{0, 0, 0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    // The run begins: the root moves and the tip can be steered.
    void StartGame();

private:
    template <class T> friend struct platform::Reflect;

    // Asks the interface for the bonus menu while the run waits. It hears the menu's return, after the
    // interface has shown the ordinary menu, so the caption takes the level strip's place.
    void ShowGameMenu();
    void ReadPointer();
    void Steer();
    void UpdateSpline();
    // The run ends at a hazard or at the finish; contacts after the end change nothing.
    void EndRun(int finishCoins);
};
