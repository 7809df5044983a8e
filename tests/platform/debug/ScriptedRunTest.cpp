/*
 * Plays a written input script through an engine and checks that the trace it leaves is the same
 * from run to run, then tests the script parser and the per-frame input state on their own. The
 * fixture writes a scene with one component and a five-frame script; that component copies the
 * input and a random draw into reflected fields, which the run watches by name. Run must prepare
 * the scripted run before the engine starts, and returns the trace text once both are gone.
 */
#include "platform/debug/ScriptedRun.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "support/SceneFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace platform;

namespace {

// Follows the pointer while it is held, and jitters from the random source.
class PointerFollower : public Component {
public:
    glm::vec3 spot{0, 0, 0};
    bool held = false;
    int presses = 0;
    float jitter = 0;
    Handle<Node> self;
    void Update() override {
        held = Input::PointerHeld();
        // The bool adds 0 or 1, so a press held over several frames counts once: pressed in frame
        // 2 and held in frame 3, it still reads 1 in frame 5.
        presses += Input::PointerPressed();
        if (held)
            spot = Input::PointerPosition();
        // Drawn in each update, which ties the trace to the engine's seed: a changed seed or a
        // different number of draws would make the two traces differ.
        jitter = Random::Range(0.0f, 1.0f);
        if (Input::KeyPressed("g"))
            Log::Info("key g");
    }
};

} // namespace

SR_REFLECT(PointerFollower) {
    // The scene's JSON and the watch list refer to fields by these strings, so a renamed field
    // must be renamed there too.
    t.Field("spot", &PointerFollower::spot)
        .Field("held", &PointerFollower::held)
        .Field("presses", &PointerFollower::presses)
        .Field("jitter", &PointerFollower::jitter)
        .Field("self", &PointerFollower::self);
}

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ScriptedRunTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("scenes/main.json", R"({"nodes": [{"id": "cursor",
            "components": [{"type": "PointerFollower", "fields": {"self": {"ref": "cursor"}}}]}]})");
        content_.Write("input.txt", "# a press, a drag, a key\n2 down 10 20\n3 move 30 40\n4 up\n4 key g\n");
    }
    std::string Run(const std::string& name) {
        RunOptions options;
        options.frames = 5;
        options.inputFile = (content_.Root() / "input.txt").string();
        options.traceFile = (content_.Root() / name).string();
        options.watch =
            "PointerFollower.spot,PointerFollower.held,PointerFollower.presses,PointerFollower.jitter,"
            "PointerFollower.self";
        std::vector<std::string> errors;
        {
            // The engine is reset first and the run ends at the closing brace, so neither can
            // still be writing when the trace is read.
            ScriptedRun run;
            EXPECT_TRUE(run.Prepare(options, errors));
            StartEngine(99);
            run.RunAll(GetEngine(), [](int) {});
            engine_.reset();
        }
        return ReadFile(content_.Root() / name);
    }
};

TEST_F(ScriptedRunTest, SameScriptSameTrace) {
    std::string first = Run("a.jsonl");
    std::string second = Run("b.jsonl");
    EXPECT_EQ(first, second);
    // Tested on the raw text because nlohmann::json sorts object keys and would lose the written
    // order. With position 0, rfind can match at the start only.
    EXPECT_EQ(first.rfind("{\"frame\":1,\"time\":", 0), 0u) << "frame and time lead each frame line";
    std::istringstream lines(first);
    std::vector<nlohmann::json> objects;
    for (std::string line; std::getline(lines, line);)
        objects.push_back(nlohmann::json::parse(line));
    // The log line is written during frame 4 and so comes before that frame's own line: index 3 is
    // the log, 4 is frame 4 and 5 is frame 5.
    ASSERT_EQ(objects.size(), 6u); // five frames and one log line
    EXPECT_EQ(objects[0]["frame"], 1);
    EXPECT_EQ(objects[0]["PointerFollower.self"], "cursor");
    EXPECT_EQ(objects[1]["PointerFollower.held"], true);
    EXPECT_EQ(objects[2]["PointerFollower.spot"], nlohmann::json({30.0, 40.0, 0.0}));
    EXPECT_EQ(objects[3], (nlohmann::json{{"log", "info"}, {"text", "key g"}}));
    EXPECT_EQ(objects[4]["PointerFollower.held"], false);
    EXPECT_EQ(objects[5]["PointerFollower.presses"], 1);
}

TEST(InputScriptTest, BadLinesAreNamed) {
    struct Case {
        const char* line;
        const char* error;
    };
    std::vector<Case> cases = {
        {"x down 1 2", "in.txt:1: expected a frame number"},
        {"0 up", "in.txt:1: expected a frame number"},
        {"3 down 1", "in.txt:1: \"down\" takes two numbers"},
        {"3 move 1 nan", "in.txt:1: \"move\" takes two numbers"},
        {"3 key", "in.txt:1: \"key\" takes a key name"},
        {"3 up now", "in.txt:1: unexpected \"now\""},
        {"3 tap 1 2", "in.txt:1: unknown action \"tap\""},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::vector<std::string> errors;
        EXPECT_FALSE(script.Parse(c.line, "in.txt", errors)) << c.line;
        ASSERT_EQ(errors.size(), 1u) << c.line;
        // A substring is enough, so the message may carry more text around the place and the
        // reason.
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    InputScript script;
    std::vector<std::string> errors;
    // Blank and comment lines give no event and no error, a trailing comment is cut off, and two
    // events of one frame are both kept.
    EXPECT_TRUE(script.Parse("  # only a comment\n\n5 down 1 2 # trailing\n5 up\n", "in.txt", errors));
    EXPECT_EQ(script.EventsFor(5).size(), 2u);
    EXPECT_TRUE(script.EventsFor(4).empty());
}

TEST(InputScriptTest, AnInputThatIsNotAFileIsRefusedAtOnce) {
    testing_support::TempContent dir;
    const std::string pipe = (dir.Root() / "input.txt").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    InputScript script;
    std::vector<std::string> errors;
    // The pipe has no writer, and a plain open for reading would wait for one. Load has to look at
    // the kind of file first, or this test would hang.
    EXPECT_FALSE(script.Load(pipe, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], pipe + ": the input file: not a regular file (a pipe, a device or a socket)");
}

TEST(InputStateTest, PressAndReleaseInOneFrameAreBothSeen) {
    InputState state;
    state.BeginFrame({{InputEvent::Kind::PointerDown, {5, 6}, ""}, {InputEvent::Kind::PointerUp, {}, ""}});
    EXPECT_TRUE(state.pointerPressed);
    EXPECT_TRUE(state.pointerReleased);
    EXPECT_FALSE(state.pointerHeld);
    // Pressed and released last for one frame, so a frame without events clears them.
    state.BeginFrame({});
    EXPECT_FALSE(state.pointerPressed || state.pointerReleased);
}

} // namespace
