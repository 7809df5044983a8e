/*
 * Limits the light wrap to its usable range and registers the shared drawing fields for
 * reflection.
 */
#include "platform/render/Renderer.h"

#include "platform/data/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Renderer::LightWrap() const {
    // NaN is tested first because std::clamp would hand it back unchanged.
    return std::isnan(lightWrap) ? 0.0f : std::clamp(lightWrap, 0.0f, 1.0f);
}

} // namespace platform

SR_REFLECT_NAMED(platform::Renderer, "Renderer") {
    t.Field("materialColor", &platform::Renderer::materialColor)
        .Field("tint", &platform::Renderer::tint)
        .Field("lightWrap", &platform::Renderer::lightWrap)
        .Field("doubleSided", &platform::Renderer::doubleSided);
}
