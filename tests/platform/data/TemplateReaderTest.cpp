/*
 * Tests the reading of node templates from text to a finished tree: fields of many kinds,
 * references, instances with overrides, and refusals. Sample is a component made for this,
 * registered by the macros below so that files can name it and its fields. All tests but the last
 * pass their text to Read, which writes it as templates/case and reads it back at once; the last
 * runs the validator over the whole folder.
 */
#include "platform/data/ContentValidator.h"
#include "platform/data/NodeTemplate.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/scene/LayerTable.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// SR_ENUM below repeats these values by number, so a new or moved entry has to be changed there as
// well.
enum class Mood { calm, angry };

// Every kind of field a data file can set.
class Sample : public Component {
public:
    // The defaults differ from the values the tests check for, count 3 against 7, 9 and 4, so a
    // field that was skipped cannot pass for one that was read.
    int count = 3;
    float speed = 1.5f;
    bool flag = false;
    std::string label = "none";
    glm::vec3 offset{0, 0, 0};
    Mood mood = Mood::calm;
    std::vector<int> prices;
    Handle<Node> target;
    Handle<Sample> peer;
    std::shared_ptr<const NodeTemplate> spawn;
};

} // namespace

SR_ENUM(Mood, {{"calm", 0}, {"angry", 1}});
SR_REFLECT(Sample) {
    // The strings are the member names accepted under fields; cnt, for example, is refused because
    // no entry has that name. A new member needs an entry here before a file can set it.
    t.Field("count", &Sample::count)
        .Field("speed", &Sample::speed)
        .Field("flag", &Sample::flag)
        .Field("label", &Sample::label)
        .Field("offset", &Sample::offset)
        .Field("mood", &Sample::mood)
        .Field("prices", &Sample::prices)
        .Field("target", &Sample::target)
        .Field("peer", &Sample::peer)
        .Field("spawn", &Sample::spawn);
}

namespace {

class TemplateReaderTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        // The root has the id leaf, its component the id s and the count 9, and the child the id
        // tip. The tests below refer to these ids and expect 9 where nothing overrides it.
        content_.Write("templates/leaf.json", R"({"nodes": [{"id": "leaf", "layer": "Star",
            "components": [{"type": "Sample", "id": "s", "fields": {"count": 9}}],
            "children": [{"id": "tip", "components": [{"type": "Sample"}]}]}]})");
        StartEngine();
    }
    // Each call replaces templates/case.json. The result is null when the file is refused, with
    // the reasons added to errors.
    std::shared_ptr<NodeTemplate> Read(const std::string& text, LoadErrors& errors) {
        content_.Write("templates/case.json", text);
        return NodeTemplate::ReadFile("templates/case", GetEngine().Content(), errors, true);
    }
};

