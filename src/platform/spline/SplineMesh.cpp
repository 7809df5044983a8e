#include "platform/spline/SplineMesh.h"

#include "platform/data/TypeBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <vector>

namespace platform {

namespace {

constexpr float kTwoPi = 6.28318530717959f;

// A ring of the tube: centre, direction of the path, and the direction of the tube's first side.
struct Ring {
    glm::vec3 centre;
    glm::vec3 forward;
    glm::vec3 normal;
    float distance;
};

// Any unit vector at right angles to v.
glm::vec3 Perpendicular(const glm::vec3& v) {
    glm::vec3 axis = std::fabs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, v));
}

// Rings at the clip ends and at every cached sample between, their normals
// carried along by double reflection so the tube does not twist.
std::vector<Ring> MakeRings(const SplineComputer& path, double from, double to) {
    std::vector<SplineSample> along{path.EvaluateExact(from)};
    for (const SplineSample& s : path.Path().Samples())
        if (s.percent > from && s.percent < to)
            along.push_back(s);
    along.push_back(path.EvaluateExact(to));
    std::vector<Ring> rings;
    for (const SplineSample& s : along) {
        if (rings.empty()) {
            rings.push_back({s.position, s.forward, Perpendicular(s.forward), 0.0f});
            continue;
        }
        const Ring& last = rings.back();
        glm::vec3 v1 = s.position - last.centre;
        float c1 = glm::dot(v1, v1);
        glm::vec3 n = last.normal, t = last.forward;
        if (c1 > 1e-12f) {
            n -= (2.0f / c1) * glm::dot(v1, n) * v1;
            t -= (2.0f / c1) * glm::dot(v1, t) * v1;
        }
        glm::vec3 v2 = s.forward - t;
        float c2 = glm::dot(v2, v2);
        if (c2 > 1e-12f)
            n -= (2.0f / c2) * glm::dot(v2, n) * v2;
        // Keep the normal square to the path against rounding.
        n = n - s.forward * glm::dot(n, s.forward);
        n = glm::length(n) > 1e-6f ? glm::normalize(n) : Perpendicular(s.forward);
        rings.push_back({s.position, s.forward, n, last.distance + std::sqrt(c1)});
    }
    return rings;
}

} // namespace

void SplineMesh::SetClipRange(double from, double to) {
    clipFrom = from;
    clipTo = to;
}

void SplineMesh::LateUpdate() {
    UpdateMesh();
}

void SplineMesh::UpdateMesh() {
    SplineComputer* path = spline ? spline.Get() : GetNode().GetComponent<SplineComputer>();
    auto clamp = [](double p) { return std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 1.0); };
    double from = clamp(clipFrom), to = clamp(clipTo);
    const glm::mat4& placement = GetTransform().LocalToWorld();
    ObjectId id = path ? path->Id() : ObjectId{};
    uint64_t version = path ? path->Version() : 0;
    if (mesh_ && id == builtSpline_ && version == builtVersion_ && from == builtFrom_ && to == builtTo_ &&
        radius == builtRadius_ && sides == builtSides_ && placement == builtPlacement_)
        return;
    if (!mesh_)
        mesh_ = std::make_shared<Mesh>();
    builtSpline_ = id;
    builtVersion_ = version;
    builtFrom_ = from;
    builtTo_ = to;
    builtRadius_ = radius;
    builtSides_ = sides;
    builtPlacement_ = placement;
    if (path && to > from && path->PointCount() > 1)
        Rebuild(*path, from, to);
    else
        mesh_->Clear();
    auto* filter = GetNode().GetComponent<MeshFilter>();
    if (!filter)
        filter = GetNode().AddComponent<MeshFilter>();
    filter->mesh = mesh_;
}

void SplineMesh::Rebuild(const SplineComputer& path, double from, double to) {
    int around = std::clamp(sides, 3, 64);
    float r = std::max(radius, 0.0f);
    std::vector<Ring> rings = MakeRings(path, from, to);
    glm::mat4 toLocal = glm::inverse(GetTransform().LocalToWorld());
    glm::mat3 normalToLocal = glm::transpose(glm::inverse(glm::mat3(toLocal)));
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    auto add = [&](const glm::vec3& world, const glm::vec3& normal, const glm::vec2& uv) {
        vertices.push_back({glm::vec3(toLocal * glm::vec4(world, 1.0f)),
                            glm::normalize(normalToLocal * normal), glm::vec4(1.0f), uv});
        return uint32_t(vertices.size() - 1);
    };
    // The outward direction of side j of a ring.
    auto outward = [&](const Ring& ring, int j) {
        float a = kTwoPi * float(j % around) / float(around);
        return ring.normal * std::cos(a) + glm::cross(ring.forward, ring.normal) * std::sin(a);
    };
    auto columns = uint32_t(around + 1);
    for (const Ring& ring : rings)
        for (int j = 0; j <= around; ++j)
            add(ring.centre + outward(ring, j) * r, outward(ring, j),
                {float(j) / float(around), ring.distance});
    // Side quads, wound so that cross(b - a, c - a) points out of the tube.
    for (uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (uint32_t j = 0; j < uint32_t(around); ++j) {
            uint32_t v00 = i * columns + j, v01 = v00 + 1, v10 = v00 + columns, v11 = v10 + 1;
            indices.insert(indices.end(), {v00, v01, v10, v01, v11, v10});
        }
    // Flat caps: the start faces back along the path, the end forward.
    for (bool end : {false, true}) {
        const Ring& ring = end ? rings.back() : rings.front();
        glm::vec3 facing = end ? ring.forward : -ring.forward;
        uint32_t centre = add(ring.centre, facing, {0.5f, 0.5f});
        for (int j = 0; j < around; ++j) {
            glm::vec3 out = outward(ring, j);
            add(ring.centre + out * r, facing, {0.5f + 0.5f * out.x, 0.5f + 0.5f * out.y});
        }
        for (uint32_t j = 0; j < uint32_t(around); ++j) {
            uint32_t a = centre + 1 + j, b = centre + 1 + (j + 1) % uint32_t(around);
            indices.insert(indices.end(), end ? std::initializer_list<uint32_t>{centre, a, b}
                                              : std::initializer_list<uint32_t>{centre, b, a});
        }
    }
    mesh_->SetGeometry(std::move(vertices), std::move(indices));
}

} // namespace platform

SR_REFLECT_NAMED(platform::SplineMesh, "SplineMesh") {
    using M = platform::SplineMesh;
    t.Field("spline", &M::spline)
        .Field("radius", &M::radius)
        .Field("sides", &M::sides)
        .Field("clipFrom", &M::clipFrom)
        .Field("clipTo", &M::clipTo);
}
