#include "platform/data/ContentLibrary.h"
#include "platform/engine/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMesh.h"
#include "support/RenderFixture.h"
#include "support/SceneFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <tuple>

using namespace platform;

namespace {

struct PixelBox {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

class MeshRenderTest : public testing_support::RenderFixture {
public:
    MeshRenderer* MakeBox(const glm::vec3& position, const glm::vec3& size, const glm::vec4& color) {
        Node* node = World::CreateNode("box");
        node->GetTransform().SetPosition(position);
        node->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(MeshPrimitives::Box(size));
        auto* renderer = node->AddComponent<MeshRenderer>();
        renderer->materialColor = color;
        return renderer;
    }
    // The screen rectangle (rows counted from the top) that the projected corners of a box span.
    PixelBox ProjectBox(const Camera& camera, const MeshRenderer& box, const glm::vec3& size) {
        PixelBox r;
        for (int i = 0; i < 8; ++i) {
            glm::vec3 local = (glm::vec3(i & 1, (i >> 1) & 1, (i >> 2) & 1) - 0.5f) * size;
            glm::vec3 s = camera.WorldToScreenPoint(box.GetTransform().TransformPoint(local));
            glm::vec2 p{s.x, float(kSize.y) - s.y};
            r.min = glm::min(r.min, p);
            r.max = glm::max(r.max, p);
        }
        return r;
    }
    // Pixels of the colour inside the rectangle shrunk by a margin, and outside it grown by the margin.
    static std::pair<int, int> CountInsideOutside(const PixelImage& image, const PixelBox& box,
                                                  glm::u8vec4 color, float margin = 1.5f) {
        int inside = 0, outside = 0, insideTotal = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                glm::vec2 c{x + 0.5f, y + 0.5f};
                bool in = glm::all(glm::greaterThan(c, box.min + margin)) &&
                          glm::all(glm::lessThan(c, box.max - margin));
                bool out = glm::any(glm::lessThan(c, box.min - margin)) ||
                           glm::any(glm::greaterThan(c, box.max + margin));
                glm::u8vec4 p = image.At(x, y);
                bool match = std::abs(p.r - color.r) <= 6 && std::abs(p.g - color.g) <= 6 &&
                             std::abs(p.b - color.b) <= 6;
                insideTotal += in;
                inside += in && match;
                outside += out && match;
            }
        return {insideTotal - inside, outside};
    }
};

// An unlit box off the centre covers exactly the rectangle its projected corners span.
TEST_F(MeshRenderTest, BoxAppearsWhereTheProjectionPutsIt) {
    Camera* camera = MakeCamera({0, 0, 0, 1});
    for (glm::vec3 position : {glm::vec3(0.8f, 1.2f, 8), glm::vec3(-1.0f, -2.0f, 10), glm::vec3(0, 0, 4)}) {
        SCOPED_TRACE(position.y);
        MeshRenderer* box = MakeBox(position, {1, 1, 1}, {1, 0, 0, 1});
        PixelImage image = RenderFrame();
        PixelBox expected = ProjectBox(*camera, *box, {1, 1, 1});
        auto [missingInside, strayOutside] = CountInsideOutside(image, expected, {255, 0, 0, 255});
        EXPECT_EQ(missingInside, 0);
        EXPECT_EQ(strayOutside, 0);
        EXPECT_GT(CountColor(image, {255, 0, 0, 255}), size_t(50));
        box->GetNode().SetActive(false);
    }
    RenderFrame();
    EXPECT_EQ(Renderer().Stats().meshes, 0);
}

// The face toward the camera gets ambient × 0.8 (it faces sideways to the sky)
// plus the light's share, then fades into the fog with distance. A light wrap
// lets the light reach a face turned partly away from it.
TEST_F(MeshRenderTest, LightAndFogShadeTheFace) {
    Camera* camera = MakeCamera({0, 0, 0, 1});
    Node* lightNode = World::CreateNode("light");
    Light* light = lightNode->AddComponent<Light>();
    light->ambientColor = {0.5f, 0.5f, 0.5f, 1};
    light->color = {1, 1, 1, 1};
    light->intensity = 0.5f;
    MeshRenderer* box = MakeBox({0, 0, 8}, {2, 2, 2}, {1, 0.5f, 1, 1});
    struct Case {
        glm::vec3 lightEuler; // the light travels along its node's +z
        bool fog;
        float wrap;
        glm::vec3 expected; // 0..1
    } cases[] = {
        {{0, 0, 0}, false, 0, glm::vec3(1, 0.5f, 1) * (0.4f + 0.5f)},
        {{0, 60, 0}, false, 0, glm::vec3(1, 0.5f, 1) * (0.4f + 0.25f)},
        {{0, 180, 0}, false, 0, glm::vec3(1, 0.5f, 1) * 0.4f},
        {{0, 0, 0}, true, 0, glm::vec3(0.5f, 0.5f, 0.5f) * 0.5f + glm::vec3(1, 0.5f, 1) * 0.9f * 0.5f},
        // Wrapped: (facing + wrap) / (1 + wrap) of the light, nothing once turned fully away.
        {{0, 60, 0}, false, 1, glm::vec3(1, 0.5f, 1) * (0.4f + 0.5f * 0.75f)},
        {{0, 120, 0}, false, 1, glm::vec3(1, 0.5f, 1) * (0.4f + 0.5f * 0.25f)},
        {{0, 120, 0}, false, 0.5f, glm::vec3(1, 0.5f, 1) * 0.4f},
        {{0, 180, 0}, false, 1, glm::vec3(1, 0.5f, 1) * 0.4f},
        {{0, 120, 0}, false, 7, glm::vec3(1, 0.5f, 1) * (0.4f + 0.5f * 0.25f)}, // as 1
    };
    for (const Case& c : cases) {
        box->lightWrap = c.wrap;
        SCOPED_TRACE(testing::Message() << c.lightEuler.y << " wrap " << c.wrap);
        lightNode->GetTransform().SetEulerAngles(c.lightEuler);
        camera->fog = c.fog;
        camera->fogColor = {0.5f, 0.5f, 0.5f, 1};
        // The front face lies 7 units away: halfway from 6 to 8.
        camera->fogStart = 6 - 0.001f;
        camera->fogEnd = 8 + 0.001f;
        PixelImage image = RenderFrame();
        glm::u8vec4 centre = image.At(kSize.x / 2, kSize.y / 2);
        glm::ivec3 expected = glm::ivec3(glm::round(glm::clamp(c.expected, 0.0f, 1.0f) * 255.0f));
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(int(centre[ch]), expected[ch], 3) << "channel " << ch;
    }
}

// A mesh whose vertices change is drawn as it is now; a swapped mesh replaces the old one.
TEST_F(MeshRenderTest, ChangedAndSwappedMeshesDrawAnew) {
    MakeCamera();
    MeshRenderer* box = MakeBox({0, 0, 6}, {1, 1, 1}, {1, 1, 1, 1});
    auto mesh = std::make_shared<Mesh>(MeshPrimitives::Box({1, 1, 1}));
    box->GetNode().GetComponent<MeshFilter>()->mesh = mesh;
    EXPECT_GT(CountColor(RenderFrame(), {255, 255, 255, 255}), size_t(100));
    mesh->SetColor({0, 0, 1, 1});
    PixelImage image = RenderFrame();
    EXPECT_EQ(CountColor(image, {255, 255, 255, 255}), size_t(0));
    EXPECT_GT(CountColor(image, {0, 0, 255, 255}), size_t(100));
    auto big = std::make_shared<Mesh>(MeshPrimitives::Box({3, 3, 1}));
    big->SetColor({0, 1, 0, 1});
    box->GetNode().GetComponent<MeshFilter>()->mesh = big;
    image = RenderFrame();
    EXPECT_EQ(CountColor(image, {0, 0, 255, 255}), size_t(0));
    EXPECT_GT(CountColor(image, {0, 255, 0, 255}), size_t(1000));
    EXPECT_EQ(Renderer().Stats().drawCalls, 1);
}

// Parts bound to bones follow them; unbound parts follow the renderer's node; one draw call for all.
TEST_F(MeshRenderTest, SkinnedPartsFollowTheirBones) {
    Camera* camera = MakeCamera();
    Node* root = World::CreateNode("figure");
    root->GetTransform().SetPosition({0, 0, 10});
    Node* arm = root->AddChild(std::make_unique<Node>("arm"));
    auto mesh = std::make_shared<Mesh>();
    Mesh red = MeshPrimitives::Box({1, 1, 1});
    red.SetColor({1, 0, 0, 1});
    Mesh green = MeshPrimitives::Box({1, 1, 1});
    green.SetColor({0, 1, 0, 1});
    mesh->AppendPart(red, glm::mat4(1.0f), "body", "");
    mesh->AppendPart(green, glm::mat4(1.0f), "hand", "arm");
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = mesh;
    arm->GetTransform().SetLocalPosition({0, 3, 0});
    PixelImage image = RenderFrame();
    auto at = [&](const glm::vec3& world) {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        EXPECT_TRUE(s.x >= 0 && s.x < kSize.x && s.y > 0 && s.y <= kSize.y);
        return image.At(int(s.x), kSize.y - 1 - int(s.y));
    };
    EXPECT_EQ(at({0, 0, 10}), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(at({0, 3, 10}), glm::u8vec4(0, 255, 0, 255));
    arm->GetTransform().SetLocalPosition({0, -3, 0});
    image = RenderFrame();
    EXPECT_EQ(at({0, 3, 10}), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(at({0, -3, 10}), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(Renderer().Stats().drawCalls, 1);
}

} // namespace

namespace {

// The arm's tube is the MeshFilter mesh its SplineMesh writes: drawn like any
// mesh, along the path's clipped stretch only.
TEST_F(MeshRenderTest, SplineTubeDrawsAlongItsClippedPath) {
    Camera* camera = MakeCamera();
    Node* node = World::CreateNode("arm");
    auto* path = node->AddComponent<SplineComputer>();
    path->SetPoints({{-1.5f, 0, 8}, {0, 0, 8}, {1.5f, 0, 8}});
    auto* tube = node->AddComponent<SplineMesh>();
    tube->radius = 0.3f;
    tube->SetClipRange(0, 0.5);
    node->AddComponent<MeshRenderer>()->materialColor = {1, 0.5f, 0, 1};
    Frame(); // the tube is built after the frame's updates, then drawn
    PixelImage image = RenderFrame();
    auto at = [&](const glm::vec3& world) {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return image.At(int(s.x), kSize.y - 1 - int(s.y));
    };
    EXPECT_EQ(at({-1.0f, 0, 8}), glm::u8vec4(255, 128, 0, 255));
    EXPECT_EQ(at({1.0f, 0, 8}), glm::u8vec4(0, 0, 0, 255));

    // The clip end moves on and back without a rebuild: what is drawn follows it both ways.
    for (auto [to, orange, black] : {std::tuple{1.0, 1.0f, 2.0f}, std::tuple{0.25, -1.0f, -0.2f}}) {
        tube->SetClipRange(0, to);
        Frame();
        image = RenderFrame();
        EXPECT_EQ(at({orange, 0, 8}), glm::u8vec4(255, 128, 0, 255)) << to;
        EXPECT_EQ(at({black, 0, 8}), glm::u8vec4(0, 0, 0, 255)) << to;
    }
}

// Whatever the scene's order, the nearest surface shows; where two lie in one
// plane, the one later in the scene does, as it always has.
TEST_F(MeshRenderTest, TheNearestSurfaceShowsAndTiesGoToTheLaterMesh) {
    MakeCamera();
    MakeBox({0, 0, 6}, {1, 1, 1}, {1, 0, 0, 1});
    MakeBox({0, 0, 10}, {40, 40, 1}, {0, 0, 1, 1});
    PixelImage image = RenderFrame();
    EXPECT_EQ(image.At(kSize.x / 2, kSize.y / 2), glm::u8vec4(255, 0, 0, 255)) << "the near box, made first";
    EXPECT_EQ(image.At(2, 2), glm::u8vec4(0, 0, 255, 255)) << "the far one around it";
    MakeBox({0, 0, 6}, {1, 1, 1}, {0, 1, 0, 1});
    image = RenderFrame();
    EXPECT_EQ(image.At(kSize.x / 2, kSize.y / 2), glm::u8vec4(0, 255, 0, 255)) << "the same box, made later";
}

} // namespace

namespace {

// Meshes wholly outside the view cost no draw call; one that reaches into it,
// or that the camera stands inside, is drawn.
TEST_F(MeshRenderTest, MeshesOutsideTheViewAreSkipped) {
    Camera* camera = MakeCamera();
    camera->farClipPlane = 100;
    struct Case {
        glm::vec3 position;
        glm::vec3 size;
        bool drawn;
    } cases[] = {
        {{0, 0, -5}, {1, 1, 1}, false},   // behind
        {{-20, 0, 5}, {1, 1, 1}, false},  // far to the left
        {{0, 30, 5}, {1, 1, 1}, false},   // above
        {{0, 0, 150}, {1, 1, 1}, false},  // beyond the far plane
        {{-1.8f, 0, 5}, {1, 1, 1}, true}, // across the left edge
        {{0, 0, 0}, {4, 4, 4}, true},     // around the camera
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.x + c.position.y * 10 + c.position.z * 100);
        MeshRenderer* box = MakeBox(c.position, c.size, {1, 1, 1, 1});
        box->doubleSided = true; // seen from inside, the box around the camera shows its back faces
        PixelImage image = RenderFrame();
        EXPECT_EQ(Renderer().Stats().drawCalls, c.drawn ? 1 : 0);
        EXPECT_EQ(CountColor(image, {255, 255, 255, 255}) > 0, c.drawn);
        World::Destroy(box->GetNode());
    }
}

// A mesh that shows small is drawn in its coarse version; near, or without one, in its own.
TEST_F(MeshRenderTest, MeshesThatShowSmallDrawTheirCoarseVersion) {
    testing_support::TempContent content;
    content.Write("meshes/ball.json", R"({"primitive": "sphere", "radius": 0.5})");
    // Two balls 2 m apart, each about its own bone.
    content.Write("meshes/figure.json", R"({"parts": [{"primitive": "sphere", "radius": 0.5, "bone": "a"},
                                                     {"primitive": "sphere", "radius": 0.5, "bone": "b"}]})");
    ContentLibrary library(content.Root());
    LoadErrors errors;
    std::shared_ptr<const Mesh> ball = library.Load<Mesh>("meshes/ball", errors);
    std::shared_ptr<const Mesh> figure = library.Load<Mesh>("meshes/figure", errors);
    ASSERT_TRUE(ball && ball->Coarse() && figure && figure->Coarse());
    Camera* camera = MakeCamera();
    camera->farClipPlane = 1000;
    Node* node = World::CreateNode("ball");
    node->AddComponent<MeshFilter>()->mesh = ball;
    auto* plain = node->AddComponent<MeshRenderer>();
    Node* root = World::CreateNode("figure");
    root->AddChild(std::make_unique<Node>("a"))->GetTransform().SetLocalPosition({-1, 0, 0});
    root->AddChild(std::make_unique<Node>("b"))->GetTransform().SetLocalPosition({1, 0, 0});
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = figure;
    // The ball's box at distance d: its near face, at d - 0.5, shows 0.5 / ((d - 0.5) tan 30 degrees) of
    // the view's height; the figure's bones, 2 m apart at d, 1 / (d tan 30 degrees) of its width (half as
    // many pixels as its height).
    float tan30 = std::tan(glm::radians(30.0f));
    float ballFrom = 0.5f + 0.5f * float(kSize.y) / (RenderSystem::kCoarseBelowPixels * tan30);
    float figureFrom = float(kSize.y) / (RenderSystem::kCoarseBelowPixels * tan30);
    struct Case {
        Node* shown;
        float distance;
        const Mesh* drawn;
    } cases[] = {{node, ballFrom * 0.9f, ball.get()},
                 {node, ballFrom * 1.1f, ball->Coarse().get()},
                 {root, figureFrom * 0.9f, figure.get()},
                 {root, figureFrom * 1.1f, figure->Coarse().get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown->Name() + " at " + std::to_string(c.distance));
        plain->SetEnabled(c.shown == node);
        skin->SetEnabled(c.shown == root);
        c.shown->GetTransform().SetPosition({0, 0, c.distance});
        PixelImage image = RenderFrame();
        EXPECT_EQ(Renderer().Stats().triangles, int(c.drawn->TriangleCount()));
        EXPECT_GT(CountColor(image, {255, 255, 255, 255}), 0);
    }
}

// A closed shape shows its outside only: from within, its faces are turned away and skipped unless the
// renderer is double-sided; a lone triangle shows from the side it winds clockwise.
TEST_F(MeshRenderTest, FacesTurnedAwayAreSkippedUnlessDoubleSided) {
    MakeCamera();
    struct Case {
        const char* what;
        bool fromInside;
        bool doubleSided;
        bool shown;
    } cases[] = {
        {"outside", false, false, true},
        {"inside", true, false, false},
        {"inside, double-sided", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer* box =
            MakeBox({0, 0, c.fromInside ? 0.0f : 5.0f}, glm::vec3(c.fromInside ? 4 : 1), {1, 1, 1, 1});
        box->doubleSided = c.doubleSided;
        EXPECT_EQ(CountColor(RenderFrame(), {255, 255, 255, 255}) > 0, c.shown);
        World::Destroy(box->GetNode());
    }
    Node* node = World::CreateNode("triangle");
    node->GetTransform().SetPosition({0, 0, 5});
    std::vector<MeshVertex> corners(3);
    corners[0].position = {-1, -1, 0};
    corners[1].position = {0, 1, 0};
    corners[2].position = {1, -1, 0};
    auto mesh = std::make_shared<Mesh>();
    mesh->SetGeometry(corners, {0, 1, 2});
    node->AddComponent<MeshFilter>()->mesh = mesh;
    node->AddComponent<MeshRenderer>();
    size_t clockwise = CountColor(RenderFrame(), {255, 255, 255, 255});
    mesh->SetGeometry(corners, {0, 2, 1});
    size_t counterClockwise = CountColor(RenderFrame(), {255, 255, 255, 255});
    EXPECT_GT(clockwise, 100u);
    EXPECT_EQ(counterClockwise, 0u);
}

} // namespace
