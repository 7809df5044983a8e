/*
 * Checks that a held pointer turns the hero to face along its drag. SetUp writes a one-node scene,
 * starts the engine on it and keeps the component found there; the tests then feed one pointer
 * event per frame and compare the forward vector. Screen x maps to world x and screen y to world
 * z, with the drag measured from the touch-down.
 */
#include "scenekit/PlayerController.h"

#include "platform/engine/World.h"
#include "support/SceneFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class PlayerControllerTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        // The 30 degree start turn matches no expected facing, so a hero that never turned cannot
        // pass.
        content_.Write("scenes/main.json", R"({"nodes": [{"id": "hero", "rotation": [0, 30, 0],
            "components": [{"type": "PlayerController"}]}]})");
        StartEngine();
        hero = World::FindObjectOfType<PlayerController>();
    }
    void Pointer(InputEvent::Kind kind, glm::vec2 at) { Frame(1.0f / 60, {InputEvent{kind, at, {}}}); }
    glm::vec3 Forward() { return hero->GetTransform().Forward(); }

    PlayerController* hero = nullptr;
};

TEST_F(PlayerControllerTest, FacesTheDragFromTheTouchDown) {
    struct Case {
        glm::vec2 drag;
        float yaw; // degrees about the vertical axis, +90 toward +x
    };
    // Yaw is atan2(x, y) of the drag: {100, 0} gives 90. The empty drag comes after the 180 case,
    // so its 0 is a fresh turn to +z and no leftover.
    const Case cases[] = {
        {{0, 100}, 0},    {{100, 100}, 45}, {{-100, 100}, -45}, {{100, 0}, 90},
        {{-100, 0}, -90}, {{0, -100}, 180}, {{0, 0}, 0},
    };
    const glm::vec2 down{300, 400};
    for (const Case& c : cases) {
        Pointer(InputEvent::Kind::PointerDown, down);
        Pointer(InputEvent::Kind::PointerMove, down + c.drag);
        glm::vec3 expected{std::sin(glm::radians(c.yaw)), 0, std::cos(glm::radians(c.yaw))};
        EXPECT_NEAR(glm::distance(Forward(), expected), 0.0f, 1e-4f) << c.drag.x << "," << c.drag.y;
        Pointer(InputEvent::Kind::PointerUp, down + c.drag);
    }
}

TEST_F(PlayerControllerTest, OnlyAHeldPointerTurns) {
    Frame();
    glm::vec3 placed = Forward();
    Pointer(InputEvent::Kind::PointerMove, {500, 500});
    EXPECT_NEAR(glm::distance(Forward(), placed), 0.0f, 1e-5f);
    Pointer(InputEvent::Kind::PointerDown, {100, 100});
    Pointer(InputEvent::Kind::PointerMove, {200, 100});
    Pointer(InputEvent::Kind::PointerUp, {200, 100});
    // Were the pointer still held, the drag from (100, 100) would be (0, 200) and face +z, not +x.
    Pointer(InputEvent::Kind::PointerMove, {100, 300});
    EXPECT_NEAR(glm::distance(Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f)
        << "released: the last facing stays";
    Pointer(InputEvent::Kind::PointerDown, {100, 300});
    Pointer(InputEvent::Kind::PointerMove, {100, 200});
    EXPECT_NEAR(glm::distance(Forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-4f)
        << "measured from the new touch-down";
}

} // namespace
