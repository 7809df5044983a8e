#include "platform/render/Camera.h"

#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class CameraTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        StartEngine();
        GetEngine().SetScreenSize({540, 960});
    }
    Camera* MakeCamera(const std::string& name, const glm::vec3& position, const glm::vec3& euler = {}) {
        Node* node = Node::Create(name);
        node->GetTransform().SetPosition(position);
        node->GetTransform().SetEulerAngles(euler);
        return node->AddComponent<Camera>();
    }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Known projections of a 60° camera at the origin looking along +z on a 540x960 screen.
TEST_F(CameraTest, ProjectsWorldPointsOntoTheScreen) {
    Camera* camera = MakeCamera("cam", {0, 0, 0});
    float halfHeight = 10 * std::tan(glm::radians(30.0f)); // visible half-height at depth 10
    float halfWidth = halfHeight * 540.0f / 960.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {{0, 0, 10}, {270, 480, 10}},
        {{0, halfHeight, 10}, {270, 960, 10}},
        {{-halfWidth, -halfHeight, 10}, {0, 0, 10}},
        {{halfWidth / 2, 0, 10}, {405, 480, 10}}, // +x is right
        {{0, 0, 3}, {270, 480, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.x);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.01f);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.screen / glm::vec3(540, 960, 1), 1e-4f);
    }
}

// A turned and moved camera: its forward axis lands in the centre, and
// viewport points go back to the world points they came from.
TEST_F(CameraTest, TurnedCameraRoundTripsViewportPoints) {
    Camera* camera = MakeCamera("cam", {3, 8, -12}, {30, 20, 0});
    glm::vec3 ahead = camera->GetTransform().Position() + camera->GetTransform().Forward() * 7.0f;
    ExpectNear(camera->WorldToViewportPoint(ahead), {0.5f, 0.5f, 7}, 1e-4f);
    for (glm::vec3 v : {glm::vec3(0.1f, 0.9f, 4), glm::vec3(0.75f, 0.3f, 40)})
        ExpectNear(camera->WorldToViewportPoint(camera->ViewportToWorldPoint(v)), v, 1e-3f);
}

// +x Euler pitches the view down: a point level with the camera rises above the centre.
// With a least aspect, a taller screen sees the same width as a 9:16 one; a wider screen is left alone.
TEST_F(CameraTest, ATallerScreenKeepsTheWidthOfTheLeastAspect) {
    Camera* camera = MakeCamera("cam", {0, 0, 0});
    camera->minAspect = 540.0f / 960.0f;
    const glm::vec3 edge{std::tan(glm::radians(30.0f)) * 540.0f / 960.0f * 10, 0,
                         10}; // the right edge at 9:16
    for (glm::ivec2 screen : {glm::ivec2{540, 960}, glm::ivec2{1080, 2520}, glm::ivec2{1080, 2340}}) {
        GetEngine().SetScreenSize(screen);
        EXPECT_NEAR(camera->WorldToViewportPoint(edge).x, 1, 1e-4) << screen.x << "x" << screen.y;
    }
    GetEngine().SetScreenSize({1920, 1080});
    EXPECT_NEAR(camera->WorldToViewportPoint({0, std::tan(glm::radians(30.0f)) * 10, 10}).y, 1, 1e-4);
}

TEST_F(CameraTest, PitchingDownRaisesTheHorizon) {
    Camera* camera = MakeCamera("cam", {0, 0, 0}, {20, 0, 0});
    glm::vec3 level = camera->WorldToViewportPoint({0, 0, 10});
    EXPECT_NEAR(level.y, 0.5f + 0.5f * std::tan(glm::radians(20.0f)) / std::tan(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(level.x, 0.5f, 1e-5f);
}

TEST_F(CameraTest, ScreenToViewportDividesByTheScreenSize) {
    ExpectNear(Camera::ScreenToViewportPoint({135, 720, 5}), {0.25f, 0.75f, 5}, 1e-6f);
    GetEngine().SetScreenSize({1080, 1920});
    ExpectNear(Camera::ScreenToViewportPoint({1080, 0, 0}), {1, 0, 0}, 1e-6f);
}

// The main camera: the one tagged "MainCamera" wins, else the first active one; inactive ones never count.
TEST_F(CameraTest, MainCameraPrefersTheTaggedOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("first", {});
    Camera* tagged = MakeCamera("tagged", {});
    EXPECT_EQ(Camera::Main(), first);
    tagged->GetNode().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->GetNode().SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
