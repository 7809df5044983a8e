#pragma once
#include <glm/vec2.hpp>
#include <string>

namespace platform {

// One raw input happening, from SDL or from a scripted input file.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key };
    Kind kind = Kind::PointerMove;
    // Screen pixels, origin bottom-left (pointer kinds).
    glm::vec2 position{0, 0};
    // Key name in lower case, as SDL names keys ("g", "left", "space").
    std::string key;
};

} // namespace platform
