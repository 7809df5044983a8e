/*
 * Keeps a line's points and width: point access by index goes through one range check that logs a
 * failure, and width is interpolated between the two ends.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform {

// A negative count is taken as 0, since cast to size_t it would become a huge size.
void LineRenderer::SetPositionCount(int count) {
    positions.resize(size_t(std::max(count, 0)), glm::vec3(0.0f));
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(index, "GetPosition") ? positions[size_t(index)] : glm::vec3(0.0f);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (CheckIndex(index, "SetPosition"))
        positions[size_t(index)] = position;
}

// Linear, with share cut to 0..1: widths 0.1 to 0.3 give 0.15 at a share of 0.25, and 0.3 at a
// share of 2.
float LineRenderer::WidthAt(float share) const {
    share = std::clamp(share, 0.0f, 1.0f);
    return startWidth + (endWidth - startWidth) * share;
}

bool LineRenderer::CheckIndex(int index, const char* operation) const {
    if (index >= 0 && index < PositionCount())
        return true;
    Log::Error("LineRenderer." + std::string(operation) + " on \"" + GetNode().Name() + "\": index " +
               std::to_string(index) + " outside the " + std::to_string(PositionCount()) + " points");
    return false;
}

} // namespace platform

SR_REFLECT_NAMED(platform::LineRenderer, "LineRenderer") {
    t.Field("positions", &platform::LineRenderer::positions)
        .Field("startWidth", &platform::LineRenderer::startWidth)
        .Field("endWidth", &platform::LineRenderer::endWidth)
        .Field("color", &platform::LineRenderer::color);
}
