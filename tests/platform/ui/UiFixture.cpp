/*
 * Starts UI scenes from JSON, draws them offscreen and reads the pixels back for tests to measure.
 * StartUi has to come before Render, Find and Pointer, which work on the engine it starts. The
 * window and render target are made at the first Render and kept for later scenes, while each
 * StartUi replaces the engine.
 */
#include "UiFixture.h"

#include "platform/ui/UiRenderer.h"

#include <GLES3/gl3.h>
#include <cstdlib>

namespace testing_support {

using namespace platform;

void UiFixture::StartUi(const std::string& nodes, glm::ivec2 screen) {
    screen_ = screen;
    engine_.reset(); // one engine at a time: a test may start several scenes
    content_.Write("scenes/main.json", "{\"nodes\": " + nodes + "}");
    StartEngine();
    GetEngine().SetScreenSize(screen);
}

PixelImage UiFixture::Render() {
    // Opened on first use, so tests that only step the engine need no window.
    if (!window_) {
        std::string error;
        window_ = GlWindow::Open({{64, 64}, "ui test", false, false, false}, error);
        // ASSERT_TRUE can't be used in a function that returns a value, hence EXPECT_TRUE and the
        // empty picture.
        EXPECT_TRUE(window_) << error;
        if (!window_)
            return {};
        target_ = std::make_unique<RenderTarget>(screen_);
    }
    target_->Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GetEngine().GetOrAddSystem<UiRenderer>().Draw(screen_);
    PixelImage image = target_->ReadPixels();
    if (const char* folder = std::getenv("SR_UI_PICTURES")) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Names of parameterized tests contain slashes, which would point into a subfolder.
        for (char& c : name)
            if (c == '/')
                c = '_';
        std::string error;
        image.WritePng(std::string(folder) + "/" + name + ".png", error);
    }
    return image;
}

Node& UiFixture::Find(const std::string& path) {
    // For "Canvas/label" this is "Canvas", and "label" is looked up below that root. Without a
    // slash it is the whole path, so the root itself is returned.
    const std::string first = path.substr(0, path.find('/'));
    for (const auto& root : Tree().Roots()) {
        if (root->Name() != first)
            continue;
        if (first == path)
            return *root;
        if (Node* n = root->Find(path.substr(first.size() + 1)))
            return *n;
    }
    ADD_FAILURE() << "no node " << path;
    static Node none;
    return none;
}

void UiFixture::Pointer(InputEvent::Kind kind, glm::vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    Frame(1.0f / 60.0f, {e});
}

size_t UiFixture::Count(const PixelImage& image, glm::u8vec4 colour, int tolerance) {
    size_t n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            // Widened to int first: in unsigned bytes 10 - 20 would wrap to 246. Alpha is not
            // compared.
            glm::ivec4 d = glm::abs(glm::ivec4(image.At(x, y)) - glm::ivec4(colour));
            n += d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
        }
    return n;
}

bool UiFixture::Near(const PixelImage& image, glm::ivec2 at, glm::u8vec4 colour, int tolerance) {
    glm::ivec4 d = glm::abs(glm::ivec4(image.At(at.x, image.Height() - 1 - at.y)) - glm::ivec4(colour));
    return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

} // namespace testing_support
