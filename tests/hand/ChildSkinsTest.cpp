/*
 * Boots the real game and checks its skins as data and in play. The first test puts each skin mesh
 * on the level child's renderer and compares part names, bones and colours. The second compares
 * the skin window's figure with the child template bone by bone. The third damages a copy of the
 * content, then runs the validator over it and boots the game from it, so one fault is seen from
 * both sides.
 */
#include "flow/FlowFixture.h"
#include "flow/PublicParams.h"
#include "hand/Child.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/ContentValidator.h"
#include "platform/data/NodeTemplate.h"
#include "platform/engine/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshVertex.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "ui/SkinProgress.h"
#include "ui/UiScript.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace platform;

namespace {

class ChildSkinsTest : public testing_support::FlowFixture {};

// Every skin of the price list dresses the child's own bones, in the level as on the skin window's stage,
// and no two skins share both their colours and their shape.
TEST_F(ChildSkinsTest, EverySkinDressesTheChildsBonesAndLooksItsOwn) {
    Boot();
    PublicParams& params = *PublicParams::instance;
    // Skins, prices and pictures are parallel lists: one index means the same skin in all three,
    // so their lengths must agree.
    ASSERT_EQ(params.skinMeshes.size(), params.itemByeList.size());
    ASSERT_EQ(params.itemImage.size(), params.itemByeList.size());
    SkinnedMeshRenderer& child = *World::FindObjectOfType<Child>()->meshRenderer;
    std::set<std::vector<std::string>> shapes;
    std::set<std::set<std::tuple<int, int, int>>> palettes;
    for (size_t i = 0; i < params.skinMeshes.size(); ++i) {
        SCOPED_TRACE("skin " + std::to_string(i));
        const auto& mesh = params.skinMeshes[i].Get();
        ASSERT_TRUE(mesh);
        // The mesh has to be on the renderer before PartNode is asked, because the loop below
        // checks which scene node the renderer picks for each part of this mesh.
        child.sharedMesh = mesh;
        std::vector<std::string> names;
        for (size_t p = 0; p < mesh->Parts().size(); ++p) {
            const MeshPart& part = mesh->Parts()[p];
            names.push_back(part.name);
            ASSERT_FALSE(part.bone.empty()) << part.name;
            EXPECT_EQ(child.PartNode(p).Name(), part.bone) << part.name << " rides on its bone";
        }
        std::set<std::tuple<int, int, int>> colours;
        // Colours are cut to steps of 1/20 so that tiny differences do not count as a new palette:
        // 0.51 and 0.54 both give 10, while 0.57 gives 11. Being a set, a palette ignores how many
        // vertices use a colour.
        for (const MeshVertex& v : mesh->Vertices())
            colours.insert({int(v.color.r * 20), int(v.color.g * 20), int(v.color.b * 20)});
        shapes.insert(names);
        palettes.insert(colours);
    }
    // Equal entries collapse in a set, so two skins with the same part names in the same order
    // make this count fall short, even if their colours differ. The palette check is just as
    // independent.
    EXPECT_EQ(shapes.size(), params.skinMeshes.size()) << "each skin has parts of its own";
    EXPECT_EQ(palettes.size(), params.skinMeshes.size()) << "each skin has colours of its own";
}

// The skin window's figure stands on the bones of the level's child at rest, so a skin looks alike on both.
TEST_F(ChildSkinsTest, TheSkinWindowsFigureHasTheChildsSkeleton) {
    Boot();
    LoadErrors errors;
    // The template is loaded afresh instead of using the child in the level, whose bones the
    // ragdoll may already have moved from their rest pose.
    auto child = GetEngine().Content().Load<NodeTemplate>("templates/props/child", errors);
    ASSERT_TRUE(child);
    // Searches depth first and returns the first node with the name, the root included. It is a
    // std::function because the lambda calls itself.
    std::function<const Node*(const Node&, const std::string&)> find = [&](const Node& n,
                                                                           const std::string& name) {
        if (n.Name() == name)
            return &n;
        for (const auto& c : n.Children())
            if (const Node* found = find(*c, name))
                return found;
        // The cast keeps the lambda's deduced return type the same in every return; a plain
        // nullptr would not compile here.
        return static_cast<const Node*>(nullptr);
    };
    Ui().ShowSkinPopup();
    SkinnedMeshRenderer& figure = *Ui().SkinPopup->GetComponent<SkinProgress>()->s1;
    const Mesh& mesh = *figure.sharedMesh;
    for (size_t p = 0; p < mesh.Parts().size(); ++p) {
        const std::string& bone = mesh.Parts()[p].bone;
        SCOPED_TRACE(bone);
        Node& shown = figure.PartNode(p);
        ASSERT_EQ(shown.Name(), bone);
        const Node* own = find(child->Root(), bone);
        ASSERT_NE(own, nullptr);
        // Local values are compared, so it does not matter where the two figures stand or how
        // their roots are turned.
        EXPECT_EQ(shown.GetTransform().LocalPosition(), own->GetTransform().LocalPosition());
        EXPECT_EQ(shown.GetTransform().LocalEulerAngles(), own->GetTransform().LocalEulerAngles());
    }
}

// Skins are read when first shown: a broken skin file does not wait for a player to find it, as validate
// reports it where the start-up scene names it, and in play the child keeps the skin it wears and the log
// says which entry failed.
TEST_F(ChildSkinsTest, ABrokenSkinIsFoundByValidateAndKeepsTheWornSkinInPlay) {
    testing_support::TempContent broken;
    std::filesystem::copy(SR_CONTENT_DIR, broken.Root(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    // The mesh breaks at index 1 and the picture at index 2, so each report can be traced to its
    // own list.
    broken.Write("meshes/skins/skin_01.json", "{");
    broken.Write("ui/skins/skin_02.png", "not a picture");
    const std::string params = "/nodes/0/components/0/fields/";
    std::set<std::string> found;
    // Keys are file, colon, pointer. A fault in the file as a whole has an empty pointer, so its
    // key ends in the colon, and each broken file is expected twice: where it is named and in
    // itself.
    for (const LoadError& e : ContentValidator::ValidateAll(broken.Root()))
        found.insert(e.file + ":" + e.pointer);
    EXPECT_TRUE(found.contains("scenes/loading.json:" + params + "skinMeshes/1"));
    EXPECT_TRUE(found.contains("scenes/loading.json:" + params + "itemImage/2"));
    EXPECT_TRUE(found.contains("meshes/skins/skin_01.json:"));
    EXPECT_TRUE(found.contains("ui/skins/skin_02.png:"));

    std::vector<std::string> logged;
    // The listener writes to a local vector by reference, so it must be removed before that vector
    // goes away.
    int listener = Log::AddListener([&](const LogEntry& e) {
        if (e.level == LogLevel::Error)
            logged.push_back(e.text);
    });
    contentDir = broken.Root();
    // Item 1 selects the skin whose mesh file was broken above.
    WriteSave(R"({"item": 1})");
    Boot();
    Log::RemoveListener(listener);
    Child* child = World::FindObjectOfType<Child>();
    ASSERT_TRUE(child && child->meshRenderer) << "the game starts";
    const std::shared_ptr<const Mesh>& worn = child->meshRenderer->sharedMesh;
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->AssetPath(), "meshes/skins/skin_00") << "the template's skin stays on";
    const std::string report = "scenes/loading.json:" + params + "skinMeshes/1: cannot load a mesh";
    // Only the start of the line is matched, so the log may add details after it.
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
        return line.starts_with(report);
    })) << (logged.empty() ? "nothing logged" : logged[0]);
}

} // namespace
