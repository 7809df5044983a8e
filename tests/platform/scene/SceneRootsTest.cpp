#include "platform/data/TypeBuilder.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Points at a node of another root of its scene.
class RootLinker : public Component {
public:
    Handle<Node> other;
    // What Awake found of the scene: every root is in the tree by then.
    size_t linkersSeenInAwake = 0;
    void Awake() override { linkersSeenInAwake = Tree().size(); }

private:
    std::vector<RootLinker*> Tree() const { return GetNode().Tree()->FindObjectsOfType<RootLinker>(); }
};

} // namespace

SR_REFLECT(RootLinker) {
    t.Field("other", &RootLinker::other);
}

namespace {

class SceneRootsTest : public testing_support::SceneFixture {};

// References between the roots of a scene point at the loaded nodes, not at the file's copies.
TEST_F(SceneRootsTest, ReferencesAcrossRootsReachTheLoadedNodes) {
    content_.Write("scenes/main.json", R"({"nodes": [
        {"name": "a", "components": [{"type": "RootLinker", "fields": {"other": {"ref": "b"}}}]},
        {"id": "b", "name": "b", "children": [{"id": "c", "name": "c"}]},
        {"name": "d", "components": [{"type": "RootLinker", "fields": {"other": {"ref": "c"}}}]}]})");
    StartEngine();
    const auto& roots = Tree().Roots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->GetComponent<RootLinker>()->other.Get(), roots[1].get());
    EXPECT_EQ(roots[2]->GetComponent<RootLinker>()->other.Get(), roots[1]->Child(0));
    EXPECT_EQ(roots[0]->GetComponent<RootLinker>()->linkersSeenInAwake, 2u);
}

} // namespace
