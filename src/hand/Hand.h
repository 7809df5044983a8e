#pragma once
#include "hand/HandState.h"
#include "platform/core/Handle.h"
#include "platform/data/NodeTemplate.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace platform {
class Animator;
class Node;
class SplineComputer;
class SplineFollower;
class SplineMesh;
} // namespace platform

class Child;

// The player's stretching arm: its tip runs along the level's path to the
// child, grabs it and is pulled back to the start; hits make it drop the
// child and chase it. Drives the arm mesh and the camera rig, and tells the
// interface its progress, hint and win through HandEvents.
class Hand : public platform::Component {
public:
    static inline platform::Handle<Hand> instance;

    platform::Handle<platform::SplineComputer> computer;
    platform::Handle<platform::SplineFollower> follower;
    platform::Handle<platform::Node> hand;
    float speed = 0;
    float acceleration = 0;
    float speedBack = 0;
    float accelerationBack = 0;
    float speedStop = 0;
    float accelerationStop = 0;
    float accelerationCatching = 0;
    float mouseSens = 0.01f;
    platform::Handle<platform::Node> handTarget;
    platform::Handle<platform::Animator> handAnimator;
    bool catchWait = false;
    int damageC0ins = 5;
    std::shared_ptr<const platform::NodeTemplate> hitFx;
    std::shared_ptr<const platform::NodeTemplate> dropStar;
    platform::Handle<Child> child;
    platform::Handle<platform::SplineMesh> mesh;
    HandState state = HandState::start;
    glm::vec3 mousePosition{0, 0, 0};
    bool isMouseDown = false;
    float curSpeed = 0;
    bool isActiveCatching = false;
    bool starMove = false;
    float timeShield = 0;

    platform::SplineFollower* Follower() const;
    platform::SplineComputer* Computer() const;
    HandState State() const { return state; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Starts the forward run; only from the state start.
    void StartGame();
    // A hazard's hit: drops the child unless shielded or carrying nothing.
    void Damage();
    // The fast chase after the escaping child passed a checkpoint; the argument is unused.
    void FastCatching(float unused);
    // 1 at the start of the path, 0 at its far end.
    float GetProgress() const;
    void SetChild(Child* ch);
    // Stops the child's escape.
    void CheckPoint();

private:
    template <class T> friend struct platform::Reflect;

    void ReadPointer();
    void StepState();
    void ChangeSpeed();
    bool Pulling() const;
    void CatchAtEnd();
    void Win();
    void CaptureTest();
    void Steer();
    void TurnTip(float dx);
    void ShowGameMenu();
    void SetDirection(bool forward);
    void Grip(const char* animatorState);
    glm::quat PathRotation(double percent) const;
    double Percent() const;
};
