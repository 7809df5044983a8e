/*
 * Checks how content files are refused: single files that cannot be read or parsed, then chains of
 * templates that nest too deep or fail at the bottom. The first test builds its own temporary
 * folder and library; the others write into the fixture's folder and load through the engine's
 * library. Each load fills a LoadErrors list, and the checks compare its files and messages, in
 * the last test also the exact order.
 */
#include "platform/data/ContentLibrary.h"

#include "platform/core/FileReader.h"
#include "platform/data/JsonParser.h"
#include "platform/data/NodeTemplate.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Builds arrays nested depth levels deep with no values in them: Nested(2) is [[]].
std::string Nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

// Whatever a data file holds, reading it ends with its value or with one error
// naming the file (with its extension) and what is wrong.
TEST(ContentLibraryTest, FilesThatCannotBeReadAreRefusedNamingTheFile) {
    testing_support::TempContent content;
    const fs::path templates = content.Root() / "templates";
    fs::create_directories(templates);
    // Opening a pipe for reading can block until a writer appears, and /dev/zero never ends, so a
    // reader that did not look at the kind of file first could hang on these two.
    ASSERT_EQ(mkfifo((templates / "pipe.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", templates / "zero.json");
    fs::create_directories(templates / "folder.json");
    content.Write("templates/huge.json", "");
    // resize_file needs a file that exists, hence the empty write before it.
    fs::resize_file(templates / "huge.json", FileReader::kDefaultLimit + 1);
    struct Case {
        const char* file;
        std::string text;    // written unless empty
        std::string message; // empty: read
    };
    // Arrays and objects count together: deepObject puts an object inside kMaxDepth arrays and is
    // one level too deep, while atLimit is still read. Columns count from 1: in the syntax case
    // the bracket after the comma is the 14th character.
    const Case cases[] = {
        {"number", "{\"nodes\": [\n  1e309]}",
         "line 2, column 3: the number 1e309 is beyond the range of a double"},
        {"negative", "[-1e400]", "the number -1e400 is beyond the range of a double"},
        {"deep", Nested(100000), "nested deeper than 128 levels of arrays and objects"},
        {"deepObject",
         std::string(JsonParser::kMaxDepth, '[') + "{}" + std::string(JsonParser::kMaxDepth, ']'),
         "nested deeper than 128"},
        {"atLimit", Nested(JsonParser::kMaxDepth), ""},
        {"syntax", "{\"nodes\": [1,]}", "not valid JSON at line 1, column 14: syntax error"},
        {"pipe", "", "not a regular file"},
        {"zero", "", "not a regular file"},
        {"folder", "", "a folder, not a file"},
        {"huge", "", "larger than 16 MiB"},
    };
    ContentLibrary library(content.Root());
    for (const Case& c : cases) {
        const std::string path = std::string("templates/") + c.file;
        // The last four cases have no text, so the pipe, link, folder and large file made above
        // stay in place.
        if (!c.text.empty())
            content.Write(path + ".json", c.text);
        LoadErrors errors;
        std::optional<nlohmann::json> json = library.ReadJson(path, errors);
        EXPECT_EQ(json.has_value(), c.message.empty()) << c.file;
        if (c.message.empty())
            continue;
        ASSERT_EQ(errors.size(), 1u) << c.file;
        // Searching from position 0 with rfind can match only at the beginning, so this asks for a
        // prefix.
        EXPECT_EQ(errors[0].ToString().rfind(path + ".json:/: ", 0), 0u) << errors[0].ToString();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
    }
}

class TemplateChainTest : public testing_support::SceneFixture {
public:
    void SetUp() override { StartEngine(); }
    // Pads the number to four digits, so i must lie in 0 to 9999: Name(32) is templates/t0032. A
    // longer number would make the unsigned pad length wrap.
    static std::string Name(int i) {
        std::string digits = std::to_string(i);
        return "templates/t" + std::string(4 - digits.size(), '0') + digits;
    }
    // Templates Name(0) .. Name(count - 1), each instancing the next `copies` times; the last holds `last`.
    void WriteChain(int count, int copies, const std::string& last) {
        // Writes every file but the last. With 2 copies, t0000 holds two instances of t0001 side
        // by side under one root.
        for (int i = 0; i + 1 < count; ++i) {
            std::string children;
            for (int c = 0; c < copies; ++c)
                children += (c ? ", " : "") + std::string(R"({"instance": ")") + Name(i + 1) + "\"}";
            content_.Write(Name(i) + ".json", R"({"nodes": [{"children": [)" + children + "]}]}");
        }
        content_.Write(Name(count - 1) + ".json", last);
    }
    bool Reported(const LoadErrors& errors, const std::string& file, const std::string& message) {
        for (const LoadError& e : errors)
            if (e.file == file && e.message.find(message) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(TemplateChainTest, AChainDeeperThanTheLimitIsRefusedNamingWhereItStarts) {
    WriteChain(2000, 1, R"({"nodes": [{}]})");
    LoadErrors errors;
    EXPECT_FALSE(GetEngine().Content().Load<NodeTemplate>(Name(0), errors));
    // Counting from t0000, t0032 is the 33rd file and so the first past the limit of 32.
    EXPECT_TRUE(
        Reported(errors, Name(32) + ".json", "from " + Name(0) + ".json to here are more than 32 deep"))
        << errors.front().ToString();
    // The last kMaxLoadDepth of the chain are within the limit.
    errors.clear();
    // With a limit of 32 this loads t1968 to t1999, exactly 32 files. The streamed text is
    // evaluated only when the check fails, so a success does not call front() on an empty list.
    EXPECT_TRUE(
        GetEngine().Content().Load<NodeTemplate>(Name(2000 - int(ContentLibrary::kMaxLoadDepth)), errors))
        << errors.front().ToString();
}

TEST_F(TemplateChainTest, AFailingTemplateMetAgainAndAgainIsReadOnce) {
    // Each level instances the next twice: 2^12 mentions of the broken file at the bottom.
    WriteChain(13, 2, R"({"nodes": [{"colour": 1}]})");
    LoadErrors errors;
    EXPECT_FALSE(GetEngine().Content().Load<NodeTemplate>(Name(0), errors));
    // Following every mention would meet the broken file 4096 times; the bound leaves room for
    // some repeats but not for growth that doubles with each level.
    EXPECT_LT(errors.size(), 100u) << "each failure is told a bounded number of times";
    EXPECT_TRUE(Reported(errors, Name(12) + ".json", "unknown member"));
}

// A failing file loaded from another, through an instance or an asset field, reports every one of its
// errors after the error where it was loaded, so that each fault can be followed down the chain of files.
TEST_F(TemplateChainTest, ANestedFailureReportsEveryErrorDownItsChainOfFiles) {
    content_.Write("templates/top.json", R"({"nodes": [{"instance": "templates/mid"}]})");
    content_.Write("templates/mid.json", R"({"nodes": [{"bogus": 1, "components": [
        {"type": "Animator", "fields": {"controller": "animations/controllers/rig"}}]}]})");
    content_.Write("animations/controllers/rig.json",
                   R"({"states": [{"name": "A", "clip": "animations/broken"}]})");
    content_.Write("animations/broken.json", R"({"length": 0, "speed": 2})");
    LoadErrors errors;
    EXPECT_FALSE(GetEngine().Content().Load<NodeTemplate>("templates/top", errors));
    std::vector<std::string> told;
    for (const LoadError& e : errors)
        told.push_back(e.ToString());
    // The order is depth first: mid's unknown member, then its failing field, then down into rig
    // and the broken clip. In the clip, the unknown member is told before the bad length, although
    // length comes first in the text.
    const std::vector<std::string> expected = {
        R"(templates/top.json:/nodes/0/instance: cannot load node template "templates/mid")",
        R"(templates/mid.json:/nodes/0/bogus: unknown member "bogus"; expected one of "id", "name", "tag", )"
        R"("layer", "active", "position", "rotation", "scale", "components", "children", "instance", "overrides")",
        R"(templates/mid.json:/nodes/0/components/0/fields/controller: cannot load an animator controller )"
        R"("animations/controllers/rig")",
        R"(animations/controllers/rig.json:/states/0/clip: cannot load an animation clip "animations/broken")",
        R"(animations/broken.json:/speed: unknown member "speed"; expected one of "length", "loop", "tracks", )"
        R"("events")",
        R"(animations/broken.json:/length: expected a length in seconds above 0)",
    };
    EXPECT_EQ(told, expected);
}

} // namespace
