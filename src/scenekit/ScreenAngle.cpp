/*
 * Measures an angle by the arc cosine of the normalised dot product, so left and right give the
 * same result.
 */
#include "scenekit/ScreenAngle.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

float ScreenAngle::FromUp(glm::vec2 direction) {
    const glm::vec2 up{0, 1};
    double lengths = double(glm::length(direction)) * double(glm::length(up));
    if (lengths < 1e-15)
        return 0;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    double cosine = std::clamp(double(glm::dot(direction, up)) / lengths, -1.0, 1.0);
    return float(glm::degrees(std::acos(cosine)));
}
