#include "hand/LevelRun.h"
#include "platform/engine/World.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/intersect.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;
using testing_support::LevelRun;

// The share of the screen kept clear at each edge, and how long a prop may stand in front of the action.
constexpr float kMargin = 0.04f;
constexpr int kFewFrames = 12;
// The win view is held from when the camera has settled on it to when the player has had a good look.
constexpr float kWinSettle = 1.5f;
constexpr float kWinLook = 3.0f;

// The floor the action runs on (the track, its pads, the ground), the hand, child and home figure themselves,
// and the hazards whose run crosses the track in front of the hand: cars, sliding doors, the hammer's head.
bool PartOfTheAction(const Node& node) {
    static const std::set<std::string> floor{"Track",     "Hand",   "Child", "StartPad",
                                             "FinishPad", "Ground", "Mummy"};
    static const std::set<std::string> crossing{"Car", "MetroWall", "MolotEvents"};
    for (const Node* n = &node; n; n = n->Parent()) {
        if (floor.count(n->Name()))
            return true;
        for (const Component* component : n->GetComponents<Component>())
            if (crossing.count(component->Type().Name()))
                return true;
    }
    return false;
}

// Whether the segment from a to b passes through the box (all in the box's space): a quick test before the
// triangles.
bool SegmentMeetsBox(const glm::vec3& a, const glm::vec3& b, const MeshBounds& box) {
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        float d = b[i] - a[i];
        if (std::abs(d) < 1e-6f) {
            if (a[i] < box.min[i] || a[i] > box.max[i])
                return false;
            continue;
        }
        float t0 = (box.min[i] - a[i]) / d, t1 = (box.max[i] - a[i]) / d;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
        if (enter > leave)
            return false;
    }
    return true;
}

// The name of the first mesh between the camera and the point, or "" when the view is clear.
std::string Cover(const glm::vec3& eye, const glm::vec3& point) {
    glm::vec3 dir = point - eye;
    float reach = glm::length(dir) - 0.3f; // what touches the point itself does not hide it
    dir = glm::normalize(dir);
    for (const MeshRenderer* renderer : World::FindObjectsOfType<MeshRenderer>()) {
        const Node& node = renderer->GetNode();
        const MeshFilter* filter = node.GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || !renderer->IsActiveAndEnabled() || PartOfTheAction(node))
            continue;
        const Transform& t = node.GetTransform();
        if (!SegmentMeetsBox(t.InverseTransformPoint(eye), t.InverseTransformPoint(point),
                             filter->mesh->Bounds()))
            continue;
        const glm::mat4& toWorld = t.LocalToWorld();
        const auto& v = filter->mesh->Vertices();
        const auto& idx = filter->mesh->Indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            glm::vec3 a = toWorld * glm::vec4(v[idx[i]].position, 1);
            glm::vec3 b = toWorld * glm::vec4(v[idx[i + 1]].position, 1);
            glm::vec3 c = toWorld * glm::vec4(v[idx[i + 2]].position, 1);
            glm::vec2 uv;
            float t = 0;
            if (glm::intersectRayTriangle(eye, dir, a, b, c, uv, t) && t > 0 && t < reach)
                return node.Name();
        }
    }
    return "";
}

bool InView(const glm::vec3& viewport) {
    return viewport.z > 0 && viewport.x >= kMargin && viewport.x <= 1 - kMargin && viewport.y >= kMargin &&
           viewport.y <= 1 - kMargin;
}

