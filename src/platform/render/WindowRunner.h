#pragma once
#include "platform/input/InputEvent.h"
#include "platform/render/GlWindow.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;
class InputScript;

// How the game's window opens.
struct WindowRunOptions {
    glm::ivec2 size{540, 960};
    std::string title = "Stretch Rescue";
    // Samples a pixel for smooth edges; 1 or less: none. Fewer when the display offers fewer.
    int samples = 1;
    // Frames to run before the window closes by itself; 0: until the player or the game quits.
    int frames = 0;
    // Input played by frame alongside the player's, for measured runs; nullptr: none.
    const InputScript* script = nullptr;
};

// The program's window mode: a resizable portrait window with vsync, the
// engine's frames driven by real time, SDL's mouse, touch and keys as input.
// Going to the background stops game time and drawing until the app comes
// back. Open it before making the engine, so that the GL context outlives
// everything the engine draws with.
class WindowRunner {
public:
    // Opens the window; where no display can be opened, logs one line saying
    // so (pointing at --headless and --screenshot) and returns nullptr.
    static std::unique_ptr<WindowRunner> Open(const WindowRunOptions& options);

    // Adds input of its own before each frame, after the window's (a player that plays by itself).
    using InputSource = std::function<void(std::vector<InputEvent>&)>;

    // Runs a started engine until it or the window quits; returns the exit code.
    int Run(Engine& engine, const InputSource& extra = {});

private:
    WindowRunner(std::unique_ptr<GlWindow> window, const WindowRunOptions& options)
        : window_(std::move(window)), frames_(options.frames), script_(options.script) {}
    std::unique_ptr<GlWindow> window_;
    int frames_;
    const InputScript* script_;
};

} // namespace platform
