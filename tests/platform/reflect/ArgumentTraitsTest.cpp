/*
 * Checks how a JSON value becomes an Argument and what an int operation makes of a float. One
 * table of JSON texts is read three ways: by the field traits directly, through an animation
 * clip's event and through a button's onClick binding. All three must agree on what is accepted,
 * and the two loaders must refuse with the same words. The accepted rows are then written and read
 * back, and the last test calls a reflected operation directly.
 */
#include "platform/reflect/ArgumentTraits.h"

#include "platform/anim/AnimationClip.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/NodeTemplate.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

using namespace platform;

namespace {

// A target for bindings that keeps what it was given.
class ArgumentProbe : public Component {
public:
    void Take(int n) { taken = n; }
    int taken = 0;
};

} // namespace

SR_REFLECT(ArgumentProbe) {
    // The button template and the last test both find the operation by this name, so it must match
    // theirs.
    t.Operation("Take", &ArgumentProbe::Take);
}

namespace {

// Compared in full, after the file name and the JSON path, so rewording the message means changing
// this too.
const std::string kWanted =
    "expected a boolean, an integer within 32 bits or a number within the range of a float";

struct ArgumentCase {
    const char* json;
    std::optional<Argument> value; // nothing: refused with kWanted
};

// The notation decides the kind. Digits alone make an integer, which must fit 32 bits: 2147483648
// is refused, not turned into a float. A fraction or exponent makes a float, so 3e9 passes
// although 3000000000 does not, and 1e39 fails because a float ends near 3.4e38.
// 18446744073709551615 guards against wrapping, as it would be -1 if read as a signed 64-bit
// number.
const ArgumentCase kCases[] = {
    {"true", Argument(true)},
    {"false", Argument(false)},
    {"7", Argument(7)},
    {"-2147483648", Argument(std::numeric_limits<int>::min())},
    {"2147483647", Argument(std::numeric_limits<int>::max())},
    {"2147483648", std::nullopt},
    {"3000000000", std::nullopt},
    {"-3000000000", std::nullopt},
    {"18446744073709551615", std::nullopt},
    {"0.25", Argument(0.25f)},
    {"2.0", Argument(2.0f)},
    {"3e9", Argument(3e9f)},
    {"-1e38", Argument(-1e38f)},
    {"1e39", std::nullopt},
    {"\"1\"", std::nullopt},
    {"null", std::nullopt},
    {"[1]", std::nullopt},
    {"{}", std::nullopt},
};

class ArgumentTraitsTest : public testing_support::SceneFixture {
public:
    void SetUp() override { StartEngine(); }

    // The argument of a clip event written as `json`, or the clip's first error.
    std::pair<Argument, std::string> ThroughClip(const std::string& json) {
        // The text goes in unquoted, so it becomes the JSON value itself, of whatever type the
        // case wants.
        content_.Write("animations/arg.json",
                       R"({"length": 1, "events": [{"time": 0, "operation": "Take", "argument": )" + json +
                           "}]}");
        // Every case rewrites the same file; a cached clip would answer with the previous case's
        // argument.
        GetEngine().Content().ClearCache();
        LoadErrors errors;
        auto clip = GetEngine().Content().Load<AnimationClip>("animations/arg", errors);
        // A refusal always returns some text, so one that reports no error cannot pass for
        // success, which is the empty string.
        if (!clip)
            return {{}, errors.empty() ? "refused without an error" : errors.front().ToString()};
        return {clip->Events().at(0).argument, ""};
    }
    // The argument of a button's binding written as `json`, or the template's first error.
    std::pair<Argument, std::string> ThroughBinding(const std::string& json) {
        // The probe sits on the root beside the button, giving the binding a target that has the
        // operation. The button is the second component, hence components/1 in the expected error
        // path.
        content_.Write("templates/arg.json",
                       R"({"nodes": [{"id": "root", "components": [{"type": "ArgumentProbe"},
                           {"type": "Button", "fields": {"onClick": [
                               {"target": {"ref": "root"}, "operation": "Take", "argument": )" +
                           json + "}]}}]}]}");
        GetEngine().Content().ClearCache();
        LoadErrors errors;
        auto tmpl = GetEngine().Content().Load<NodeTemplate>("templates/arg", errors);
        if (!tmpl)
            return {{}, errors.empty() ? "refused without an error" : errors.front().ToString()};
        return {tmpl->Root().GetComponent<Button>()->onClick.at(0).argument, ""};
    }
};

// Buttons and animation events read their argument by one rule, and say the same when it is refused.
TEST_F(ArgumentTraitsTest, ButtonsAndAnimationEventsReadArgumentsByOneRule) {
    for (const ArgumentCase& c : kCases) {
        SCOPED_TRACE(c.json);
        Argument decoded;
        const bool read = FieldTraits<Argument>::Decode(nlohmann::json::parse(c.json), decoded);
        auto [fromClip, clipError] = ThroughClip(c.json);
        auto [fromBinding, bindingError] = ThroughBinding(c.json);
        if (c.value) {
            EXPECT_TRUE(read);
            EXPECT_EQ(decoded, *c.value);
            EXPECT_EQ(clipError, "");
            EXPECT_EQ(fromClip, *c.value);
            EXPECT_EQ(bindingError, "");
            EXPECT_EQ(fromBinding, *c.value);
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(clipError, "animations/arg.json:/events/0/argument: " + kWanted);
            EXPECT_EQ(bindingError,
                      "templates/arg.json:/nodes/0/components/1/fields/onClick/0/argument: " + kWanted);
        }
    }
}

// An argument written reads back the same; none is written as null.
TEST_F(ArgumentTraitsTest, WritesWhatReadsBack) {
    for (const ArgumentCase& c : kCases) {
        if (!c.value)
            continue;
        Argument back;
        // The written JSON goes straight back to Decode without passing through text, so this
        // covers the value and its type, not number formatting.
        EXPECT_TRUE(FieldTraits<Argument>::Decode(FieldTraits<Argument>::Write(*c.value), back)) << c.json;
        EXPECT_EQ(back, *c.value) << c.json;
    }
    // This one goes a single way: the table above has null refused when read.
    EXPECT_TRUE(FieldTraits<Argument>::Write(Argument{}).is_null());
}

// An int operation given a float takes it toward zero, held at the int's ends.
TEST_F(ArgumentTraitsTest, AnIntOperationHoldsAFloatBeyondItsRangeAtItsEnds) {
    ArgumentProbe& probe = *Node::Create("probe")->AddComponent<ArgumentProbe>();
    const Operation& take = *probe.Type().FindOperation("Take");
    // A plain cast of 3e9f or NaN to int is undefined in C++, so the conversion has to handle them
    // itself. -2.75 gives -2, not -3, and NaN gives 0.
    const struct {
        float given;
        int taken;
    } cases[] = {{2.75f, 2},
                 {-2.75f, -2},
                 {3e9f, std::numeric_limits<int>::max()},
                 {-3e9f, std::numeric_limits<int>::min()},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    // One probe serves all rows. Each expected value differs from the one before, and the first
    // from the initial 0, so a call that did nothing would be caught.
    for (const auto& c : cases) {
        take.Call(probe, Argument(c.given));
        EXPECT_EQ(probe.taken, c.taken) << c.given;
    }
}

} // namespace
