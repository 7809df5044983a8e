/*
 * Registers the light's colours and intensity for reflection, finds the first usable light in the
 * current engine's node tree and derives its direction from the node's transform.
 */
#include "platform/render/Light.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"

#include <glm/geometric.hpp>

SR_REFLECT_NAMED(platform::Light, "Light") {
    using platform::Light;
    t.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor);
}

namespace platform {

Light* Light::Main() {
    // Without a current engine there is no tree to search, so callers get nullptr here too.
    if (!Engine::HasCurrent())
        return nullptr;
    for (Component* light : Engine::Current().Tree().ComponentsOf<Light>())
        if (light->IsActiveAndEnabled())
            return static_cast<Light*>(light);
    return nullptr;
}

glm::vec3 Light::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

} // namespace platform
