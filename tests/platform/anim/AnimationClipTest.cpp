/*
 * Feeds malformed animation clips and animator controllers to the content loader and checks that
 * each is refused with an error naming the file, the JSON pointer and the reason. The two table
 * tests pass their cases through ExpectRefused, which has FirstError write the text to a content
 * file, load it as the asset type and hand back the first error. The other tests follow the same
 * errors further out, into the start of a scene and into the validation of a whole content folder.
 * They all share the fixture's temporary content folder and the engine started in SetUp.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/anim/AnimatorController.h"
#include "platform/data/ContentValidator.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// One malformed file and the first error expected of it. An error about the whole document has an
// empty pointer, so its "where" ends in the colon, as in "animations/bad.json:".
struct BadFile {
    const char* text;
    const char* where; // "file:pointer" of the first error
    const char* what;  // part of its message
};

class AnimationFilesTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        // A sound one-second clip that later tests refer to, so that the errors they expect come
        // from the controller and not from its clip.
        content_.Write("animations/ok.json", R"({"length": 1, "tracks": [
            {"property": "position.y", "curve": {"keys": [[0, 0], [1, 1]]}}]})");
        StartEngine();
    }
    // Loads a file as an asset of type A and returns its first error.
    template <class A> LoadError FirstError(const std::string& path, const std::string& text) {
        content_.Write(path + ".json", text);
        // Every case of a table is written to the same path, so the cache is cleared to make Load
        // read the new text rather than answer from an earlier case.
        GetEngine().Content().ClearCache();
        LoadErrors errors;
        EXPECT_EQ(GetEngine().Content().Load<A>(path, errors), nullptr) << text;
        // If a load reports no error, front() on the empty list would be undefined; the blank
        // LoadError instead fails the comparison of places in ExpectRefused.
        return errors.empty() ? LoadError{} : errors.front();
    }
    template <class A> void ExpectRefused(const std::string& path, const std::vector<BadFile>& cases) {
        for (const BadFile& c : cases) {
            LoadError e = FirstError<A>(path, c.text);
            EXPECT_EQ(e.file + ":" + e.pointer, c.where) << c.text;
            // Only a part of the message is matched, so its wording may grow around that part
            // without breaking the table.
            EXPECT_NE(e.message.find(c.what), std::string::npos) << e.ToString();
        }
    }
};

// A missing member is reported at the object that lacks it: a track without "curve" gives
// /tracks/0. Some cases turn on numbers: an event at 2 lies outside a clip of length 1,
// 18446744073709551615 is 2^64 - 1 and far beyond 32 bits, and 1e39 exceeds the largest float,
// about 3.4e38. That last one is reported at its whole key, /keys/0, not at the number inside it.
TEST_F(AnimationFilesTest, ClipErrorsSayWhereAndWhat) {
    ExpectRefused<AnimationClip>(
        "animations/bad",
        {
            {R"({"loop": true})", "animations/bad.json:", "missing member \"length\""},
            {R"({"length": 0})", "animations/bad.json:/length", "above 0"},
            {R"({"length": 1, "speed": 2})", "animations/bad.json:/speed", "unknown member"},
            {R"({"length": 1, "tracks": [{"property": "position.w", "curve": {"keys": []}}]})",
             "animations/bad.json:/tracks/0/property", "position, rotation or scale"},
            {R"({"length": 1, "tracks": [{"property": "scale.x"}]})", "animations/bad.json:/tracks/0",
             "missing member \"curve\""},
            {R"({"length": 1, "tracks": [{"component": "Nothing", "field": "a", "curve": {"keys": []}}]})",
             "animations/bad.json:/tracks/0/component", "no component type \"Nothing\""},
            {R"({"length": 1, "tracks": [{"component": "Animator", "field": "controller", "curve": {"keys": []}}]})",
             "animations/bad.json:/tracks/0/field", "a float or bool field"},
            {R"({"length": 1, "tracks": [{"component": "Animator", "field": "speed.x", "curve": {"keys": []}}]})",
             "animations/bad.json:/tracks/0/field", "a float or bool field"},
            {R"({"length": 1, "events": [{"time": 2, "operation": "Ring"}]})",
             "animations/bad.json:/events/0/time", "within the clip"},
            {R"({"length": 1, "events": [{"time": 0, "operation": "Fly", "component": "ParticleSystem"}]})",
             "animations/bad.json:/events/0/operation", "no bound operation \"Fly\""},
            {R"({"length": 1, "events": [{"time": 0, "operation": "Play", "argument": "x"}]})",
             "animations/bad.json:/events/0/argument", "expected a boolean"},
            {R"({"length": 1, "events": [{"time": 0, "operation": "Play", "argument": 18446744073709551615}]})",
             "animations/bad.json:/events/0/argument", "an integer within 32 bits"},
            {R"({"length": 1, "tracks": [{"property": "scale.x", "curve": {"keys": [[0, 1e39]]}}]})",
             "animations/bad.json:/tracks/0/curve/keys/0", "within the range of a float"},
        });
}

// Many of these cases are names that must resolve within the controller: the default state, a
// transition's parameter, a state's clip. Of two states with one name the second is at fault,
// hence /states/1/name. A condition on a float parameter has to say which way it compares, so
// naming the parameter alone is refused.
TEST_F(AnimationFilesTest, ControllerErrorsSayWhereAndWhat) {
    ExpectRefused<AnimatorController>(
        "animations/badrig",
        {
            {R"({"parameters": []})", "animations/badrig.json:", "missing member \"states\""},
            {R"({"states": []})", "animations/badrig.json:/states", "at least one state"},
            {R"({"states": [{"name": "A", "clip": "animations/none"}]})",
             "animations/badrig.json:/states/0/clip", "cannot load an animation clip"},
            {R"({"states": [{"name": "A"}, {"name": "A"}]})", "animations/badrig.json:/states/1/name",
             "a second state"},
            {R"({"states": [{"name": "A"}], "defaultState": "B"})", "animations/badrig.json:/defaultState",
             "no state \"B\""},
            {R"({"parameters": [{"name": "p", "type": "int"}], "states": [{"name": "A"}]})",
             "animations/badrig.json:/parameters/0/type", "\"float\" or \"trigger\""},
            {R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})",
             "animations/badrig.json:/transitions/0", "missing member \"conditions\""},
            {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "q"}]}]})",
             "animations/badrig.json:/transitions/0/conditions/0/parameter", "no parameter \"q\""},
            {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}],
                "transitions": [{"to": "A", "conditions": [{"parameter": "f"}]}]})",
             "animations/badrig.json:/transitions/0/conditions/0", "exactly one of \"greater\" and \"less\""},
            {R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "A"}],
                "transitions": [{"to": "A", "duration": -1, "conditions": [{"parameter": "t"}]}]})",
             "animations/badrig.json:/transitions/0/duration", "0 or more"},
        });
}

// The fault lies one file away from the scene: main.json names the rig, and the rig has a
// transition to a state "B" it does not define. Not even the node "Rig" may be left behind.
TEST_F(AnimationFilesTest, SceneWithABadControllerCreatesNothing) {
    content_.Write("animations/rig.json", R"({"states": [{"name": "A", "clip": "animations/ok"}],
        "transitions": [{"to": "B", "conditions": []}]})");
    content_.Write("scenes/main.json", R"({"nodes": [{"name": "Rig",
        "components": [{"type": "Animator", "fields": {"controller": "animations/rig"}}]}]})");
    // The capture must exist before the restart, because the error is logged while the new engine
    // loads the scene. The engine from SetUp was started before these files were written.
    LogCapture log;
    engine_.reset();
    StartEngine();
    EXPECT_TRUE(Tree().Roots().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "animations/rig.json:/transitions/0/to: no state \"B\""));
}

TEST_F(AnimationFilesTest, ValidationChecksClipsAndControllers) {
    content_.Write("animations/broken.json", R"({"length": -1})");
    content_.Write("animations/controllers/broken.json",
                   R"({"states": [{"name": "A", "clip": "animations/ok"}],
        "defaultState": "B"})");
    LoadErrors errors = ContentValidator::ValidateAll(content_.Root());
    // A fatal check, as the lines below index the list. The count of 2 also shows that the sound
    // clip from SetUp adds no error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file + ":" + errors[0].pointer, "animations/broken.json:/length");
    EXPECT_EQ(errors[1].file + ":" + errors[1].pointer, "animations/controllers/broken.json:/defaultState");
    // The game's own clips and controllers are sound.
    for (const LoadError& e : ContentValidator::ValidateAll(SR_CONTENT_DIR))
        EXPECT_FALSE(e.file.starts_with("animations/")) << e.ToString();
}

} // namespace
