/*
 * Runs the level as a state machine along a spline. The hand travels out in forwardMove, grabs the
 * child at the far end and returns in backMove until it wins near percent 0; a hit leads through
 * stop into a chase, and a recapture back to backMove. Each Update reads the pointer, lets
 * StepState set speed and state, then steers the tip, and LateUpdate places the tip on the path.
 * Arm mesh, tip and progress all take their position from the follower's percent.
 */
#include "hand/Hand.h"

#include "flow/GameManager.h"
#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "hand/CameraController.h"
#include "hand/Child.h"
#include "hand/HandEvents.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reflect/EnumInfo.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Services.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineMesh.h"
#include "platform/tween/Tweens.h"
#include "util/Util.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

using namespace platform;

SR_ENUM(HandState, {{"start", 0},
                    {"stop", 1},
                    {"forwardMove", 2},
                    {"backMove", 3},
                    {"prevCatching", 4},
                    {"catching", 5},
                    {"win", 6}});

SR_REFLECT(Hand) {
    t.Field("computer", &Hand::computer)
        .Field("follower", &Hand::follower)
        .Field("hand", &Hand::hand)
        .Field("speed", &Hand::speed)
        .Field("acceleration", &Hand::acceleration)
        .Field("speedBack", &Hand::speedBack)
        .Field("accelerationBack", &Hand::accelerationBack)
        .Field("speedStop", &Hand::speedStop)
        .Field("accelerationStop", &Hand::accelerationStop)
        .Field("accelerationCatching", &Hand::accelerationCatching)
        .Field("mouseSens", &Hand::mouseSens)
        .Field("handTarget", &Hand::handTarget)
        .Field("handAnimator", &Hand::handAnimator)
        .Field("catchWait", &Hand::catchWait)
        .Field("damageC0ins", &Hand::damageC0ins)
        .Field("hitFx", &Hand::hitFx)
        .Field("dropStar", &Hand::dropStar)
        .Field("child", &Hand::child)
        .Field("mesh", &Hand::mesh)
        .Field("state", &Hand::state)
        .Field("mousePosition", &Hand::mousePosition)
        .Field("isMouseDown", &Hand::isMouseDown)
        .Field("curSpeed", &Hand::curSpeed)
        .Field("isActiveCatching", &Hand::isActiveCatching)
        .Field("starMove", &Hand::starMove)
        .Field("timeShield", &Hand::timeShield)
        .Operation("StartGame", &Hand::StartGame)
        .Operation("Damage", &Hand::Damage)
        .Operation("FastCatching", &Hand::FastCatching)
        .Operation("CheckPoint", &Hand::CheckPoint)
        .Operation("ShowGameMenu", &Hand::ShowGameMenu);
}

namespace {

// Seconds after each grab during which Damage is ignored.
constexpr float kShield = 2.0f;
// The grip must come closer than this to the child's root to end a chase.
constexpr float kCaptureDistance = 1.5f;
// Speed at which the hand starts back after a recapture.
constexpr float kRecatchSpeed = 10.0f;
// Top speed in prevCatching; the catching state uses three times speed instead.
constexpr float kChaseSpeed = 20.0f;
// Widest angle, in degrees, that a drag may turn the tip from the path's direction.
constexpr float kMaxTurn = 60.0f;

// Constant-rate approach that lands exactly on the target: from 9.95 toward 10 at rate 6, a 0.02 s
// frame allows a step of 0.12, so 10 is returned.
float StepToward(float value, float target, float rate) {
    float step = rate * Time::DeltaTime();
    if (std::abs(target - value) <= step)
        return target;
    return value + (target > value ? step : -step);
}

float BlendFactor(float k) {
    return std::clamp(k * Time::DeltaTime(), 0.0f, 1.0f);
}

// A quaternion and its negative are the same rotation, so the sign is flipped to blend the short
// way round. The linear blend shortens the quaternion, hence the normalize.
glm::quat BlendRotation(const glm::quat& from, glm::quat to, float k) {
    if (glm::dot(from, to) < 0)
        to = -to;
    return glm::normalize(from + (to - from) * BlendFactor(k));
}

// The absolute value treats a quaternion and its negative alike, and the cap keeps rounding from
// pushing acos out of its domain.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : glm::degrees(2.0f * std::acos(d));
}

