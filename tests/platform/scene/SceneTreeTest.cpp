/*
 * Runs the scene tree inside a started engine, built on small JSON scenes that SetUp writes to a
 * content folder. Starting the engine loads the first scene; each test then changes the tree
 * through World or Tree() and looks at the nodes that result. Scene loads asked for take effect in
 * Frame(), so the tests call it before checking them. Marker components write their lifecycle
 * calls to one shared list, which lets a test compare the order of calls across nodes.
 */
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Shared by all Markers of the process, so SetUp has to empty it for each test.
std::vector<std::string> events;

class Marker : public Component {
public:
    void Awake() override { events.push_back(GetNode().Name() + ".Awake"); }
    void OnDestroy() override { events.push_back(GetNode().Name() + ".OnDestroy"); }
};

} // namespace

// Stands outside the unnamed namespace, which is closed above and opened again below. The scene
// files name this type in their "type" keys.
SR_REFLECT(Marker) {}

namespace {

class SceneTreeTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("project.json", R"({"scenes": ["first", "second"]})");
        // "hidden" is the one inactive node: it tells apart lookups that see active nodes from
        // those that see all.
        content_.Write("scenes/first.json", R"({"nodes": [
            {"id": "keeper", "components": [{"type": "Marker"}]},
            {"id": "a", "tag": "Mummy", "components": [{"type": "Marker"}],
             "children": [{"id": "hidden", "active": false, "components": [{"type": "Marker"}]}]}]})");
        content_.Write("scenes/second.json",
                       R"({"nodes": [{"id": "b", "components": [{"type": "Marker"}]}]})");
        content_.Write("templates/star.json", R"({"nodes": [{"id": "star", "position": [0, 1, 0]}]})");
        // Cleared before the engine starts, because the Awake calls of the first scene arrive
        // during the start and the first test expects to find them.
        events.clear();
        StartEngine();
    }
};

TEST_F(SceneTreeTest, SingleModeLoadReplacesScenesButKeepsMarkedNodes) {
    // "hidden" carries a Marker too, but an inactive node gets no Awake.
    EXPECT_EQ(events, (std::vector<std::string>{"keeper.Awake", "a.Awake"}));
    events.clear();
    World::DontDestroyOnLoad(*Tree().FindRoot("keeper"));
    World::LoadScene("second");
    EXPECT_NE(Tree().FindRoot("a"), nullptr); // nothing changes before the frame ends
    Frame();
    // The old scene is torn down before the new one wakes. "keeper" has no entry because it was
    // marked to stay, and "hidden" has none because it was never awake.
    EXPECT_EQ(events, (std::vector<std::string>{"a.OnDestroy", "b.Awake"}));
    EXPECT_NE(Tree().FindRoot("keeper"), nullptr);
    EXPECT_EQ(World::ActiveSceneName(), "second");
    EXPECT_EQ(World::SceneCountInBuildSettings(), 2);
    // Index 0 is the place of "first" in the scenes list of project.json.
    World::LoadScene(0);
    Frame();
    EXPECT_EQ(World::ActiveSceneBuildIndex(), 0);
    EXPECT_NE(Tree().FindRoot("a"), nullptr);
}

