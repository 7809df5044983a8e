#pragma once
#include <glm/vec4.hpp>

// The colour that a popup keeps for its dimming image before it has taken
// the image's own: opaque black.
class PanelColor {
public:
    static constexpr glm::vec4 kUncaptured{0, 0, 0, 1};

    // True while the colour is still the uncaptured one (within a squared distance of 1e-10).
    static bool IsUncaptured(const glm::vec4& color);
};
