#pragma once
#include <glm/vec2.hpp>
#include <string>

namespace platform {

class Engine;
class OffscreenView;
class ScriptedRun;

// Runs a prepared scripted run (its fixed frame time, input, trace and watch)
// on a started engine, rendering every frame into an offscreen view (whose
// size is the screen's), and writes the last frame as a PNG: frame N always
// shows game time N x dt, whatever the machine's speed. Open the view before
// making the engine, so that the GL context outlives what the engine draws with.
class ScreenshotRunner {
public:
    // False, with a one-line reason in error, when it cannot run or write the picture.
    static bool Run(Engine& engine, ScriptedRun& run, OffscreenView& view, const std::string& path,
                    std::string& error);
};

} // namespace platform
