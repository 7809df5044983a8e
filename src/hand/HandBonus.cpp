/*
 * Each frame the bonus hand reads the pointer and, while isStart is set, moves its root along +z,
 * applies the drag to the tip and lets the spline points trail it. StartGame sets isStart and
 * EndRun clears it, so movement and the payment at the finish happen only between the two. Trigger
 * contacts pay stars or lead to EndRun. The tip is placed in local space while the spline takes
 * its world position, so the root has to move first.
 */
#include "hand/HandBonus.h"

#include "flow/GameManager.h"
#include "flow/GlobalEvents.h"
#include "hand/CameraController.h"
#include "hand/HandEvents.h"
#include "hand/Star.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMesh.h"

#include <algorithm>
#include <cmath>

using namespace platform;

SR_REFLECT(HandBonus) {
    t.Field("speed", &HandBonus::speed)
        .Field("maxSpeed", &HandBonus::maxSpeed)
        .Field("acceleration", &HandBonus::acceleration)
        .Field("hand", &HandBonus::hand)
        .Field("splinePath", &HandBonus::splinePath)
        .Field("splinePointDistance", &HandBonus::splinePointDistance)
        .Field("splineArmMesh", &HandBonus::splineArmMesh)
        .Field("curSpeed", &HandBonus::curSpeed)
        .Field("isStart", &HandBonus::isStart)
        .Field("mousePosition", &HandBonus::mousePosition)
        .Field("isMouseDown", &HandBonus::isMouseDown)
        .Field("handSavePos", &HandBonus::handSavePos)
        .Operation("StartGame", &HandBonus::StartGame)
        .Operation("ShowGameMenu", &HandBonus::ShowGameMenu);
}

namespace {

// Lands exactly on the target once it is within one step, so the value never swings around it. At
// rate 4 and a frame of 0.5 s the step is 2: 5 toward 10 gives 7, and 9 gives 10.
float StepToward(float value, float target, float rate) {
    float step = rate * Time::DeltaTime();
    if (std::abs(target - value) <= step)
        return target;
    return value + (target > value ? step : -step);
}

// The clamp keeps a long frame from overshooting: k 20 over 0.1 s would be a share of 2, is cut to
// 1 and lands on the target.
glm::vec3 Blend(const glm::vec3& value, const glm::vec3& target, float k) {
    return value + (target - value) * std::clamp(k * Time::DeltaTime(), 0.0f, 1.0f);
}

glm::vec3 PointerViewport() {
    return Camera::ScreenToViewportPoint(Input::PointerPosition());
}

bool OnLayer(const Node& node, const char* layer) {
    return node.Layer() == LayerTable::NameToLayer(layer);
}

} // namespace

void HandBonus::Awake() {
    instance = this;
    GlobalEvents::OnShowMenu.AddListener(*this, [this] { ShowGameMenu(); });
}

void HandBonus::Start() {
    if (CameraController* rig = CameraController::instance.Get())
        rig->SetTargetNow(&GetNode());
    curSpeed = speed;
    UpdateSpline();
}

void HandBonus::StartGame() {
    isStart = true;
}

void HandBonus::ShowGameMenu() {
    // A menu that returns during a run raises nothing.
    if (!isStart)
        HandEvents::OnShowBonusMenu.Invoke();
}

void HandBonus::Update() {
    // Read before the isStart test, so a press made while waiting is already known when the run
    // begins.
    ReadPointer();
    if (!isStart)
        return;
    curSpeed = StepToward(curSpeed, maxSpeed, acceleration);
    Transform& root = GetTransform();
    root.SetPosition(root.Position() + glm::vec3(0, 0, 1) * curSpeed * Time::DeltaTime());
    if (isMouseDown)
        Steer();
    UpdateSpline();
}

void HandBonus::ReadPointer() {
    if (Input::PointerPressed()) {
        // The press point and the tip's place are stored together; Steer adds the drag to them, so
        // the tip does not jump to the pointer.
        mousePosition = PointerViewport();
        if (hand)
            handSavePos = hand->GetTransform().LocalPosition();
        isMouseDown = true;
    }
    if (Input::PointerReleased())
        isMouseDown = false;
}

// The tip keeps its height; sideways and forward it follows the drag from where it was at the press.
void HandBonus::Steer() {
    if (!hand)
        return;
    glm::vec3 v = PointerViewport();
    // A saved x of 1 and a drag of 0.2 of the width give 1 + 0.2 * 15 = 4; a drag of 0.4 gives 7,
    // cut to 5.
    float x = std::clamp(handSavePos.x + (v.x - mousePosition.x) * kSideGain, -kSideLimit, kSideLimit);
    float z = std::clamp(handSavePos.z + (v.y - mousePosition.y) * kForwardGain, -kBackLimit, kForwardLimit);
    hand->GetTransform().SetLocalPosition({x, handSavePos.y, z});
}

// Each point follows the one before it, a spacing behind along -z; those nearer the tip follow faster.
void HandBonus::UpdateSpline() {
    SplineComputer* path = splinePath.Get();
    if (!path || !hand)
        return;
    int n = path->PointCount();
    if (n == 0)
        return;
    // The first point is pinned to the tip without smoothing, so the arm does not lag behind the
    // hand there.
    path->SetPoint(0, hand->GetTransform().Position());
    for (int i = 1; i < n; ++i) {
        glm::vec3 target = path->GetPoint(i - 1) + glm::vec3(0, 0, -1) * splinePointDistance;
        // With 5 points the rates run from 8 at point 1 down to 2 at point 4. The target uses the
        // previous point as already moved in this pass.
        path->SetPoint(i, Blend(path->GetPoint(i), target, 2.0f * float(n - i)));
    }
}

void HandBonus::OnTriggerEnter(Collider& other) {
    Node& node = other.GetNode();
    if (OnLayer(node, "Star")) {
        // A star without its component is a content fault: nothing is paid for it.
        if (Star* star = node.GetComponent<Star>()) {
            glm::vec3 at = star->GetTransform().Position();
            star->DestroyStar();
            HandEvents::OnStarPaid.Invoke(at, 1);
            if (GameManager* manager = GameManager::instance.Get())
                manager->AddStar(1);
        }
    }
    if (OnLayer(node, "Danger"))
        EndRun(0);
    if (OnLayer(node, "Finish"))
        EndRun(kFinishCoins);
}

void HandBonus::EndRun(int finishCoins) {
    if (!isStart)
        return;
    // Cleared before the event and the manager are called, so a further EndRun returns at once and
    // the finish is paid once.
    isStart = false;
    GameManager* manager = GameManager::instance.Get();
    if (!manager)
        return;
    if (finishCoins > 0) {
        // Without a tip node the coins start from the root.
        const Node& tip = hand ? *hand : GetNode();
        HandEvents::OnStarPaid.Invoke(tip.GetTransform().Position(), finishCoins);
        manager->AddStar(finishCoins);
    }
    manager->EndBonusLevel();
}
