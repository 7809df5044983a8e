/*
 * Computes a camera's view and projection and converts points between world, viewport and screen
 * pixels. Both matrices are rebuilt on each call from the node's transform and the public fields,
 * so changes to these take effect at once. The point conversions combine them with the current
 * engine's screen size and therefore need a current engine, whereas Main returns nullptr without
 * one.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

SR_REFLECT_NAMED(platform::Camera, "Camera") {
    using platform::Camera;
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("minAspect", &Camera::minAspect)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("fog", &Camera::fog)
        .Field("fogColor", &Camera::fogColor)
        .Field("fogStart", &Camera::fogStart)
        .Field("fogEnd", &Camera::fogEnd);
}

namespace platform {

Camera* Camera::Main() {
    if (!Engine::HasCurrent())
        return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : Engine::Current().Tree().FindObjectsOfType<Camera>()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        if (camera->GetNode().Tag() == "MainCamera")
            return camera;
        // Kept only as a fallback, since a tagged camera may still come later in the loop.
        if (!first)
            first = camera;
    }
    return first;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Only position and rotation go in, so view-space depths stay in world units even under a
    // scaled node.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // The projection divides by the distance between the planes, so near is held above zero and
    // far beyond near: near 0.3 with far 0 gives a far plane of 0.3003.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    aspect = std::max(aspect, 1e-4f);
    float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    // The visible width is proportional to tan(fov / 2) * aspect, so the tangent grows by
    // minAspect / aspect. At 90 degrees with minAspect 1 and aspect 0.5 it goes from 1 to 2, and
    // the angle widens to about 127 degrees. A minAspect of 0 never gets here, as aspect is at
    // least 1e-4.
    if (aspect < minAspect)
        fov = std::min(2 * std::atan(std::tan(fov / 2) * minAspect / aspect), glm::radians(179.0f));
    return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
}

float Camera::ScreenAspect() {
    glm::ivec2 size = Engine::Current().ScreenSize();
    // A screen without height counts as square, which avoids a division by zero.
    return size.y > 0 ? float(size.x) / float(size.y) : 1.0f;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix(ScreenAspect()) * view;
    // A point at the camera's own depth has no projection; keep it finite.
    float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    // The divided coordinates run from -1 to 1 across the screen, and halving and shifting them
    // gives 0 to 1. Depth comes from view space because projected depth is not linear in distance.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::ivec2 size = Engine::Current().ScreenSize();
    return {v.x * float(size.x), v.y * float(size.y), v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) {
    glm::ivec2 size = Engine::Current().ScreenSize();
    return {size.x > 0 ? screen.x / float(size.x) : 0.0f, size.y > 0 ? screen.y / float(size.y) : 0.0f,
            screen.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::mat4 projection = ProjectionMatrix(ScreenAspect());
    // The view-space point at depth z whose projection lands on the viewport point.
    glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    // In this projection w equals the view depth, so multiplying by the depth undoes the
    // perspective divide. With a 90 degree vertical angle projection[1][1] is 1, so at depth 10
    // the top edge (ndc.y = 1) lies at y = 10.
    glm::vec3 view{ndc.x * viewport.z / projection[0][0], ndc.y * viewport.z / projection[1][1], viewport.z};
    return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(view, 1.0f));
}

} // namespace platform