CameraController* Cam() {
    return CameraController::instance.Get();
}

bool AlternateControl() {
    GameManager* manager = GameManager::instance.Get();
    return manager && manager->IsAlternateControl;
}

} // namespace

SplineFollower* Hand::Follower() const {
    return follower.Get();
}

SplineComputer* Hand::Computer() const {
    return computer.Get();
}

double Hand::Percent() const {
    return follower ? follower->Percent() : 0.0;
}

// Needs computer to be set; Update and LateUpdate check it before any path here.
glm::quat Hand::PathRotation(double percent) const {
    return Transform::LookRotation(computer->EvaluateForward(percent));
}

void Hand::Awake() {
    instance = this;
    mesh = GetNode().GetComponent<SplineMesh>();
    // Nothing of the arm is shown at first; Update then stretches the clip to the follower's
    // percent.
    if (mesh)
        mesh->SetClipRange(mesh->clipFrom, 0.0);
}

void Hand::Start() {
    if (follower)
        follower->followSpeed = speed;
    // Done in Start rather than Awake, because the rig sets its instance in its own Awake.
    if (CameraController* cam = Cam()) {
        if (hand)
            cam->SetTargetNow(hand.Get());
        cam->IsBlockMoveBack = true;
    }
    HandEvents::OnHideInformer.Invoke();
}

void Hand::StartGame() {
    // Only the first call gets through, as the state leaves start right below.
    if (state != HandState::start || !follower)
        return;
    state = HandState::forwardMove;
    follower->follow = true;
    curSpeed = speed;
    follower->followSpeed = speed;
    double length = follower->CalculateLength(0.0, 1.0);
    Node* camTarget = Node::Create("cam_target");
    if (hand)
        camTarget->GetTransform().SetPosition(hand->GetTransform().Position());
    // The camera's target takes 1.1 times the run at full speed: a path of 100 at speed 10 gives
    // 11 s, so the view trails the hand slightly.
    if (child)
        Tweens::Move(*camTarget, child->GetTransform().Position(), float(length / speed * 1.1));
    if (CameraController* cam = Cam())
        cam->SetTarget(camTarget);
}

void Hand::Update() {
    if (mesh)
        mesh->SetClipRange(mesh->clipFrom, Percent());
    ReadPointer();
    HandEvents::OnProgress.Invoke(GetProgress());
    if (state != HandState::start && state != HandState::win && follower && computer)
        StepState();
    // The state is tested again after StepState, so a catch made in this frame can be steered at
    // once and a win ends steering.
    if (state == HandState::backMove && hand && computer)
        Steer();
    timeShield -= Time::DeltaTime();
}

void Hand::ReadPointer() {
    // Under alternate control the informer follows the pointer on the way back: hidden on a press,
    // shown on release.
    bool alternateBack = state == HandState::backMove && AlternateControl();
    if (Input::PointerPressed()) {
        // Restarts the drag here, so the first frame of a press turns nothing.
        mousePosition = Input::PointerPosition();
        isMouseDown = true;
        if (alternateBack)
            HandEvents::OnHideInformer.Invoke();
    }
    if (Input::PointerReleased()) {
        isMouseDown = false;
        if (alternateBack)
            HandEvents::OnShowInformer.Invoke();
    }
}

void Hand::StepState() {
    // The follower gets the speed left by the previous frame; what ChangeSpeed computes reaches it
    // one frame later.
    follower->followSpeed = curSpeed;
    ChangeSpeed();
    switch (state) {
    case HandState::stop:
        // The hand has come to rest and turns toward the far end, where the escaped child is
        // running.
        if (curSpeed == 0 || curSpeed < 0.01f) {
            state = HandState::prevCatching;
            SetDirection(true);
        }
        break;
    case HandState::forwardMove:
        // This branch runs every frame of the way out; starMove limits the cue to the first.
        if (!starMove) {
            starMove = true;
            if (CameraController* cam = Cam())
                cam->SetStart();
        }
        // Slightly below 1, so the catch doesn't depend on the percent reaching the end exactly.
        if (Percent() >= 0.9999)
            CatchAtEnd();
        break;
    case HandState::backMove:
        if (Percent() < 0.01)
            Win();
        break;
    case HandState::prevCatching:
    case HandState::catching:
        CaptureTest();
        break;
    default:
        break;
    }
}

