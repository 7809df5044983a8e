#pragma once
#include "platform/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// A perspective camera looking along its node's +z. The main camera is what
// the renderer draws with and what screen conversions use; the window (or the
// screenshot target) is its screen.
class Camera : public Component {
public:
    // The camera on the active node tagged "MainCamera", else the first active camera; nullptr when none.
    static Camera* Main();

    // World to view space (left-handed: +x right, +y up, +z into the screen); scale is ignored.
    glm::mat4 ViewMatrix() const;
    // View to clip space for a screen of the given width / height.
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Width / height of the engine's screen.
    static float ScreenAspect();

    // Screen pixels (origin bottom-left) of a world point; z is its depth along the camera's forward.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The same in viewport units: x and y from 0 to 1 across the screen; z is the depth.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // Screen pixels to viewport units (x and y divided by the screen's size); z is kept.
    static glm::vec3 ScreenToViewportPoint(const glm::vec3& screen);
    // Viewport units at a depth along the forward axis back to a world point.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

    // Vertical angle of view, degrees.
    float fieldOfView = 60;
    // On a screen narrower than this aspect (width / height), the field of view widens so that the width
    // seen stays what a screen of this aspect shows: a tall phone sees what a 9:16 one does, and more above
    // and below. 0 keeps the field of view on every screen.
    float minAspect = 0;
    // Distances along the forward axis between which things are drawn, world units.
    float nearClipPlane = 0.3f;
    float farClipPlane = 500;
    // What the frame is cleared to (RGBA, 0..1).
    glm::vec4 backgroundColor{0.56f, 0.82f, 0.98f, 1};
    // Distance fog that fades far geometry into fogColor between fogStart and fogEnd.
    bool fog = false;
    glm::vec4 fogColor{0.56f, 0.82f, 0.98f, 1};
    float fogStart = 40;
    float fogEnd = 120;
};

} // namespace platform