TEST_F(SceneTreeTest, BrokenOrUnknownSceneLeavesTheLoadedOnesAlone) {
    // Replaced after the engine started: the scene is read when it is loaded, so the broken text
    // is what the load meets.
    content_.Write("scenes/second.json", R"({"nodes": [{"components": [{"type": "Missing"}]}]})");
    LogCapture log;
    World::LoadScene("second");
    Frame();
    // The run cannot go on as asked: it is told to end, with the scene it lacks.
    EXPECT_TRUE(GetEngine().QuitRequested());
    EXPECT_EQ(GetEngine().Scenes().FailedScene(), "second");
    // The build list has two entries, so neither the name "third" nor the index 7 is in it. Both
    // requests are made before one Frame() and each logs its own error.
    World::LoadScene("third");
    World::LoadScene(7);
    Frame();
    EXPECT_NE(Tree().FindRoot("a"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load scene 'second'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown component type \"Missing\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'third' is not in the build list"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No scene with build index 7"));
}

TEST_F(SceneTreeTest, LookupsSeeActiveNodesOrAll) {
    Node* a = Tree().FindRoot("a");
    EXPECT_EQ(World::FindWithTag("Mummy"), a);
    // Active are the Markers of "keeper" and "a"; passing true adds the one on "hidden".
    EXPECT_EQ(World::FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(World::FindObjectsOfType<Marker>(true).size(), 3u);
    // The search starts at the node itself, so "a" counts as 1 and "hidden" makes it 2.
    EXPECT_EQ(a->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(a->GetComponentsInChildren<Marker>(true).size(), 2u);
    a->SetActive(false);
    EXPECT_EQ(World::FindWithTag("Mummy"), nullptr);
    // Find by name still reaches an inactive child of an inactive node, unlike the tag lookup
    // above.
    EXPECT_EQ(a->Find("hidden"), a->Child(0));
}

// The list of a type, once asked for, follows components added, cloned, loaded and destroyed.
TEST_F(SceneTreeTest, ATypesListFollowsTheTree) {
    auto names = [this] {
        std::vector<std::string> out;
        for (Component* c : Tree().ComponentsOf<Marker>())
            out.push_back(c->GetNode().Name());
        return out;
    };
    // This first request comes before the changes below, so the later calls test a list that
    // already exists. Inactive nodes are in it.
    EXPECT_EQ(names(), (std::vector<std::string>{"keeper", "a", "hidden"}));
    World::CreateNode("late")->AddComponent<Marker>();
    // Cloning "a" copies its child as well, which adds two entries at the end of the list.
    Tree().Instantiate(*Tree().FindRoot("a"));
    EXPECT_EQ(names(), (std::vector<std::string>{"keeper", "a", "hidden", "late", "a", "hidden"}));
    Tree().Destroy(*Tree().FindRoot("keeper"));
    // Destroys the component alone, not the node "late"; the list has to drop it all the same.
    Tree().Destroy(*Tree().FindRoot("late")->GetComponent<Marker>());
    Frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "hidden", "a", "hidden"}));
    // Clear() empties the list at once, with no Frame() in between.
    Tree().Clear();
    EXPECT_TRUE(names().empty());
}

TEST_F(SceneTreeTest, ClonesArePlacedAsStoredOrWhereAsked) {
    LoadErrors errors;
    auto star = GetEngine().Content().Load<NodeTemplate>("templates/star", errors);
    ASSERT_TRUE(star);
    Node* parent = Tree().FindRoot("a");
    // Moved away from the origin so that local and world positions of the clones differ.
    parent->GetTransform().SetPosition({10, 0, 0});
    struct Case {
        Node* clone;
        glm::vec3 world;
        Node* parent;
    };
    glm::quat yaw = Transform::FromEuler({0, 90, 0});
    // Without a position the stored one is used as local: (0, 1, 0) under a parent at (10, 0, 0)
    // ends at (10, 1, 0). A position passed in is a world position even with a parent, so the
    // third clone is at (5, 5, 5) and not at (15, 5, 5).
    std::vector<Case> cases = {
        {World::Instantiate(*star), {0, 1, 0}, nullptr},
        {World::Instantiate(*star, {5, 5, 5}, yaw), {5, 5, 5}, nullptr},
        {World::Instantiate(*star, {5, 5, 5}, yaw, parent), {5, 5, 5}, parent},
        {World::Instantiate(*star, *parent), {10, 1, 0}, parent},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(glm::distance(c.clone->GetTransform().Position(), c.world), 0.0f, 1e-4f);
        EXPECT_EQ(c.clone->Parent(), c.parent);
    }
    EXPECT_NEAR(cases[2].clone->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(SceneTreeTest, ReparentingKeepsTheWorldPoseAndFollowsActivation) {
    Node* a = Tree().FindRoot("a");
    Node* loose = World::CreateNode("loose");
    loose->AddComponent<Marker>();
    loose->GetTransform().SetPosition({1, 2, 3});
    a->GetTransform().SetPosition({5, 0, 0});
    a->SetActive(false);
    // The world position stays, so under a parent at (5, 0, 0) the local one becomes (-4, 2, 3).
    loose->SetParent(a);
    EXPECT_NEAR(glm::distance(loose->GetTransform().Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_FALSE(loose->ActiveInHierarchy());
    EXPECT_FALSE(loose->GetComponent<Marker>()->IsActiveAndEnabled());
    // "loose" itself was never switched off, only its parent was, so leaving the parent is enough
    // to make it active again.
    loose->SetParent(nullptr);
    EXPECT_TRUE(loose->GetComponent<Marker>()->IsActiveAndEnabled());
}

} // namespace
