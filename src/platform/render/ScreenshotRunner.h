#pragma once
#include <glm/vec2.hpp>
#include <string>

namespace platform {

class Engine;
class ScriptedRun;

// Where a screenshot goes and how big it is.
struct ScreenshotOptions {
    std::string path;
    glm::ivec2 size{540, 960};
};

// Runs a prepared scripted run (its fixed frame time, input, trace and watch)
// on a started engine, rendering every frame offscreen at the given size, and
// writes the last frame as a PNG: frame N always shows game time N x dt,
// whatever the machine's speed.
class ScreenshotRunner {
public:
    // False, with a one-line reason in error, when it cannot render or write the picture.
    static bool Run(Engine& engine, ScriptedRun& run, const ScreenshotOptions& options, std::string& error);
};

} // namespace platform
