#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

// How to open the game's window.
struct GlWindowOptions {
    glm::ivec2 size{540, 960};
    std::string title = "Stretch Rescue";
    // Hidden windows serve offscreen rendering (screenshots, render tests).
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    // Samples per pixel of the window's own framebuffer (1: no multisampling).
    int samples = 1;
};

// An SDL window with an OpenGL ES 3.0 context (depth 24, stencil 8), current
// on the calling thread for the window's lifetime. Works on SDL's offscreen
// driver, where there is no display.
class GlWindow {
public:
    // Opens the window; nullptr and a one-line reason in error when it cannot.
    static std::unique_ptr<GlWindow> Open(const GlWindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // The drawable size in pixels.
    glm::ivec2 DrawableSize() const;
    void SwapBuffers();
    SDL_Window* Sdl() const { return window_; }

private:
    GlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
};

} // namespace platform