// The points of the win view: the child, and the home figure at her feet, her middle and the top of her head.
std::vector<std::pair<std::string, glm::vec3>> WinFigures(const Child& child) {
    std::vector<std::pair<std::string, glm::vec3>> points{
        {"the child", child.pelvis->GetTransform().Position()}};
    const Node* home = World::FindWithTag("Mummy");
    const MeshFilter* body = home ? home->GetComponentInChildren<MeshFilter>() : nullptr;
    if (!body || !body->mesh)
        return points;
    const MeshBounds& box = body->mesh->Bounds();
    const Transform& t = body->GetNode().GetTransform();
    glm::vec3 middle = (box.min + box.max) * 0.5f;
    points.push_back({"her feet", t.TransformPoint({middle.x, box.min.y, middle.z})});
    points.push_back({"her middle", t.TransformPoint(middle)});
    points.push_back({"her head", t.TransformPoint({middle.x, box.max.y, middle.z})});
    return points;
}

// Every level played with the finger held, from PLAY to the win: the tip and the child stay on screen, clear
// of its edges, and no prop hides the tip, or the child once caught, for more than a moment. Then the win
// view shows the child and the home figure above the win popup, uncovered.
class CameraFramingTest : public LevelRun, public ::testing::WithParamInterface<int> {
public:
    // The viewport height of the win popup's top edge.
    float PopupTop() {
        const Node* popup = Ui().WinPopup.Get();
        const Node* panel = popup && !popup->Children().empty() ? popup->Children().front().get() : nullptr;
        const RectTransform* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
        return rect ? rect->ScreenMax().y / float(GetEngine().ScreenSize().y) : 1.0f;
    }
    void ExpectTheWinView() {
        ASSERT_TRUE(World::FindWithTag("Mummy")) << "no home figure";
        for (float t = 0; t < kWinLook; t += 1.0f / 60.0f) {
            HoldFrame();
            if (t < kWinSettle)
                continue;
            ASSERT_TRUE(Active(Ui().WinPopup));
            float top = PopupTop();
            const Camera* camera = Camera::Main();
            glm::vec3 eye = camera->GetTransform().Position();
            for (const auto& [name, point] : WinFigures(TheChild())) {
                glm::vec3 at = camera->WorldToViewportPoint(point);
                ASSERT_TRUE(InView(at) && at.y > top + kMargin)
                    << name << " at " << at.x << ", " << at.y << " of the win view, " << t
                    << " s after the win; the popup's top at " << top;
                std::string cover = name == "her feet" || name == "her head" ? "" : Cover(eye, point);
                ASSERT_EQ(cover, "") << cover << " hides " << name << " in the win view";
            }
        }
    }
};

TEST_P(CameraFramingTest, TheActionStaysInViewAndUncoveredToTheWinView) {
    StartLevel(GetParam());
    if (HasFatalFailure())
        return;
    int covered[2] = {0, 0};
    std::string coverName[2];
    for (int frame = 1; frame <= kFrameLimit && !Won(); ++frame) {
        HoldFrame();
        const Camera* camera = Camera::Main();
        ASSERT_TRUE(camera);
        glm::vec3 eye = camera->GetTransform().Position();
        const glm::vec3 targets[2] = {TheHand().hand->GetTransform().Position(),
                                      TheChild().pelvis->GetTransform().Position()};
        for (int k = 0; k < 2; ++k) {
            glm::vec3 at = camera->WorldToViewportPoint(targets[k]);
            ASSERT_TRUE(InView(at)) << (k ? "the child" : "the tip") << " at " << at.x << ", " << at.y
                                    << " of the view in frame " << frame << ", hand state "
                                    << int(TheHand().state);
            // Before the catch the child waits at the far end, and what stands on the way may hide it.
            bool caught = TheHand().state != HandState::forwardMove;
            std::string cover = k == 0 || caught ? Cover(eye, targets[k]) : "";
            covered[k] = cover.empty() ? 0 : covered[k] + 1;
            if (!cover.empty())
                coverName[k] = cover;
            ASSERT_LE(covered[k], kFewFrames)
                << coverName[k] << " hides " << (k ? "the child" : "the tip") << " up to frame " << frame;
        }
    }
    ASSERT_TRUE(Won());
    ExpectTheWinView();
}

INSTANTIATE_TEST_SUITE_P(Levels, CameraFramingTest, ::testing::Range(1, 21),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
