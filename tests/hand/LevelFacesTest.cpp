#include "flow/PublicParams.h"
#include "hand/LevelRun.h"
#include "platform/engine/World.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;
using testing_support::LevelRun;

// The renderer skips the faces turned away from the camera: a mesh of the content wound the wrong way round
// (or an open sheet seen from its back) would vanish or show its inside. So every view a player meets must
// look the same when every renderer draws both sides.
constexpr glm::ivec2 kSize{270, 480};
// Frames between two looks during a run.
constexpr int kLookEvery = 90;
// Pixels allowed to differ: where a back face ties in depth with the front face over it.
constexpr size_t kTolerated = kSize.x * kSize.y / 1000;

size_t Differing(const PixelImage& a, const PixelImage& b) {
    size_t count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
            count += std::max({d.r, d.g, d.b}) > 2;
        }
    return count;
}

class LevelFacesTest : public LevelRun, public ::testing::WithParamInterface<int> {
public:
    void SetUp() override {
        std::string error;
        view_ = OffscreenView::Open(kSize, error);
        ASSERT_TRUE(view_) << error;
        renderer_ = std::make_unique<RenderSystem>();
    }
    void TearDown() override {
        // What the level drew with (the skin stage's texture among it) goes before the context that owns it.
        renderer_.reset();
        engine_.reset();
        view_.reset();
    }

    // The frame as it is drawn, and as it is drawn with both sides of every mesh.
    void ExpectSameWithBothSides(const std::string& when) {
        PixelImage culled = Draw();
        auto renderers = World::FindObjectsOfType<Renderer>();
        std::vector<bool> own;
        for (Renderer* r : renderers)
            own.push_back(std::exchange(r->doubleSided, true));
        PixelImage both = Draw();
        for (size_t i = 0; i < renderers.size(); ++i)
            renderers[i]->doubleSided = own[i];
        ASSERT_EQ(culled.Width(), kSize.x);
        size_t differing = Differing(culled, both);
        EXPECT_LE(differing, kTolerated) << differing << " pixels differ " << when;
    }

private:
    PixelImage Draw() {
        view_->Bind();
        renderer_->Render();
        return view_->ReadPixels();
    }

    std::unique_ptr<OffscreenView> view_;
    std::unique_ptr<RenderSystem> renderer_;
};

// From the start through the carry and any chase to the win view, every second and a half.
TEST_P(LevelFacesTest, EveryViewOfTheLevelLooksTheSameWithBothSidesDrawn) {
    StartLevel(GetParam());
    if (HasFatalFailure())
        return;
    for (int frame = 0; frame <= kFrameLimit && !Won(); ++frame) {
        if (frame % kLookEvery == 0)
            ExpectSameWithBothSides("in frame " + std::to_string(frame));
        HoldFrame();
    }
    ASSERT_TRUE(Won());
    Simulate(2.0f);
    ExpectSameWithBothSides("in the win view");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFacesTest, ::testing::Range(1, 21),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The bonus levels after levels 3, 6 and 9, one of each template, at their start.
class BonusFacesTest : public LevelFacesTest {};

TEST_P(BonusFacesTest, TheBonusLevelLooksTheSameWithBothSidesDrawn) {
    WriteSave(R"({"level": )" + std::to_string(GetParam()) + "}");
    Boot();
    PublicParams::instance->itemByeList.assign(15, 0); // no skin window on the way
    Simulate(0.6f);
    Manager().NextLevel();
    Simulate(0.5f);
    ASSERT_EQ(LevelName().rfind("Bonus", 0), 0u) << LevelName();
    ExpectSameWithBothSides("at the start of " + LevelName());
}

INSTANTIATE_TEST_SUITE_P(Bonus, BonusFacesTest, ::testing::Values(3, 6, 9),
                         [](const auto& info) { return "After" + std::to_string(info.param); });

} // namespace
