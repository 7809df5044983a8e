/*
 * Tests that the two camera cues switch the figure's animator, with both ends built from one JSON
 * scene: the cue is called on the CameraController instance and the result is read from the
 * animator's current state.
 */
#include "hazards/Mummy.h"

#include "hand/CameraController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The camera rig's two cues reach the figure tagged "Mummy" through its registered operations.
class MummyTest : public testing_support::SceneFixture {};

TEST_F(MummyTest, TheCameraCuesPlayTheStartAndTheFinalStates) {
    content_.Write("animations/controllers/mummy.json",
                   R"({"states": [{"name": "Idle"}, {"name": "start_2"}, {"name": "final"}]})");
    content_.Write("scenes/main.json", R"({"nodes": [
      {"id": "rig", "components": [{"type": "CameraController", "fields": {"camera": {"ref": "cam"}}}], "children": [{"id": "cam"}]},
      {"id": "mummy", "tag": "Mummy", "components": [{"type": "Animator", "fields": {"controller": "animations/controllers/mummy"}},
                                                    {"type": "Mummy", "fields": {"anumator": {"ref": "mummy"}}}]}]})");
    StartEngine();
    Frame();
    Animator* figure = World::FindObjectOfType<Mummy>()->anumator.Get();
    // The first state in the list is the one the animator starts in.
    EXPECT_EQ(figure->CurrentState(), "Idle");
    CameraController::instance->SetStart();
    // No frame runs in between: the state changes within the call.
    EXPECT_EQ(figure->CurrentState(), "start_2");
    CameraController::instance->SetFinal();
    EXPECT_EQ(figure->CurrentState(), "final");
}

} // namespace
