#include "ui/GamePrigress.h"

#include "flow/FlowFixture.h"
#include "flow/PublicParams.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

class GamePrigressTest : public testing_support::FlowFixture {
public:
    // Boots at the level and waits for the menu, which brings the strip in.
    void BootAt(int level) {
        WriteSave(R"({"level": )" + std::to_string(level) + "}");
        Boot();
        Simulate(1.0f);
        ASSERT_TRUE(GamePrigress::instance) << "the menu shows the strip";
    }
    GamePrigress& Strip() { return *GamePrigress::instance; }
    std::string Numbers() {
        std::string s;
        for (const auto& number : Strip().levelsNumbers)
            s += (s.empty() ? "" : " ") + number->text;
        return s;
    }
    // Each marker as 'a'head, 'c'urrent or 'p'assed, by the colour it wears.
    std::string Markers() {
        std::string s;
        for (const auto& marker : Strip().levelsBg) {
            const auto& colours = Strip().bg_colors;
            char kind = '?';
            for (size_t i = 0; i < 3; ++i)
                if (marker->color == colours[i])
                    kind = "acp"[i];
            s += kind;
        }
        return s;
    }
    void PressKey(const std::string& key) { Frame(1.0f / 60.0f, {{InputEvent::Kind::Key, {0, 0}, key}}); }
};

// The strip shows the group of three that holds the level, and where the level stands in it.
TEST_F(GamePrigressTest, ShowsTheGroupOfTheLevel) {
    struct Case {
        int level;
        const char* numbers;
        const char* markers;
    };
    const Case cases[] = {
        {1, "1 2 3", "caa"}, {3, "1 2 3", "ppc"}, {4, "4 5 6", "caa"},
        {5, "4 5 6", "pca"}, {7, "7 8 9", "caa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        BootAt(c.level);
        EXPECT_EQ(Numbers(), c.numbers);
        EXPECT_EQ(Markers(), c.markers);
    }
    // Below the first level the group runs into the negative numbers; no number overflows the strip.
    const Case direct[] = {
        {0, "-2 -1 0", "ppc"},
        {INT_MAX, "2147483647 2147483648 2147483649", "caa"},
        {INT_MIN, "-2147483648 -2147483647 -2147483646", "caa"},
    };
    for (const Case& c : direct) {
        SCOPED_TRACE(c.level);
        PublicParams::level = c.level;
        Strip().SettLevel();
        EXPECT_EQ(Numbers(), c.numbers);
        EXPECT_EQ(Markers(), c.markers);
    }
}

// The game manager redraws the strip after each ordinary level it creates; a bonus level leaves it be.
TEST_F(GamePrigressTest, TheGameManagerRedrawsIt) {
    struct Case {
        const char* name;
        int bootLevel;
        std::function<void(GamePrigressTest&)> act;
        const char* numbers;
        const char* markers;
    };
    const Case cases[] = {
        {"the next level", 1, [](GamePrigressTest& t) { t.Manager().NextLevel(); }, "1 2 3", "pca"},
        {"a restart", 1,
         [](GamePrigressTest& t) {
             PublicParams::level = 6;
             t.Manager().Restart(false);
         },
         "4 5 6", "ppc"},
        {"the way on from a bonus level", 4,
         [](GamePrigressTest& t) {
             PublicParams::level = 8;
             t.Manager().Restart(true);
         },
         "7 8 9", "pca"},
        {"the next level is a bonus level", 3, [](GamePrigressTest& t) { t.Manager().NextLevel(); }, "1 2 3",
         "ppc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootAt(c.bootLevel);
        c.act(*this);
        EXPECT_EQ(Numbers(), c.numbers);
        EXPECT_EQ(Markers(), c.markers);
    }
}

// L and K step the level and redraw the strip, without saving the level.
TEST_F(GamePrigressTest, DeveloperKeysStepTheLevel) {
    BootAt(3);
    PressKey("l");
    EXPECT_EQ(PublicParams::level, 4);
    EXPECT_EQ(Numbers(), "4 5 6");
    EXPECT_EQ(Markers(), "caa");
    EXPECT_EQ(ReadSave()["level"], 3);
    PressKey("k");
    PressKey("k");
    EXPECT_EQ(PublicParams::level, 2);
    EXPECT_EQ(Numbers(), "1 2 3");
    EXPECT_EQ(Markers(), "pca");
    EXPECT_EQ(ReadSave()["level"], 3);
    // They stay within the levels there are.
    PressKey("k");
    PressKey("k");
    EXPECT_EQ(PublicParams::level, 1);
    PublicParams::level = PublicParams::kMaxLevel;
    PressKey("l");
    EXPECT_EQ(PublicParams::level, PublicParams::kMaxLevel);
}

} // namespace
