#pragma once
#include "platform/render/Mesh.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

// Procedural meshes, centred on the origin, white. Flat faces (box, plane,
// star, caps) have their own vertices with the face's normal, so edges stay
// sharp; round surfaces share smooth normals. Round shapes stand along +y.
class MeshPrimitives {
public:
    static Mesh Box(const glm::vec3& size = glm::vec3(1.0f));
    static Mesh Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
    // height is the whole length, caps included (at least 2 × radius).
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 4);
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
    // Base at −height/2, apex at +height/2.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    // In the x-z plane, facing +y.
    static Mesh Plane(const glm::vec2& size = glm::vec2(1.0f));
    // A flat star in the x-y plane, one point up, `depth` thick along z.
    static Mesh Star(int points = 5, float outerRadius = 0.5f, float innerRadius = 0.25f, float depth = 0.2f);
};

} // namespace platform