TEST_F(TemplateReaderTest, ReadsEveryFieldKindAndForwardReferences) {
    LoadErrors errors;
    // The reference to kid stands in the text before the child it names. The same reference gives
    // the node for target and the Sample on that node for peer, as the field's type decides.
    auto t = Read(R"({"nodes": [{"id": "root", "name": "Root", "tag": "Mummy", "layer": 8, "active": true,
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
        "components": [{"type": "Sample", "fields": {
            "count": 7, "speed": 2.5, "flag": true, "label": "hi", "offset": [1, 0, -1], "mood": "angry",
            "prices": [0, 50, 100], "target": {"ref": "kid"}, "peer": {"ref": "kid"}, "spawn": "templates/leaf"}}],
        "children": [{"id": "kid", "components": [{"type": "Sample", "enabled": false}]}]}]})",
                  errors);
    ASSERT_TRUE(t) << errors.front().ToString();
    const Node& root = t->Root();
    const Sample* s = root.GetComponent<Sample>();
    EXPECT_EQ(root.Name(), "Root");
    EXPECT_EQ(root.Tag(), "Mummy");
    EXPECT_EQ(root.Layer(), LayerTable::NameToLayer("Danger"));
    // A single number for scale sets all three axes.
    EXPECT_EQ(root.GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_NEAR(root.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(s->count, 7);
    EXPECT_EQ(s->speed, 2.5f);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->label, "hi");
    EXPECT_EQ(s->mood, Mood::angry);
    EXPECT_EQ(s->prices, (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(s->target.Get(), root.Child(0));
    EXPECT_EQ(s->peer.Get(), root.Child(0)->GetComponent<Sample>());
    EXPECT_FALSE(root.Child(0)->GetComponent<Sample>()->Enabled());
    ASSERT_TRUE(s->spawn);
    // The count 9 comes from leaf.json, so the template named by spawn was read with its own
    // fields and not left at the default 3.
    EXPECT_EQ(s->spawn->Root().GetComponent<Sample>()->count, 9);
}

TEST_F(TemplateReaderTest, InstancesTakeOverridesAndExposeTheirIds) {
    LoadErrors errors;
    // An instance's own name and position go onto the root of the instanced template. In overrides
    // the empty key means that root and tip its child by id; components are keyed there by type.
    // From outside, a/s is the component s within the instance a.
    auto t = Read(
        R"({"nodes": [{"id": "root", "components": [{"type": "Sample", "fields": {"peer": {"ref": "a/s"}}}],
        "children": [{"instance": "templates/leaf", "id": "a", "name": "A", "position": [0, 0, 5],
            "overrides": {"": {"components": {"Sample": {"count": 4}}}, "tip": {"active": false}}}]}]})",
        errors);
    ASSERT_TRUE(t) << errors.front().ToString();
    const Node& a = *t->Root().Child(0);
    EXPECT_EQ(a.Name(), "A");
    EXPECT_EQ(a.Layer(), LayerTable::NameToLayer("Star"));
    EXPECT_EQ(a.GetTransform().LocalPosition(), glm::vec3(0, 0, 5));
    EXPECT_EQ(a.GetComponent<Sample>()->count, 4);
    EXPECT_FALSE(a.Child(0)->ActiveSelf());
    EXPECT_EQ(t->Root().GetComponent<Sample>()->peer.Get(), a.GetComponent<Sample>());
}

