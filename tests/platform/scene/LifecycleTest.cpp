/*
 * Checks when components get their notifications, when destroyed objects stop being reachable, and
 * how references are carried into a clone. Recorder appends its node's name and the notification
 * to the shared journal; Take returns what has gathered and empties it, so a check sees only what
 * came since the last one. SetUp clears the journal because it outlives a single test. Destruction
 * has two stages: handles read absent from Destroy on, while OnDisable, OnDestroy and the freeing
 * of memory wait for the next frame to run.
 */
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string> journal;

// Writes every notification it gets into the journal, tagged with its node's name.
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Ping() { Note("Ping"); }

private:
    void Note(const char* what) { journal.push_back(GetNode().Name() + "." + what); }
};

// Holds references for the cloning cases.
class Linker : public Component {
public:
    Handle<Node> self;
    Handle<Recorder> other;
    Handle<Node> outside;
};

} // namespace

SR_REFLECT(Recorder) {
    t.Operation("Ping", &Recorder::Ping);
}
SR_REFLECT(Linker) {
    t.Field("self", &Linker::self).Field("other", &Linker::other).Field("outside", &Linker::outside);
}

namespace {

class LifecycleTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("templates/pair.json", R"({"nodes": [{"id": "parent",
            "components": [{"type": "Recorder"}],
            "children": [{"id": "child", "components": [{"type": "Recorder"}]}]}]})");
        StartEngine();
        journal.clear();
    }
    // Callers may dereference the result directly in a call: the temporary pointer holds the
    // template until that call returns.
    std::shared_ptr<const NodeTemplate> Pair() {
        LoadErrors errors;
        auto t = GetEngine().Content().Load<NodeTemplate>("templates/pair", errors);
        EXPECT_TRUE(errors.empty());
        return t;
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Journal = std::vector<std::string>;

// Awake and OnEnable come as a pair for each node, parent first, while in a frame each phase
// passes over both nodes before the next begins. The destroy step expects nothing, and the frame
// after it gives the nodes no Update before they go.
TEST_F(LifecycleTest, NotificationOrderAcrossALifetime) {
    struct Case {
        const char* step;
        std::function<void(LifecycleTest&, Node*&)> act;
        Journal expected;
    };
    // The clone step sets this through the reference it is given and later steps act on the same
    // node, so the cases form one sequence and can't be reordered.
    Node* root = nullptr;
    std::vector<Case> cases = {
        {"clone",
         [](LifecycleTest& t, Node*& r) { r = World::Instantiate(*t.Pair()); },
         {"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}},
        // A frame of 0.02 s holds exactly one physics step.
        {"first frame",
         [](LifecycleTest& t, Node*&) { t.Frame(0.02f); },
         {"parent.Start", "child.Start", "parent.FixedUpdate", "child.FixedUpdate", "parent.Update",
          "child.Update", "parent.LateUpdate", "child.LateUpdate"}},
        {"deactivate",
         [](LifecycleTest&, Node*& r) { r->SetActive(false); },
         {"parent.OnDisable", "child.OnDisable"}},
        {"inactive frame", [](LifecycleTest& t, Node*&) { t.Frame(0.02f); }, {}},
        {"activate",
         [](LifecycleTest&, Node*& r) { r->SetActive(true); },
         {"parent.OnEnable", "child.OnEnable"}},
        {"destroy", [](LifecycleTest&, Node*& r) { World::Destroy(*r); }, {}},
        {"frame end frees",
         [](LifecycleTest& t, Node*&) { t.Frame(0.001f); },
         {"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}},
    };
    for (const Case& c : cases) {
        c.act(*this, root);
        EXPECT_EQ(Take(), c.expected) << "step: " << c.step;
    }
}

TEST_F(LifecycleTest, InactiveTemplateNodesWakeOnFirstActivation) {
    Node* root = World::Instantiate(*Pair());
    // Drops the clone's own Awake and OnEnable, so that the next checks see only the late node.
    Take();
    Node* late = World::CreateNode("late");
    // Must come before AddComponent, which on an active node would wake the component at once.
    late->SetActive(false);
    late->AddComponent<Recorder>();
    EXPECT_EQ(Take(), Journal{});
    late->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"late.Awake", "late.OnEnable"}));
    Frame(0.001f);
    // A frame of 0.001 s is too short for a physics step, so no FixedUpdate appears. All three
    // Starts run before the first Update.
    EXPECT_EQ(Take(), (Journal{"parent.Start", "child.Start", "late.Start", "parent.Update", "child.Update",
                               "late.Update", "parent.LateUpdate", "child.LateUpdate", "late.LateUpdate"}));
    (void)root;
}

TEST_F(LifecycleTest, DisabledComponentSkipsFramesButWakes) {
    Node* n = World::CreateNode("n");
    auto* r = n->AddComponent<Recorder>();
    // The node is active, so the component has already had Awake and OnEnable; disabling it only
    // adds OnDisable.
    r->SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"n.Awake", "n.OnEnable", "n.OnDisable"}));
    Frame(0.001f);
    EXPECT_EQ(Take(), Journal{});
    r->SetEnabled(true);
    Frame(0.001f);
    // Start was held back while the component was disabled and comes in its first enabled frame.
    // Awake is not repeated, but OnEnable is.
    EXPECT_EQ(Take(), (Journal{"n.OnEnable", "n.Start", "n.Update", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesReadAbsentFromDestroyOnAndMemoryGoesAtFrameEnd) {
    Node* root = World::Instantiate(*Pair());
    Handle<Node> parent = root;
    Handle<Node> child = root->Child(0);
    Handle<Recorder> recorder = root->GetComponent<Recorder>();
    ASSERT_TRUE(parent && child && recorder);
    World::Destroy(*root);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(World::FindObjectsOfType<Recorder>().size(), 0u);
    EXPECT_EQ(root->Name(), "parent"); // still in memory for the rest of the frame
    Frame();
    // The handles read absent even before the frame, so the registry is asked by id to show that
    // the object itself is gone.
    EXPECT_EQ(ObjectRegistry::Resolve(parent.Id()), nullptr);
    EXPECT_TRUE(Tree().Roots().empty());
}

TEST_F(LifecycleTest, CloningRemapsInnerReferencesAndKeepsOuterOnes) {
    // Both references name nodes, although other is a Handle<Recorder>: it resolves to the
    // component on node b.
    content_.Write("templates/linked.json", R"({"nodes": [{"id": "a", "components": [
        {"type": "Linker", "fields": {"self": {"ref": "a"}, "other": {"ref": "b"}}}],
        "children": [{"id": "b", "components": [{"type": "Recorder"}]}]}]})");
    LoadErrors errors;
    auto tmpl = GetEngine().Content().Load<NodeTemplate>("templates/linked", errors);
    ASSERT_TRUE(tmpl) << (errors.empty() ? "" : errors.front().ToString());
    Node* first = World::Instantiate(*tmpl);
    Node* outside = World::CreateNode("outside");
    // Set on the live clone, not in the template. The node lies outside the tree under first, so
    // cloning first must leave this reference as it is.
    first->GetComponent<Linker>()->outside = outside;

    Node* second = World::Instantiate(*first);
    auto* linker = second->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->self.Get(), second);
    // A plain copy of the handle would still point at the recorder under first.
    EXPECT_EQ(linker->other.Get(), second->Child(0)->GetComponent<Recorder>());
    EXPECT_EQ(linker->outside.Get(), outside);
    // The template itself is untouched by its clones.
    EXPECT_EQ(tmpl->Root().GetComponent<Linker>()->self.Get(), &tmpl->Root());
}

} // namespace
