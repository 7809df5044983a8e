/*
 * Builds white shapes out of vertices and triangles. Each shape function puts them into a
 * Geometry, and Build moves them into a Mesh. Flat faces go in through Quad or a fan of triangles;
 * round shapes are profiles of radius, height and normal that Revolve turns about the y axis.
 * Triangle settles the winding from the vertex normals, so callers must give the right normals but
 * need not care about corner order.
 */
#include "platform/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// Vertices and triangles being put together; triangles are wound to face
// along the normals of their vertices.
struct Geometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        vertices.push_back({position, normal, glm::vec4(1.0f), uv});
        return uint32_t(vertices.size() - 1);
    }
    // Skips triangles without area (at the poles of a revolved shape).
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3& pa = vertices[a].position;
        // The cross product is as long as twice the triangle's area, and dot(face, face) squares
        // that; a collapsed triangle has no usable direction for the facing test below.
        glm::vec3 face = glm::cross(vertices[b].position - pa, vertices[c].position - pa);
        if (glm::dot(face, face) < 1e-14f)
            return;
        glm::vec3 facing = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        if (glm::dot(face, facing) < 0.0f)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // A flat quad around centre, spanned by half-extents u and v.
    void Quad(const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v) {
        // u × v sets the normal, so swapping the spans flips the quad. The spans may not be zero
        // or parallel, as there would be no normal to normalise.
        glm::vec3 n = glm::normalize(glm::cross(u, v));
        uint32_t a = Add(centre - u - v, n, {0, 0});
        uint32_t b = Add(centre + u - v, n, {1, 0});
        uint32_t c = Add(centre + u + v, n, {1, 1});
        uint32_t d = Add(centre - u + v, n, {0, 1});
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    Mesh Build() {
        Mesh mesh;
        mesh.SetGeometry(std::move(vertices), std::move(indices));
        return mesh;
    }
};

// A point of a profile revolved about the y axis: distance from the axis,
// height and the normal in the (r, y) plane.
struct ProfilePoint {
    float r;
    float y;
    float nr;
    float ny;
};

// Revolves a profile, listed from the top down, into a closed surface. Two
// consecutive points at the same place make a sharp edge.
Mesh Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    segments = std::max(segments, 3);
    Geometry g;
    // One column more than segments: the seam is stored twice so that the texture coordinate can
    // reach 1 there instead of jumping back to 0.
    auto columns = uint32_t(segments + 1);
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        float v = profile.size() > 1 ? float(i) / float(profile.size() - 1) : 0.0f;
        for (int j = 0; j <= segments; ++j) {
            // j % segments gives the last column the very angle of the first, so the seam closes
            // without a rounding gap.
            float phi = 2.0f * kPi * float(j % segments) / float(segments);
            glm::vec3 around(std::cos(phi), 0.0f, std::sin(phi));
            glm::vec3 normal = glm::normalize(around * p.nr + glm::vec3(0, p.ny, 0));
            g.Add(around * p.r + glm::vec3(0, p.y, 0), normal, {float(j) / float(segments), v});
        }
    }
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        // Rows at the same place differ in their normals; a band between them would have no area.
        if (profile[i].r == profile[i + 1].r && profile[i].y == profile[i + 1].y)
            continue;
        for (uint32_t j = 0; j < uint32_t(segments); ++j) {
            // With 16 segments there are 17 columns: the cell i = 1, j = 2 has the corners 19, 20,
            // 36 and 37.
            uint32_t v00 = i * columns + j, v01 = v00 + 1, v10 = v00 + columns, v11 = v10 + 1;
            g.Triangle(v00, v01, v10);
            g.Triangle(v01, v11, v10);
        }
    }
    return g.Build();
}

// Points of a quarter circle of the given radius around height y, from
// angle a0 to a1 (radians from the top pole), steps + 1 of them.
void AddArc(std::vector<ProfilePoint>& out, float radius, float y, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        // For a sphere with 8 rings, i = 4 gives a = π/2: the full radius at height y, with the
        // normal straight out.
        float a = a0 + (a1 - a0) * float(i) / float(steps);
        float s = std::sin(a), c = std::cos(a);
        out.push_back({radius * s, y + radius * c, s, c});
    }
}

} // namespace

