#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputEvent.h"

namespace platform {

class Engine;

// A screenshot run: frames at a fixed frame time, each rendered, the last one written as a PNG.
struct ScreenshotOptions {
    std::string path;
    int frames = 1;
    float dt = 1.0f / 60.0f;
    glm::ivec2 size{540, 960};
    // The input of frame n (counted from 1); none when empty.
    std::function<std::vector<InputEvent>(uint64_t frame)> inputFor;
    // Runs after frame n (traces, watches).
    std::function<void(uint64_t frame)> afterFrame;
};

// Runs a started engine like a headless run but renders every frame at the
// given size offscreen, so that frame N always shows game time N x dt
// whatever the machine's speed.
class ScreenshotRunner {
public:
    // False, with a one-line reason in error, when it cannot render or write the picture.
    static bool Run(Engine& engine, const ScreenshotOptions& options, std::string& error);
};

} // namespace platform