bool Hand::Pulling() const {
    // Normal control pulls while the pointer is down, alternate control while it is up.
    return isMouseDown != AlternateControl();
}

void Hand::ChangeSpeed() {
    switch (state) {
    case HandState::stop:
        curSpeed = StepToward(curSpeed, 0, accelerationStop);
        break;
    case HandState::forwardMove:
        curSpeed = StepToward(curSpeed, speed, acceleration);
        break;
    case HandState::backMove:
        // Pulling takes priority even during catchWait. Without it the speed falls at a constant
        // rate, except in the wait after a recapture, where it fades by a share of itself each
        // frame.
        if (Pulling())
            curSpeed = StepToward(curSpeed, speedBack, accelerationBack);
        else if (catchWait)
            curSpeed += (0 - curSpeed) * BlendFactor(3);
        else
            curSpeed = StepToward(curSpeed, 0, accelerationBack);
        break;
    case HandState::prevCatching:
        curSpeed = StepToward(curSpeed, kChaseSpeed, acceleration * 15);
        break;
    case HandState::catching:
        curSpeed = StepToward(curSpeed, speed * 3, accelerationCatching);
        break;
    default:
        break;
    }
}

void Hand::SetDirection(bool forward) {
    follower->direction = forward ? SplineDirection::forward : SplineDirection::backward;
}

void Hand::Grip(const char* animatorState) {
    if (handAnimator)
        handAnimator->CrossFade(animatorState, 0.1f, 0);
}

void Hand::CatchAtEnd() {
    if (CameraController* cam = Cam()) {
        // From here on the rig follows at its full rate even when the hand is behind it.
        cam->IsBlockMoveBack = false;
        cam->SetTarget(hand.Get());
    }
    state = HandState::backMove;
    SetDirection(false);
    curSpeed = 0;
    // StepState has already handed over this frame's speed, so the follower is stopped directly;
    // otherwise it would start back at the outward speed for a frame.
    follower->followSpeed = 0;
    timeShield = kShield;
    if (child)
        child->Attach(handTarget.Get());
    Grip("Close");
    Services::Get().haptics.MediumImpact();
    Audio::Current().PlayEffect("catch");
    isActiveCatching = true;
    HandEvents::OnShowInformer.Invoke();
}

void Hand::Win() {
    // Leaving backMove keeps StepState from running again, so the win is announced and reported
    // once.
    state = HandState::win;
    Audio::Current().PlayEffect("win");
    HandEvents::OnWin.Invoke();
    Analytics& analytics = Services::Get().analytics;
    analytics.ReportEvent("level_finish",
                          nlohmann::json{{"level_number", std::to_string(PublicParams::level)}}.dump());
    analytics.SendBuffer();
    if (CameraController* cam = Cam())
        cam->SetFinal();
}

void Hand::CaptureTest() {
    if (!child || !handTarget)
        return;
    glm::vec3 grip = handTarget->GetTransform().Position();
    // Measured to the child's root, which RunAlongPath moves during an escape.
    if (glm::distance(grip, child->GetTransform().Position()) >= kCaptureDistance)
        return;
    if (CameraController* cam = Cam())
        cam->SetTarget(hand.Get());
    state = HandState::backMove;
    curSpeed = kRecatchSpeed;
    SetDirection(false);
    timeShield = kShield;
    child->Attach(handTarget.Get());
    Grip("Close");
    catchWait = true;
    Services::Get().haptics.MediumImpact();
    Audio::Current().PlayEffect("catch");
    // The hand eases back for a second, then stands until the player pulls. The 2 s shield set
    // above outlasts this wait, so Damage cannot change the state before the speed is reset.
    Util::DelayCall(this, 1.0f, [this] {
        curSpeed = 0;
        catchWait = false;
        isActiveCatching = true;
        HandEvents::OnShowInformer.Invoke();
    });
}

