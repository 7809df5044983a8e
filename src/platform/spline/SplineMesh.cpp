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

using Ring = SplineMesh::Ring;

// Any unit vector at right angles to v.
glm::vec3 Perpendicular(const glm::vec3& v) {
    glm::vec3 axis = std::fabs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, v));
}

// The ring at s after `last`, its normal carried along by double reflection so the tube does not twist.
Ring NextRing(const Ring& last, const SplineSample& s) {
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
    return {s.position, s.forward, n, last.distance + std::sqrt(c1)};
}

// Side quads between consecutive rings of around + 1 vertices from `first` on,
// wound so that cross(b - a, c - a) points out of the tube.
void AddSides(std::vector<uint32_t>& indices, uint32_t first, uint32_t segments, uint32_t around) {
    uint32_t columns = around + 1;
    for (uint32_t i = 0; i < segments; ++i)
        for (uint32_t j = 0; j < around; ++j) {
            uint32_t v00 = first + i * columns + j, v01 = v00 + 1, v10 = v00 + columns, v11 = v10 + 1;
            indices.insert(indices.end(), {v00, v01, v10, v01, v11, v10});
        }
}

// A flat cap's fan around the centre vertex; the start faces back along the path, the end forward.
void AddCapFan(std::vector<uint32_t>& indices, uint32_t centre, uint32_t around, bool end) {
    for (uint32_t j = 0; j < around; ++j) {
        uint32_t a = centre + 1 + j, b = centre + 1 + (j + 1) % around;
        indices.insert(indices.end(), end ? std::initializer_list<uint32_t>{centre, a, b}
                                          : std::initializer_list<uint32_t>{centre, b, a});
    }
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
    bool built = mesh_ && id == builtSpline_ && version == builtVersion_ && from == builtFrom_ &&
                 radius == builtRadius_ && sides == builtSides_ && placement == builtPlacement_;
    if (built && to == builtTo_)
        return;
    if (!mesh_)
        mesh_ = std::make_shared<Mesh>();
    if (!built) {
        builtSpline_ = id;
        builtVersion_ = version;
        builtFrom_ = from;
        builtRadius_ = radius;
        builtSides_ = sides;
        builtPlacement_ = placement;
        if (path && path->PointCount() > 1 && from < 1.0)
            Build(*path, from);
        else
            mesh_->Clear();
    }
    builtTo_ = to;
    Clip(path, to);
    auto* filter = GetNode().GetComponent<MeshFilter>();
    if (!filter)
        filter = GetNode().AddComponent<MeshFilter>();
    filter->mesh = mesh_;
}

MeshVertex SplineMesh::Vertex(const glm::vec3& world, const glm::vec3& normal, const glm::vec2& uv) const {
    return {glm::vec3(toLocal_ * glm::vec4(world, 1.0f)), glm::normalize(normalToLocal_ * normal),
            glm::vec4(1.0f), uv};
}

// The outward direction of a ring's side.
glm::vec3 SplineMesh::Outward(const Ring& ring, int side) const {
    float a = kTwoPi * float(side % around_) / float(around_);
    return ring.normal * std::cos(a) + glm::cross(ring.forward, ring.normal) * std::sin(a);
}

void SplineMesh::AddRing(std::vector<MeshVertex>& vertices, const Ring& ring) const {
    float r = std::max(radius, 0.0f);
    for (int j = 0; j <= around_; ++j)
        vertices.push_back(Vertex(ring.centre + Outward(ring, j) * r, Outward(ring, j),
                                  {float(j) / float(around_), ring.distance}));
}

void SplineMesh::AddCap(std::vector<MeshVertex>& vertices, const Ring& ring, bool end) const {
    float r = std::max(radius, 0.0f);
    glm::vec3 facing = end ? ring.forward : -ring.forward;
    vertices.push_back(Vertex(ring.centre, facing, {0.5f, 0.5f}));
    for (int j = 0; j < around_; ++j) {
        glm::vec3 out = Outward(ring, j);
        vertices.push_back(Vertex(ring.centre + out * r, facing, {0.5f + 0.5f * out.x, 0.5f + 0.5f * out.y}));
    }
}

// The indices go: the end piece (the last ring before the clip end, the ring at
// it and the end cap, whose vertices are kept after the rest), the start cap,
// then the sides ring by ring, so that any clip end is drawn by a count of the
// first indices.
void SplineMesh::Build(const SplineComputer& path, double from) {
    around_ = std::clamp(sides, 3, 64);
    toLocal_ = glm::inverse(GetTransform().LocalToWorld());
    normalToLocal_ = glm::transpose(glm::inverse(glm::mat3(toLocal_)));
    SplineSample first = path.EvaluateExact(from);
    rings_ = {{first.position, first.forward, Perpendicular(first.forward), 0.0f}};
    ringPercents_ = {from};
    for (const SplineSample& s : path.Path().Samples())
        if (s.percent > from && s.percent < 1.0) {
            rings_.push_back(NextRing(rings_.back(), s));
            ringPercents_.push_back(s.percent);
        }
    std::vector<MeshVertex> vertices;
    for (const Ring& ring : rings_)
        AddRing(vertices, ring);
    uint32_t startCap = uint32_t(vertices.size());
    AddCap(vertices, rings_.front(), false);
    endPiece_ = uint32_t(vertices.size());
    // Room for the end piece, written by Clip.
    vertices.resize(vertices.size() + 2 * size_t(around_ + 1) + size_t(around_ + 1));
    auto around = uint32_t(around_);
    std::vector<uint32_t> indices;
    AddSides(indices, endPiece_, 1, around);
    AddCapFan(indices, endPiece_ + 2 * (around + 1), around, true);
    AddCapFan(indices, startCap, around, false);
    AddSides(indices, 0, uint32_t(rings_.size() - 1), around);
    mesh_->SetGeometry(std::move(vertices), std::move(indices));
}

void SplineMesh::Clip(const SplineComputer* path, double to) {
    if (!path || rings_.empty() || mesh_->Vertices().empty() || to <= builtFrom_) {
        mesh_->SetDrawCount(0);
        return;
    }
    // Rings [0, last] lie before the clip end; the end piece goes from the last to the ring at it.
    size_t last =
        size_t(std::lower_bound(ringPercents_.begin() + 1, ringPercents_.end(), to) - ringPercents_.begin()) -
        1;
    Ring end = NextRing(rings_[last], path->EvaluateExact(to));
    std::vector<MeshVertex> piece;
    AddRing(piece, rings_[last]);
    AddRing(piece, end);
    AddCap(piece, end, true);
    mesh_->EditVertices(endPiece_, piece);
    auto around = uint32_t(around_);
    mesh_->SetDrawCount(9 * around + 3 * around + 6 * around * uint32_t(last));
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
