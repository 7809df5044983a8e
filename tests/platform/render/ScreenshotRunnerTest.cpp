/*
 * Runs the engine into an offscreen view and checks the picture file that comes out. The tests go
 * through Shoot, which opens the view, starts the engine, prepares a scripted run and hands them
 * to ScreenshotRunner::Run. SetUp must write the scene and leave the engine alone, because Shoot
 * starts it once the view is open. A failure comes back as false with a text in error, which the
 * tests search for a fragment.
 */
#include "platform/debug/ScreenshotRunner.h"

#include "platform/debug/ScriptedRun.h"
#include "platform/render/OffscreenView.h"
#include "support/SceneFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image.h>

using namespace platform;

namespace {

class ScreenshotRunnerTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("scenes/main.json", R"({"nodes": [{"name": "camera",
            "components": [{"type": "Camera", "fields": {"backgroundColor": [1, 0.5, 0, 1]}}]}]})");
        path_ = (dataDir_ / "shot.png").string();
    }
    // Members of this class are destroyed before those of the base, so without this view_ would go
    // first and engine_ after it.
    ~ScreenshotRunnerTest() override {
        // The engine's GL objects go before the view's context.
        engine_.reset();
    }
    bool Shoot(int frames, glm::ivec2 size, std::string& error) {
        view_ = OffscreenView::Open(size, error);
        if (!view_)
            return false;
        StartEngine();
        ScriptedRun run;
        std::vector<std::string> errors;
        EXPECT_TRUE(run.Prepare({frames, 0.05f, "", "", ""}, errors));
        return ScreenshotRunner::Run(GetEngine(), run, *view_, path_, error);
    }
    std::unique_ptr<OffscreenView> view_;
    std::string path_;
};

// The picture is the last of N frames at a fixed frame time, at the view's size.
TEST_F(ScreenshotRunnerTest, WritesFrameNAtTheViewsSize) {
    std::string error;
    ASSERT_TRUE(Shoot(4, {48, 80}, error)) << error;
    EXPECT_EQ(GetEngine().GetClock().frameCount, 4u);
    EXPECT_NEAR(GetEngine().GetClock().gameTime, 0.2, 1e-6);
    EXPECT_EQ(GetEngine().ScreenSize(), glm::ivec2(48, 80));
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path_.c_str(), &w, &h, &channels, 4);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 80);
    EXPECT_EQ(pixels[0], 255);
    // 0.5 * 255 is 127.5, which may round either way; the tolerance accepts 127 to 129.
    EXPECT_NEAR(pixels[1], 128, 1);
    EXPECT_EQ(pixels[2], 0);
    stbi_image_free(pixels);
}

TEST_F(ScreenshotRunnerTest, RefusesWhatItCannotDoAndWritesNothing) {
    struct Case {
        int frames;
        glm::ivec2 size;
        const char* says;
    } cases[] = {
        {0, {48, 80}, "at least 1 frame"},
        {1, {0, 80}, "outside 1x1"},
        {1, {48, 100000}, "outside 1x1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Shoot(c.frames, c.size, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(path_));
        // The next Shoot overwrites view_ and so frees the old view; the engine has to be gone by
        // then.
        engine_.reset();
    }
}

TEST_F(ScreenshotRunnerTest, UnwritablePathIsAnError) {
    path_ = (dataDir_ / "no-such-folder" / "shot.png").string();
    std::string error;
    EXPECT_FALSE(Shoot(1, {8, 8}, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

} // namespace
