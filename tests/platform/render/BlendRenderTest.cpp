#include "platform/core/Log.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "support/RenderFixture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

using namespace platform;

namespace {

class BlendRenderTest : public testing_support::RenderFixture {
public:
    void SetUp() override { camera_ = MakeCamera({0, 0, 1, 1}); }
    SpriteRenderer* MakeSprite(const glm::vec3& position, const glm::vec4& color,
                               const std::string& shape = "square", glm::vec2 size = {1, 1}) {
        Node* node = World::CreateNode("sprite");
        node->GetTransform().SetPosition(position);
        auto* sprite = node->AddComponent<SpriteRenderer>();
        sprite->color = color;
        sprite->sprite = shape;
        sprite->size = size;
        return sprite;
    }
    LineRenderer* MakeLine(std::vector<glm::vec3> points, float startWidth, float endWidth,
                           const glm::vec4& color) {
        auto* line = World::CreateNode("line")->AddComponent<LineRenderer>();
        line->positions = std::move(points);
        line->startWidth = startWidth;
        line->endWidth = endWidth;
        line->color = color;
        return line;
    }
    // The pixel where a world point lands.
    glm::u8vec4 At(const PixelImage& image, const glm::vec3& world) const {
        glm::vec3 s = camera_->WorldToScreenPoint(world);
        glm::ivec2 p{int(s.x), kSize.y - 1 - int(s.y)};
        if (glm::any(glm::lessThan(p, glm::ivec2(0))) || glm::any(glm::greaterThanEqual(p, kSize))) {
            ADD_FAILURE() << "the point lands off the screen";
            return {};
        }
        return image.At(p.x, p.y);
    }
    // Pixels per world unit at a depth, for this camera and view.
    float PixelsPerUnit(float depth) const {
        return float(kSize.y) / (2 * depth * std::tan(glm::radians(30.0f)));
    }
    Camera* camera_ = nullptr;
};

void ExpectColor(glm::u8vec4 actual, glm::vec3 expected, int tolerance = 3) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(int(actual[c]), int(std::round(expected[c] * 255)), tolerance) << "channel " << c;
}

// A half-transparent line over the blue background: its colour blends in,
// and it is as wide on screen as its width at each end says.
TEST_F(BlendRenderTest, LineBlendsItsColourAndTapersFromStartToEndWidth) {
    MakeLine({{-1.5f, 0, 5}, {0, 0, 5}, {1.5f, 0, 5}}, 0.8f, 0.2f, {1, 1, 0, 0.5f});
    PixelImage image = RenderFrame();
    ExpectColor(At(image, {0, 0, 5}), {0.5f, 0.5f, 0.5f});
    auto heightAt = [&](float x) {
        glm::vec3 s = camera_->WorldToScreenPoint({x, 0, 5});
        int column = int(s.x), count = 0;
        for (int y = 0; y < image.Height(); ++y)
            count += image.At(column, y).r > 64;
        return count;
    };
    float ppu = PixelsPerUnit(5);
    EXPECT_NEAR(heightAt(-1.4f), (0.8f - 0.6f * 0.1f / 3) * ppu, 1.5f);
    EXPECT_NEAR(heightAt(0), 0.5f * ppu, 1.5f);
    EXPECT_NEAR(heightAt(1.4f), (0.2f + 0.6f * 0.1f / 3) * ppu, 1.5f);
    EXPECT_EQ(Renderer().Stats().drawCalls, 1);
}

// Lines of fewer than two points draw nothing; repeated points still make a strip.
TEST_F(BlendRenderTest, DegenerateLinesDrawWhatTheyCan) {
    MakeLine({}, 0.5f, 0.5f, {1, 1, 1, 1});
    MakeLine({{0, 1, 5}}, 0.5f, 0.5f, {1, 1, 1, 1});
    MakeLine({{-1, -1, 5}, {-1, -1, 5}, {1, -1, 5}}, 0.5f, 0.5f, {1, 1, 1, 1});
    PixelImage image = RenderFrame();
    ExpectColor(At(image, {0, 1, 5}), {0, 0, 1});
    ExpectColor(At(image, {0, -1, 5}), {1, 1, 1});
}

// A line the camera looks at edge-on still faces it: a strip seen from above is as wide as seen from the
// front.
TEST_F(BlendRenderTest, LineFacesTheCameraWhateverItsDirection) {
    MakeLine({{0, -1, 6}, {0, 1, 6}}, 0.5f, 0.5f, {1, 1, 1, 1});
    MakeLine({{1.2f, 0, 3}, {1.2f, 0, 9}}, 0.5f, 0.5f, {1, 1, 1, 1});
    PixelImage image = RenderFrame();
    // Seen edge-on, the receding strip would cover next to nothing right of the upright one.
    int across = 0, receding = 0;
    glm::vec3 a = camera_->WorldToScreenPoint({0, 0, 6});
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            bool white = image.At(x, y).r > 128;
            across += white && y == kSize.y / 2 && std::abs(x - a.x) < 10;
            receding += white && x > a.x + 10;
        }
    EXPECT_NEAR(across, 0.5f * PixelsPerUnit(6), 1.5f);
    EXPECT_GT(receding, 100);
}

