#pragma once
#include <glm/vec2.hpp>
#include <string>

namespace platform {

class Engine;

// How the game's window opens.
struct WindowRunOptions {
    glm::ivec2 size{540, 960};
    std::string title = "Stretch Rescue";
};

// The program's window mode: a resizable portrait window with vsync, the
// engine's frames driven by real time, SDL's mouse, touch and keys as input.
// Going to the background stops game time and drawing until the app comes back.
class WindowRunner {
public:
    // Runs a started engine until it or the window quits; returns the exit code
    // (1, after one line saying why, when no window can be opened).
    static int Run(Engine& engine, const WindowRunOptions& options);
};

} // namespace platform
