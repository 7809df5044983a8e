/*
 * Feeds each kind of data reader a text with a member it does not know and checks the whole error
 * line. A case names the kind of asset, the path and the text; Load writes the file, clears the
 * library's cache, loads it as that kind and returns the errors for the test to search. The
 * template leaf is written before the engine starts and serves the case about overrides.
 */
#include "platform/data/ObjectReader.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/NodeTemplate.h"
#include "platform/render/Mesh.h"
#include "platform/scene/SceneLoader.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

// Chooses the load call, since the type to load is a template argument and cannot come from a
// table at run time.
enum class Asset { Template, Mesh, Clip, Controller, BuildList };

class UnknownMemberTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        // The child's id c is what the override case addresses through its overrides.
        content_.Write("templates/leaf.json", R"({"nodes": [{"id": "top", "children": [{"id": "c"}]}]})");
        StartEngine();
    }
    // Writes text as the file of path, loads it and returns what was reported. The load itself
    // must fail too: an unknown member is an error, not a warning.
    LoadErrors Load(Asset asset, const std::string& path, const std::string& text) {
        content_.Write(ContentLibrary::FileName(path), text);
        ContentLibrary& content = GetEngine().Content();
        // Several cases share a path such as templates/u, so without this a later case could be
        // given what the library kept from an earlier one.
        content.ClearCache();
        LoadErrors errors;
        bool loaded = false;
        switch (asset) {
        case Asset::Template:
            loaded = bool(content.Load<NodeTemplate>(path, errors));
            break;
        case Asset::Mesh:
            loaded = bool(content.Load<Mesh>(path, errors));
            break;
        case Asset::Clip:
            loaded = bool(content.Load<AnimationClip>(path, errors));
            break;
        case Asset::Controller:
            loaded = bool(content.Load<AnimatorController>(path, errors));
            break;
        case Asset::BuildList:
            // ReadBuildList is given no path, so a case of this kind must itself name project, the
            // file its error is expected in.
            loaded = SceneLoader().ReadBuildList(content, errors);
            break;
        }
        EXPECT_FALSE(loaded) << text;
        return errors;
    }
};

// Every reader of data files reports an unknown member the same way: the file
// with its extension, the member's JSON pointer, its name and the members allowed there.
TEST_F(UnknownMemberTest, EveryReaderSaysItOneWay) {
    // The expected text is the full line, with the allowed members in order. The list depends on
    // the place: a node may have id and children, an override of one may not. In a JSON pointer a
    // slash inside a name is written ~1, so the member a/b appears as /a~1b and not as b inside a.
    const struct Case {
        const char* reader;
        Asset asset;
        const char* path;
        const char* text;
        const char* expected;
    } cases[] = {
        {"template", Asset::Template, "templates/u", R"({"nodes": [{}], "bogus": 1})",
         R"(templates/u.json:/bogus: unknown member "bogus"; expected one of "nodes")"},
        {"node", Asset::Template, "templates/u", R"({"nodes": [{"bogus": 1}]})",
         R"(templates/u.json:/nodes/0/bogus: unknown member "bogus"; expected one of "id", "name", "tag", "layer", )"
         R"("active", "position", "rotation", "scale", "components", "children", "instance", "overrides")"},
        {"component", Asset::Template, "templates/u",
         R"({"nodes": [{"components": [{"type": "NodeActivator", "bogus": 1}]}]})",
         R"(templates/u.json:/nodes/0/components/0/bogus: unknown member "bogus"; expected one of "type", "id", )"
         R"("enabled", "fields")"},
        {"override, which may not change the structure", Asset::Template, "templates/u",
         R"({"nodes": [{"instance": "templates/leaf", "id": "i", "overrides": {"c": {"children": []}}}]})",
         R"(templates/u.json:/nodes/0/overrides/c/children: unknown member "children"; expected one of "name", )"
         R"("tag", "layer", "active", "position", "rotation", "scale", "components")"},
        {"binding", Asset::Template, "templates/u", R"({"nodes": [{"id": "root", "components": [
             {"type": "NodeActivator"}, {"type": "Button", "fields": {"onClick": [
                 {"target": {"ref": "root"}, "operation": "SetActive", "bogus": 1}]}}]}]})",
         R"(templates/u.json:/nodes/0/components/1/fields/onClick/0/bogus: unknown member "bogus"; expected one )"
         R"(of "target", "operation", "argument")"},
        {"model", Asset::Mesh, "meshes/u", R"({"parts": [{"primitive": "box"}], "bogus": 1})",
         R"(meshes/u.json:/bogus: unknown member "bogus"; expected one of "parts")"},
        {"shape", Asset::Mesh, "meshes/u", R"({"primitive": "box", "bogus": 1})",
         R"(meshes/u.json:/bogus: unknown member "bogus"; expected one of "primitive", "color", "offset", )"
         R"("rotation", "scale", "name", "size")"},
        {"clip", Asset::Clip, "animations/u", R"({"length": 1, "a/b": 1})",
         R"(animations/u.json:/a~1b: unknown member "a/b"; expected one of "length", "loop", "tracks", "events")"},
        {"curve", Asset::Clip, "animations/u",
         R"({"length": 1, "tracks": [{"property": "scale.x", "curve": {"keys": [[0, 1]], "wrap": 1}}]})",
         R"(animations/u.json:/tracks/0/curve/wrap: unknown member "wrap"; expected one of "keys")"},
        {"burst", Asset::Template, "templates/u",
         R"({"nodes": [{"components": [{"type": "ParticleSystem", "fields": {"bursts": [{"time": 0, "count": 2, "cont": 3}]}}]}]})",
         R"(templates/u.json:/nodes/0/components/0/fields/bursts/0/cont: unknown member "cont"; expected one of )"
         R"("time", "count")"},
        {"build list", Asset::BuildList, "project", R"({"scenes": ["game"], "scene": "game"})",
         R"(project.json:/scene: unknown member "scene"; expected one of "scenes")"},
        {"controller", Asset::Controller, "animations/controllers/u",
         R"({"states": [{"name": "A", "bogus": 1}]})",
         R"(animations/controllers/u.json:/states/0/bogus: unknown member "bogus"; expected one of "name", )"
         R"("clip", "speed", "loop")"},
    };
    for (const Case& c : cases) {
        bool found = false;
        // The returned list lives until the loop ends. Other errors may stand beside the expected
        // one, but one of them must equal it in full.
        for (const LoadError& e : Load(c.asset, c.path, c.text))
            found = found || e.ToString() == c.expected;
        EXPECT_TRUE(found) << c.reader << ": " << c.expected;
    }
}

} // namespace
