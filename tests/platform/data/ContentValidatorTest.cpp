/*
 * Validates a content folder in which each file written holds or leads to a fault, then compares
 * the set of files named by the errors with the files written.
 */
#include "platform/data/ContentValidator.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <set>

using namespace platform;

namespace {

// Every reader's errors name the file as it lies in the folder, so that it can be opened from the message.
TEST(ContentValidatorTest, EveryErrorNamesItsFileWithItsExtension) {
    testing_support::TempContent content;
    content.Write("project.json", R"({"scenes": ["main", 5]})");
    content.Write("scenes/main.json", R"({"nodes": [{"colour": 1}]})");
    content.Write("templates/bad.json", R"({"nodes": [{}, {}]})");
    content.Write("templates/picture.json", R"({"nodes": [{"components": [{"type": "Image",
        "fields": {"sprite": "ui/broken.png"}}]}]})");
    content.Write("ui/broken.png", "not a picture");
    content.Write("meshes/bad.json", R"({"primitive": "blob"})");
    content.Write("animations/bad.json", R"({"length": 0})");
    content.Write("animations/controllers/bad.json", R"({"states": []})");
    // Valid JSON that is still refused, beside a file that does not parse: both must be named.
    content.Write("config/ads.json", "[]");
    content.Write("config/other.json", "{");
    LoadErrors errors = ContentValidator::ValidateAll(content.Root());
    std::set<std::string> files;
    for (const LoadError& e : errors)
        files.insert(e.file);
    // A set ignores order and repeats, so a file may have several errors. ui/broken.png is no data
    // file itself and is reached through the sprite field of picture.json.
    EXPECT_EQ(files, (std::set<std::string>{"project.json", "scenes/main.json", "templates/bad.json",
                                            "templates/picture.json", "meshes/bad.json",
                                            "animations/bad.json", "animations/controllers/bad.json",
                                            "config/ads.json", "config/other.json", "ui/broken.png"}));
    // An asset's own error follows the error of the file that names it.
    bool picture = false;
    // Starts at 1 because each error is looked at together with the one before it; an empty list
    // runs no step.
    for (size_t i = 1; i < errors.size(); ++i)
        picture |= errors[i].ToString().starts_with("ui/broken.png:/: cannot read the picture") &&
                   errors[i - 1].file == "templates/picture.json";
    EXPECT_TRUE(picture);
}

} // namespace
