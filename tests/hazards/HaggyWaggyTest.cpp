/*
 * Sends bodies on different layers into a monster's trigger volume and checks when it pops up,
 * squashes and gives a haptic pulse. Pulses are counted by listening to the log, and the pop is
 * read from the animator's state and the body's scale. The fixture's constructor adds the listener
 * and its destructor removes it, so it spans engine start and every frame of a test.
 */
#include "hazards/HaggyWaggy.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A monster's trigger volume, with its body's animator waiting in "Down".
class HaggyWaggyTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("animations/controllers/monster.json",
                       R"({"states": [{"name": "Down"}, {"name": "Up"}]})");
        content_.Write("scenes/main.json", R"({"nodes": [
          {"id": "monster", "components": [
            {"type": "BoxCollider", "fields": {"size": [3, 3, 3], "isTrigger": true}},
            {"type": "HaggyWaggy", "fields": {"haggyAnimator": {"ref": "body"}}}],
           "children": [{"id": "body", "components": [{"type": "Animator", "fields": {"controller": "animations/controllers/monster"}}]}]}
        ]})");
        StartEngine();
        monster = World::FindObjectOfType<HaggyWaggy>();
        body = monster->haggyAnimator.Get();
        // Cleared last, so that nothing logged while the scene starts is counted.
        pulses = 0;
    }
    HaggyWaggyTest() {
        // The listener holds this, so it must be removed before the fixture goes away. Only the
        // exact text adds one, as the comparison yields 0 or 1.
        listener =
            Log::AddListener([this](const LogEntry& e) { pulses += e.text == "Haptics: medium impact"; });
    }
    ~HaggyWaggyTest() override { Log::RemoveListener(listener); }

    // A kinematic body on a layer runs into the volume and out again.
    void RunThrough(const char* layer) {
        Node* n = World::CreateNode("Runner");
        n->SetLayer(LayerTable::NameToLayer(layer));
        // Moved off before any step runs, because a new node stands at the origin, inside the
        // volume. At 10 units it is well clear of a box that reaches 1.5 from its center.
        n->GetTransform().SetPosition({0, 0, 10});
        n->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        n->AddComponent<Rigidbody>()->isKinematic = true;
        Simulate(0.1f);
        n->GetTransform().SetPosition({0, 0, 0});
        Simulate(0.05f);
        n->GetTransform().SetPosition({0, 0, 10});
        Simulate(0.1f);
    }
    float ScaleY() { return body->GetTransform().LocalScale().y; }

    HaggyWaggy* monster = nullptr;
    Animator* body = nullptr;
    int pulses = 0;
    int listener = 0;
};

TEST_F(HaggyWaggyTest, TheChildsFirstEntryPopsTheMonsterUpWithASquashAndAPulse) {
    RunThrough("Default");
    RunThrough("Star");
    EXPECT_FALSE(monster->Popped());
    EXPECT_EQ(body->CurrentState(), "Down");
    EXPECT_EQ(pulses, 0);

    // Left at the origin, so this body is inside the volume from its first step and stays there.
    Node* n = World::CreateNode("Child");
    n->SetLayer(LayerTable::NameToLayer("Bot"));
    n->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    n->AddComponent<Rigidbody>()->isKinematic = true;
    Simulate(0.03f);
    EXPECT_TRUE(monster->Popped());
    EXPECT_EQ(pulses, 1);
    // The change to Up may still be blending this soon, when Up is only the next state.
    EXPECT_TRUE(body->NextState() == "Up" || body->CurrentState() == "Up");
    EXPECT_LT(ScaleY(), 0.8f);
    // Long enough for the squash to spring back to full scale and the blend to finish.
    Simulate(0.4f);
    EXPECT_NEAR(ScaleY(), 1, 1e-4);
    EXPECT_EQ(body->CurrentState(), "Up");
}

TEST_F(HaggyWaggyTest, ASecondEntryChangesNothing) {
    RunThrough("Bot");
    Simulate(0.5f);
    // Down and a scale of 2 are values a second pop would overwrite, so any reaction would show.
    body->Play("Down");
    body->GetTransform().SetLocalScale({2, 2, 2});
    RunThrough("Bot");
    // This one pulse is from the first entry.
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(body->CurrentState(), "Down");
    EXPECT_EQ(ScaleY(), 2);
}

TEST_F(HaggyWaggyTest, WithoutAnAnimatorEveryEntryIsIgnored) {
    // Cleared after the engine has started, so the entry itself has to cope with the null
    // animator. Popped must stay false as well, not just the pulse be left out.
    monster->haggyAnimator = nullptr;
    RunThrough("Bot");
    EXPECT_FALSE(monster->Popped());
    EXPECT_EQ(pulses, 0);
}

} // namespace