void Hand::Steer() {
    glm::vec3 pointer = Input::PointerPosition();
    float dx = pointer.x - mousePosition.x;
    // Updated even with the pointer up, so dx is the movement of one frame only.
    mousePosition = pointer;
    if (!isMouseDown)
        return;
    // The first touch after a grab hides the informer; the flag keeps later frames from sending
    // the event again.
    if (isActiveCatching) {
        HandEvents::OnHideInformer.Invoke();
        isActiveCatching = false;
    }
    TurnTip(dx);
}

void Hand::TurnTip(float dx) {
    Transform& tip = hand->GetTransform();
    glm::quat path = PathRotation(Percent());
    glm::quat current = tip.Rotation();
    // A pointer held still lets the tip drift back toward the path.
    if (dx == 0) {
        tip.SetRotation(BlendRotation(current, path, 5));
        return;
    }
    // Multiplying from the left turns the tip about the world's vertical axis. A drag of 10 with
    // mouseSens 0.5 gives 5 degrees.
    glm::quat turned = Transform::FromEuler({0, dx * mouseSens, 0}) * current;
    // A turn that would pass the limit is dropped and the tip stays put. If the path itself has
    // bent away beyond the limit, the tip is eased back instead.
    if (AngleBetween(path, turned) < kMaxTurn)
        tip.SetRotation(turned);
    else if (AngleBetween(path, current) >= kMaxTurn)
        tip.SetRotation(BlendRotation(current, path, 3));
}

void Hand::LateUpdate() {
    if (!hand || !computer)
        return;
    Transform& tip = hand->GetTransform();
    double percent = Percent();
    tip.SetPosition(computer->EvaluatePosition(percent));
    glm::quat path = PathRotation(percent);
    // On the way out the tip is locked to the path. While the pointer is down, the rotation left
    // by TurnTip stands, except in stop and catching; in the remaining cases the tip eases back to
    // the path.
    if (state == HandState::start || state == HandState::forwardMove)
        tip.SetRotation(path);
    else if (isMouseDown && state != HandState::stop && state != HandState::catching)
        return;
    else
        tip.SetRotation(BlendRotation(tip.Rotation(), path, 12));
}

void Hand::Damage() {
    // A child that isn't held cannot be lost again, so further hits after a release have no
    // effect.
    if (timeShield > 0 || !child || !child->IsAttach())
        return;
    // The percent tells the child where on the path its run begins.
    child->Detach(float(Percent()));
    // The direction is still backward, so the hand slides on toward the start until the stop state
    // has braked it.
    curSpeed = speedStop;
    glm::vec3 tip = hand ? hand->GetTransform().Position() : GetTransform().Position();
    // The copies are stacked one unit apart: three of them appear at heights 0, 1 and 2 above the
    // tip.
    for (int i = 0; i < damageC0ins; ++i)
        if (dropStar)
            World::Instantiate(*dropStar, tip + glm::vec3(0, float(i), 0), glm::quat(1, 0, 0, 0));
    GlobalEvents::DecreaseCoins(damageC0ins);
    state = HandState::stop;
    Grip("Open");
    if (CameraController* cam = Cam()) {
        cam->SetTarget(&child->GetNode());
        cam->Shake();
    }
    HandEvents::OnHit.Invoke();
    Services::Get().haptics.Warning();
    Audio::Current().PlayEffect("hit");
    if (hitFx)
        World::Instantiate(*hitFx, tip, glm::quat(1, 0, 0, 0));
}

void Hand::FastCatching(float /*unused*/) {
    // Applies from any state, so callers must check that a chase is due. The argument has no
    // effect.
    state = HandState::catching;
    if (follower)
        SetDirection(true);
}

float Hand::GetProgress() const {
    // Counts toward home: 1 at the start of the path, 0 at the far end, and 0.75 at percent 0.25.
    return float(1.0 - Percent());
}

void Hand::SetChild(Child* ch) {
    child = ch;
}

void Hand::CheckPoint() {
    if (child)
        child->CheckPoint();
}

void Hand::ShowGameMenu() {
    HandEvents::OnShowGameMenu.Invoke();
}
