#pragma once
#include "platform/render/GlWindow.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace testing_support {

// A scene with a UI, drawn offscreen at a small screen size and read back.
// Set SR_UI_PICTURES to a folder to keep each rendered picture as a PNG.
class UiFixture : public SceneFixture {
public:
    // The engine goes first: its UI renderer frees GL objects while the context still exists.
    ~UiFixture() override { engine_.reset(); }
    // Writes the scene's nodes (a JSON array) and starts the engine on it.
    void StartUi(const std::string& nodes, glm::ivec2 screen = {270, 480});
    // Draws the UI over black and reads it back, top row first.
    platform::PixelImage Render();
    platform::Node& Find(const std::string& path);
    template <class T> T& Get(const std::string& path) { return *Find(path).GetComponent<T>(); }
    // A frame with a pointer event at a screen point (origin bottom-left).
    void Pointer(platform::InputEvent::Kind kind, glm::vec2 at);

    // Pixels of the picture whose colour is within tolerance of the given one.
    static size_t Count(const platform::PixelImage& image, glm::u8vec4 colour, int tolerance = 40);
    // True when the pixel at a screen point (origin bottom-left) is near the colour.
    static bool Near(const platform::PixelImage& image, glm::ivec2 at, glm::u8vec4 colour,
                     int tolerance = 40);

    glm::ivec2 screen_{270, 480};
    std::unique_ptr<platform::GlWindow> window_;
    std::unique_ptr<platform::RenderTarget> target_;
};

} // namespace testing_support