TEST_F(TemplateReaderTest, BadFilesAreRefusedWithWhereAndWhat) {
    struct Case {
        const char* text;
        // Where the fault is expected; a single slash accepts any pointer.
        const char* pointer;
        const char* message;
    };
    // Cut down to 32 bits, 18446744073709551615 would turn into -1 and 4294967297 into layer 1,
    // both of which look like ordinary values. A float ends near 3.4e38, so 1e39 would become
    // infinite. As each text is stored under templates/case, the case that instances that path
    // makes a file contain itself.
    std::vector<Case> cases = {
        {R"({"nodes": [{"id": "r",)", "/", "not valid JSON at line 1"},
        {R"({"roots": []})", "/", "expected an object with a \"nodes\" array"},
        {R"({"nodes": [{"colour": 1}]})", "/nodes/0/colour", "unknown member"},
        {R"({"nodes": [{"components": [{"type": "Nope"}]}]})", "/nodes/0/components/0/type",
         "unknown component type \"Nope\""},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"cnt": 1}}]}]})",
         "/nodes/0/components/0/fields/cnt", "Sample has no field \"cnt\""},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"count": "many"}}]}]})",
         "/nodes/0/components/0/fields/count", "expected an integer"},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"count": 1.5}}]}]})",
         "/nodes/0/components/0/fields/count", "expected an integer"},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"count": 9999999999}}]}]})",
         "/nodes/0/components/0/fields/count", "within 32 bits"},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"offset": [1, 2]}}]}]})",
         "/nodes/0/components/0/fields/offset", "an array of 3 numbers"},
        // Numbers beyond their field's type: none may wrap or turn infinite.
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"count": 9223372036854775808}}]}]})",
         "/nodes/0/components/0/fields/count", "within 32 bits"},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"count": 18446744073709551615}}]}]})",
         "/nodes/0/components/0/fields/count", "within 32 bits"},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"count": -9223372036854775808}}]}]})",
         "/nodes/0/components/0/fields/count", "within 32 bits"},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"speed": 1e39}}]}]})",
         "/nodes/0/components/0/fields/speed", "within the range of a float"},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"offset": [0, -1e39, 0]}}]}]})",
         "/nodes/0/components/0/fields/offset", "an array of 3 numbers"},
        {R"({"nodes": [{"layer": 4294967297}]})", "/nodes/0/layer", "expected a layer name"},
        {R"({"nodes": [{"layer": 32}]})", "/nodes/0/layer", "expected a layer name"},
        {R"({"nodes": [{"scale": 1e39}]})", "/nodes/0/scale", "within the range of a float"},
        {R"({"nodes": [{"position": [0, 1e39, 0]}]})", "/nodes/0/position", "an array of 3 numbers"},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"mood": "sad"}}]}]})",
         "/nodes/0/components/0/fields/mood", "one of \"calm\", \"angry\""},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"prices": [1, "x"]}}]}]})",
         "/nodes/0/components/0/fields/prices/1", "expected an integer"},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"target": {"ref": "ghost"}}}]}]})",
         "/nodes/0/components/0/fields/target", "no node with id \"ghost\""},
        {R"({"nodes": [{"id": "n", "components": [{"type": "Sample", "fields": {"peer": {"ref": "m"}}}]},
                       {"id": "m"}]})",
         "/nodes/0/components/0/fields/peer", "no Sample with id \"m\""},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"spawn": "templates/missing"}}]}]})",
         "/nodes/0/components/0/fields/spawn", "cannot load a node template \"templates/missing\""},
        {R"({"nodes": [{"components": [{"type": "Sample", "fields": {"spawn": "../../etc/passwd"}}]}]})",
         "/nodes/0/components/0/fields/spawn", "cannot load a node template"},
        {R"({"nodes": [{"id": "x"}, {"id": "x"}]})", "/nodes/1/id", "used twice"},
        {R"({"nodes": [{"layer": "Lava"}]})", "/nodes/0/layer", "expected a layer name"},
        {R"({"nodes": [{"instance": "templates/leaf", "id": "i", "overrides": {"nope": {}}}]})",
         "/nodes/0/overrides/nope", "the template has no node with id \"nope\""},
        {R"({"nodes": [{"instance": "templates/case"}]})", "/nodes/0/instance", "cannot load"},
        {R"({"nodes": [{"instance": ""}]})", "/nodes/0/instance", "expected the path of a node template"},
        {R"({"nodes": [{}, {}]})", "/nodes", "exactly one root node"},
    };
    // One case instances leaf. Were it loaded there for the first time, the cached template would
    // raise the object count and look like a leftover of the refused file.
    LoadErrors warm;
    ASSERT_TRUE(GetEngine().Content().Load<NodeTemplate>("templates/leaf", warm)); // cached, so it stays
    for (const Case& c : cases) {
        LoadErrors errors;
        size_t objectsBefore = ObjectRegistry::LiveCount();
        auto t = Read(c.text, errors);
        EXPECT_FALSE(t) << c.text;
        EXPECT_EQ(ObjectRegistry::LiveCount(), objectsBefore)
            << "nothing of a refused file stays: " << c.text;
        // Ends the test when the list is empty, since front() is called on it below.
        ASSERT_FALSE(errors.empty()) << c.text;
        for (const LoadError& e : errors)
            EXPECT_FALSE(e.file.empty()) << "every error names its file: " << e.ToString();
        // Looks for the expected error anywhere in the list, but it must belong to the case's own
        // file and not to one that it loads.
        bool found = false;
        for (const LoadError& e : errors)
            found = found || (e.file == "templates/case.json" &&
                              (e.pointer == c.pointer || std::string(c.pointer) == "/") &&
                              e.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << c.text << "\n first error: " << errors.front().ToString();
    }
}

TEST_F(TemplateReaderTest, EveryErrorOfAFileIsReported) {
    LoadErrors errors;
    Read(
        R"({"nodes": [{"colour": 1, "components": [{"type": "Sample", "fields": {"count": "x", "speed": "y"}}]}]})",
        errors);
    // One error each for colour, count and speed: reading goes on after a fault instead of
    // stopping at the first.
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(TemplateReaderTest, ValidatorChecksEveryFileAndTheBuildList) {
    content_.Write("project.json", R"({"scenes": ["main", "lost"]})");
    content_.Write("templates/bad.json", R"({"nodes": [{"components": [{"type": "Nope"}]}]})");
    content_.Write("config/broken.json", "{");
    LoadErrors errors = ContentValidator::ValidateAll(content_.Root());
    // A vector keeps order and repeats, so this asks for exactly one error per file, in this
    // order. leaf.json, written by SetUp, is valid and must not appear.
    std::vector<std::string> files;
    for (const LoadError& e : errors)
        files.push_back(e.file);
    EXPECT_EQ(files, (std::vector<std::string>{"project.json", "config/broken.json", "templates/bad.json"}));
}

} // namespace