// Sprites draw their colour with its alpha, cut to their shape; nearer ones
// blend over farther ones whatever order they were made in.
TEST_F(BlendRenderTest, SpritesBlendBackToFrontInTheirShapes) {
    MakeSprite({0, 0, 4}, {1, 0, 0, 0.5f});
    MakeSprite({0, 0, 6}, {0, 1, 0, 0.5f}, "square", {3, 3});
    MakeSprite({1.2f, 2, 6}, {1, 1, 1, 1}, "circle", {1, 1});
    MakeSprite({-1.2f, -2, 6}, {1, 1, 1, 1}, "star", {1, 1});
    PixelImage image = RenderFrame();
    // red over (green over blue)
    ExpectColor(At(image, {0, 0, 4}), {0.5f, 0.25f, 0.25f});
    ExpectColor(At(image, {1.2f, 0, 6}), {0, 0.5f, 0.5f});
    ExpectColor(At(image, {1.2f, 2, 6}), {1, 1, 1});
    ExpectColor(At(image, {1.2f + 0.45f, 2 + 0.45f, 6}), {0, 0, 1}); // the disc's corner is cut away
    ExpectColor(At(image, {-1.2f, -2 + 0.3f, 6}), {1, 1, 1});        // the top point of the star
    ExpectColor(At(image, {-1.2f, -2 - 0.45f, 6}), {0, 0, 1});       // between its lower points
    EXPECT_EQ(Renderer().Stats().drawCalls, 1);
}

// Opaque meshes hide what is behind them, also blended things.
TEST_F(BlendRenderTest, MeshesHideSpritesBehindThem) {
    Node* box = World::CreateNode("box");
    box->GetTransform().SetPosition({0, 0, 5});
    box->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(MeshPrimitives::Box({1, 1, 1}));
    box->AddComponent<MeshRenderer>()->materialColor = {0, 0, 0, 1};
    MakeSprite({0, 0, 8}, {1, 1, 1, 1}, "square", {4, 4});
    PixelImage image = RenderFrame();
    ExpectColor(At(image, {0, 0, 5}), {0, 0, 0});
    ExpectColor(At(image, {1.5f, 0, 8}), {1, 1, 1});
    EXPECT_EQ(Renderer().Stats().drawCalls, 2);
}

// A PNG sprite shows its picture, upright; a missing file is reported once and draws nothing.
TEST_F(BlendRenderTest, ImageSpritesShowTheirPictureAndMissingOnesAreReported) {
    const unsigned char pixels[] = {255, 0,   0, 255, 255, 0,   0, 255,
                                    0,   255, 0, 255, 0,   255, 0, 255}; // red over green
    std::string path = (content_.Root() / "sprites" / "flag.png").string();
    std::filesystem::create_directories(content_.Root() / "sprites");
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, pixels, 8));
    MakeSprite({0, 0, 5}, {1, 1, 1, 1}, "sprites/flag.png", {2, 2});
    MakeSprite({0, 2, 5}, {1, 1, 1, 1}, "sprites/missing.png");
    MakeSprite({0, -2, 5}, {1, 1, 1, 1}, "../outside.png");
    LogCapture log;
    PixelImage image = RenderFrame();
    RenderFrame();
    ExpectColor(At(image, {0, 0.7f, 5}), {1, 0, 0}, 8);
    ExpectColor(At(image, {0, -0.7f, 5}), {0, 1, 0}, 8);
    ExpectColor(At(image, {0, 2, 5}), {0, 0, 1});
    ExpectColor(At(image, {0, -2, 5}), {0, 0, 1});
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprites/missing.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "../outside.png"));
}

} // namespace

namespace {

// Live particles draw as round camera-facing quads of their size and colour,
// in the same blended batch as sprites.
TEST_F(BlendRenderTest, ParticlesDrawAsRoundQuadsOfTheirColour) {
    Node* emitter = World::CreateNode("sparks");
    emitter->GetTransform().SetPosition({0, 0, 5});
    auto* particles = emitter->AddComponent<ParticleSystem>();
    particles->emissionRate = 0;
    particles->bursts = {{0, 2}};
    particles->startSpeed = 0;
    particles->shape = ParticleShape::Sphere;
    particles->radius = 0;
    particles->startSize = 2;
    particles->startColor = particles->endColor = {1, 0, 0, 0.5f};
    MakeSprite({0, 2, 5}, {1, 1, 1, 1});
    PixelImage image = RenderFrame();
    ASSERT_EQ(particles->Particles().size(), 2u);
    ExpectColor(At(image, {0, 0, 5}), {0.75f, 0, 0.25f}); // two halves of red over blue
    ExpectColor(At(image, {0.9f, 0.9f, 5}), {0, 0, 1});   // the quad's corner is outside the disc
    ExpectColor(At(image, {0, 2, 5}), {1, 1, 1});
    EXPECT_EQ(Renderer().Stats().drawCalls, 1);
}

} // namespace