Mesh MeshPrimitives::Box(const glm::vec3& size) {
    Geometry g;
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n(0.0f), u(0.0f), v(0.0f);
            n[axis] = sign;
            // Taking the next two axes in cyclic order makes u × v point along +axis, and the swap
            // for negative faces turns it round. For axis 1, u lies along z and v along x.
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            if (sign < 0)
                std::swap(u, v);
            g.Quad(n * h[axis], u, v);
        }
    return g.Build();
}

Mesh MeshPrimitives::Sphere(float radius, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    AddArc(profile, radius, 0.0f, 0.0f, kPi, std::max(rings, 2));
    return Revolve(profile, segments);
}

Mesh MeshPrimitives::Capsule(float radius, float height, int segments, int rings) {
    // Half the straight part: radius 0.5 and height 2 give 0.5, with the tip at 0.5 + 0.5 = 1. At
    // 0 the two equator rows coincide and Revolve skips the band between them.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    AddArc(profile, radius, half, 0.0f, kPi * 0.5f, std::max(rings, 1));
    AddArc(profile, radius, -half, kPi * 0.5f, kPi, std::max(rings, 1));
    return Revolve(profile, segments);
}

Mesh MeshPrimitives::Cylinder(float radius, float height, int segments) {
    float h = height * 0.5f;
    // The rim points appear twice, once with the cap's normal and once with the wall's, which
    // keeps the edge sharp.
    return Revolve({{0, h, 0, 1},
                    {radius, h, 0, 1},
                    {radius, h, 1, 0},
                    {radius, -h, 1, 0},
                    {radius, -h, 0, -1},
                    {0, -h, 0, -1}},
                   segments);
}

Mesh MeshPrimitives::Cone(float radius, float height, int segments) {
    float h = height * 0.5f;
    // The slant runs along (radius, -height), so (height, radius) is perpendicular to it: radius
    // 0.5 and height 1 give about (0.894, 0.447).
    glm::vec2 side = glm::normalize(glm::vec2(height, radius));
    return Revolve(
        {{0, h, side.x, side.y}, {radius, -h, side.x, side.y}, {radius, -h, 0, -1}, {0, -h, 0, -1}},
        segments);
}

Mesh MeshPrimitives::Plane(const glm::vec2& size) {
    Geometry g;
    // z × x is +y, so the spans come in this order.
    g.Quad(glm::vec3(0.0f), {0, 0, size.y * 0.5f}, {size.x * 0.5f, 0, 0});
    return g.Build();
}

Mesh MeshPrimitives::Star(int points, float outerRadius, float innerRadius, float depth) {
    points = std::max(points, 3);
    std::vector<glm::vec3> outline;
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at the top and steps by π / points: with 5 points, tips lie at 90°, 162° and so
        // on, and the first notch at 126°.
        float a = kPi * 0.5f + kPi * float(i) / float(points);
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        outline.push_back({r * std::cos(a), r * std::sin(a), 0.0f});
    }
    Geometry g;
    glm::vec3 half(0, 0, depth * 0.5f);
    for (float sign : {-1.0f, 1.0f}) {
        glm::vec3 n(0, 0, sign);
        // The face is a fan from its centre, since the outline is not convex.
        uint32_t centre = g.Add(half * sign, n, {0.5f, 0.5f});
        auto first = uint32_t(g.vertices.size());
        for (const glm::vec3& p : outline)
            g.Add(p + half * sign, n, {0.5f + p.x / (2 * outerRadius), 0.5f + p.y / (2 * outerRadius)});
        for (uint32_t i = 0; i < outline.size(); ++i)
            g.Triangle(centre, first + i, first + (i + 1) % uint32_t(outline.size()));
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        glm::vec3 a = outline[i], b = outline[(i + 1) % outline.size()];
        glm::vec3 n = glm::normalize(glm::cross(b - a, glm::vec3(0, 0, 1)));
        // The sign of the cross product depends on which way the outline runs, so the normal is
        // turned away from the star's centre.
        if (glm::dot(n, a + b) < 0.0f)
            n = -n;
        glm::vec3 centre = (a + b) * 0.5f;
        glm::vec3 along = (b - a) * 0.5f;
        // A quad whose spans give the outward normal in either order.
        if (glm::dot(glm::cross(along, half), n) > 0.0f)
            g.Quad(centre, along, half);
        else
            g.Quad(centre, half, along);
    }
    return g.Build();
}

} // namespace platform
