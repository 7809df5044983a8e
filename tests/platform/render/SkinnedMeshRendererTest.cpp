/*
 * Checks which node each part of a skinned mesh is placed at, and that this keeps up with changes
 * to the bones and the mesh. SetUp writes two meshes and a template, starts the engine, then
 * clones the template at (5, 0, 0). A part falls back to the renderer's own node when it names no
 * bone, when the bone can't be found and when the bone is destroyed.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class SkinnedMeshRendererTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("meshes/kid.json", R"({"parts": [
            {"name": "body", "primitive": "box"},
            {"name": "head", "primitive": "sphere", "bone": "Head"},
            {"name": "hand", "primitive": "sphere", "bone": "Missing"}]})");
        content_.Write("meshes/kid2.json",
                       R"({"parts": [{"name": "body", "primitive": "box", "bone": "Hips"}]})");
        content_.Write("templates/kid.json", R"({"nodes": [{"id": "kid",
            "components": [{"type": "SkinnedMeshRenderer",
                            "fields": {"sharedMesh": "meshes/kid", "rootBone": {"ref": "rig"}, "tint": [1, 1, 1, 0.5]}}],
            "children": [{"id": "rig", "children": [{"id": "Hips", "children": [{"id": "Head", "position": [0, 1, 0]}]}]}]}]})");
        StartEngine();
        // The callback captures this, so TearDown has to remove it before the fixture is freed.
        listener = Log::AddListener([this](const LogEntry& e) {
            if (e.level == LogLevel::Warning)
                warnings.push_back(e.text);
        });
        LoadErrors errors;
        auto kid = GetEngine().Content().Load<NodeTemplate>("templates/kid", errors);
        ASSERT_TRUE(kid) << errors.front().ToString();
        root = World::Instantiate(*kid, {5, 0, 0}, glm::quat(1, 0, 0, 0));
        renderer = root->GetComponent<SkinnedMeshRenderer>();
    }
    void TearDown() override { Log::RemoveListener(listener); }

    int listener = 0;
    std::vector<std::string> warnings;
    Node* root = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshRendererTest, PartsFollowTheirBonesInTheClone) {
    ASSERT_TRUE(renderer);
    Node* head = root->Find("rig/Hips/Head");
    EXPECT_EQ(&renderer->PartNode(0), root);
    EXPECT_EQ(&renderer->PartNode(1), head);
    EXPECT_EQ(renderer->Color(), glm::vec4(1, 1, 1, 0.5f));
    // A bone that is not there: the part stays on the renderer's node, and says so once.
    EXPECT_EQ(&renderer->PartNode(2), root);
    renderer->PartNode(2);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no bone \"Missing\""), std::string::npos);

    head->GetTransform().SetLocalPosition({0, 2, 0});
    // Column 3 of the matrix is the translation: the root's x of 5 plus the head's new local y of
    // 2.
    EXPECT_EQ(glm::vec3(renderer->PartMatrix(1)[3]), glm::vec3(5, 2, 0));

    // No frame runs before the check: the part leaves its bone as soon as Destroy is called.
    World::Destroy(*head);
    EXPECT_EQ(&renderer->PartNode(1), root);
}

TEST_F(SkinnedMeshRendererTest, SwappingTheMeshBindsTheNewOne) {
    LoadErrors errors;
    // Asks once with the first mesh in place, so that the swap has an earlier answer to replace.
    renderer->PartNode(0);
    renderer->sharedMesh = GetEngine().Content().Load<Mesh>("meshes/kid2", errors);
    ASSERT_TRUE(renderer->sharedMesh);
    EXPECT_EQ(&renderer->PartNode(0), root->Find("rig/Hips"));
    renderer->sharedMesh = nullptr;
    EXPECT_EQ(&renderer->PartNode(0), root);
}

} // namespace
