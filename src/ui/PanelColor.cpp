#include "ui/PanelColor.h"

#include <glm/geometric.hpp>

bool PanelColor::IsUncaptured(const glm::vec4& color) {
    glm::vec4 d = color - kUncaptured;
    return glm::dot(d, d) < 9.9999994e-11f;
}
