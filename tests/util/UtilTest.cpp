/*
 * Checks the Util singleton, its delayed calls and its copying of poses between two node trees. A
 * delayed call belongs to an owner component and is dropped when that owner is destroyed or put to
 * sleep. The singleton lives in a static pointer outside the engine, so it has to be cleared
 * whenever an engine ends, between tests as well as between the rounds of one test.
 */
#include "util/Util.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class Owner : public Component {};

} // namespace

SR_REFLECT(Owner) {}

namespace {

class UtilTest : public testing_support::SceneFixture {
public:
    // Writes the content but does not start the engine, so a test can still add its own main
    // scene.
    void SetUp() override {
        content_.Write("project.json", R"({"scenes": ["main", "other"]})");
        content_.Write("scenes/other.json", R"({"nodes": [{"id": "x"}]})");
    }
    // Without this the next test would find a pointer to a Util that went with the old engine.
    void TearDown() override { Util::SetInstance(nullptr); }
    size_t UtilNodes() { return World::FindObjectsOfType<Util>().size(); }
};

TEST_F(UtilTest, DelayedCallRunsOnceAfterItsTime) {
    StartEngine();
    Owner* owner = World::CreateNode("owner")->AddComponent<Owner>();
    int calls = 0;
    Util::DelayCall(owner, 0.5f, [&] { ++calls; });
    // Still waiting at 0.45 s, done at 0.51 s; the further second shows that the call does not
    // repeat.
    Simulate(0.45f);
    EXPECT_EQ(calls, 0);
    Simulate(0.06f);
    EXPECT_EQ(calls, 1);
    Simulate(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilTest, OwnerGoneOrAsleepDropsTheCall) {
    struct Case {
        const char* name;
        std::function<void(Owner&)> spoil;
    };
    std::vector<Case> cases = {
        {"destroyed", [](Owner& o) { World::Destroy(o.GetNode()); }},
        {"deactivated", [](Owner& o) { o.GetNode().SetActive(false); }},
        {"component destroyed", [](Owner& o) { World::Destroy(o); }},
    };
    StartEngine();
    for (const Case& c : cases) {
        Owner* owner = World::CreateNode("owner")->AddComponent<Owner>();
        bool ran = false;
        Util::DelayCall(owner, 0.5f, [&] { ran = true; });
        Simulate(0.2f);
        // The owner is spoiled at 0.2 s, while the call due at 0.5 s is still waiting.
        c.spoil(*owner);
        // The owner may be used again in this case alone, as the others destroy it. The
        // std::string makes this compare text and not pointers.
        if (c.name == std::string("deactivated"))
            owner->GetNode().SetActive(true); // coming back does not revive it
        Simulate(1.0f);
        EXPECT_FALSE(ran) << c.name;
    }
    Util::DelayCall(nullptr, 0.1f, [] { FAIL() << "no owner, no call"; });
    Simulate(0.2f);
}

TEST_F(UtilTest, SingletonIsMadeOnFirstUseAndSurvivesSceneLoads) {
    StartEngine();
    Owner* owner = World::CreateNode("owner")->AddComponent<Owner>();
    // This first use makes the singleton; the scene has none of its own.
    Util::DelayCall(owner, 0.1f, [] {});
    Util* first = Util::Instance();
    EXPECT_EQ(first->GetNode().Name(), "Util");
    World::LoadScene("other");
    Frame();
    EXPECT_EQ(Util::Instance(), first);
    EXPECT_EQ(UtilNodes(), 1u);
}

// A single Util placed in the scene is adopted and keeps its node's name. With two, an error is
// logged and a new one named "Util" takes their place.
TEST_F(UtilTest, AdoptsTheSceneUtilOrReplacesSeveral) {
    struct Case {
        int inScene;
        bool error;
    };
    for (Case c : {Case{1, false}, Case{2, true}}) {
        std::string nodes;
        for (int i = 0; i < c.inScene; ++i)
            nodes += std::string(i ? "," : "") + R"({"name": "placed", "components": [{"type": "Util"}]})";
        content_.Write("scenes/main.json", "{\"nodes\": [" + nodes + "]}");
        LogCapture log;
        StartEngine();
        Util* util = Util::Instance();
        EXPECT_EQ(util->GetNode().Name(), c.error ? "Util" : "placed");
        EXPECT_EQ(log.Contains(LogLevel::Error,
                               "Have more that one Util in scene. But this is Singleton! Check project."),
                  c.error);
        // The count is taken after a frame, when the replaced ones are gone.
        Frame();
        EXPECT_EQ(UtilNodes(), 1u) << c.inScene;
        // Pointer and engine are both dropped, so that the next round starts with its own scene
        // and looks for the Util afresh.
        Util::SetInstance(nullptr);
        engine_.reset();
    }
}

TEST_F(UtilTest, ConfigureRagdollPositionCopiesPosesByName) {
    StartEngine();
    Node* rag = World::CreateNode("rag");
    Node* ragArm = rag->AddChild(std::make_unique<Node>("arm"));
    Node* src = World::CreateNode("src");
    Node* srcArm = src->AddChild(std::make_unique<Node>("arm"));
    // Has no namesake under src, so its pose must stay as it is.
    Node* lone = rag->AddChild(std::make_unique<Node>("lone"));
    srcArm->GetTransform().SetPosition({1, 2, 3});
    srcArm->GetTransform().SetEulerAngles({0, 90, 0});
    lone->GetTransform().SetPosition({7, 7, 7});
    Util::ConfigureRagdollPosition(*rag, *src);
    EXPECT_NEAR(glm::distance(ragArm->GetTransform().Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(ragArm->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(lone->GetTransform().Position(), glm::vec3(7, 7, 7));
}

} // namespace
