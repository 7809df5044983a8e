/*
 * Sweeps a flat outline along a spline to make a closed bar. Each LateUpdate compares the spline,
 * its version, the outline, the overhang and the node's placement with those of the last build,
 * and stops there when nothing differs. Otherwise it derives a frame per cached sample, lays a
 * strip of quads along each side of the outline, caps both ends and hands the mesh to the node's
 * MeshFilter. The spline lies in world space and the vertices in the node's, so moving the node
 * also calls for a rebuild.
 */
#include "platform/spline/SplineExtrusion.h"

#include "platform/data/TypeBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <string>

namespace platform {

namespace {

using Frame = SplineExtrusion::Frame;

// Used by both outline checks: as the least doubled area, and as the slack that lets rounding on a
// straight run pass as convex.
constexpr float kMinArea = 1e-8f;

// Twice the signed area of an outline: above 0 when it winds counter-clockwise (x right, y up).
float DoubleArea(const std::vector<glm::vec2>& outline) {
    float sum = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 &a = outline[i], &b = outline[(i + 1) % outline.size()];
        // The cross product of neighbouring corners, the last pairing with the first. The unit
        // square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2.
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Every corner turns the same way (straight runs allowed).
bool Convex(const std::vector<glm::vec2>& outline, float winding) {
    size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = outline[(i + 1) % n] - outline[i], b = outline[(i + 2) % n] - outline[(i + 1) % n];
        // The turn has the sign of the winding when the corner bends outward, so the product is
        // positive for clockwise and counter-clockwise outlines alike.
        if ((a.x * b.y - a.y * b.x) * winding < -kMinArea)
            return false;
    }
    return true;
}

// The frame at a sample: the outline stays level, its x axis square to the path and to the world's up. A
// path running straight up keeps the x axis of the frame before.
Frame FrameAt(const SplineSample& s, const glm::vec3& rightBefore, float distance) {
    // A path along +z gives right = +x and up = +y. Near the vertical this product shrinks to
    // nothing, and normalising it would give no usable direction, hence the fallback.
    glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), s.forward);
    right = glm::length(right) > 1e-4f ? glm::normalize(right) : rightBefore;
    return {s.position, s.forward, right, glm::cross(s.forward, right), distance};
}

// Quads between consecutive frames for one side of the outline, whose two vertices a frame sit at `first` +
// 2 × frame; an outline wound counter-clockwise makes them face out.
void AddSide(std::vector<uint32_t>& indices, uint32_t first, uint32_t frames) {
    for (uint32_t i = 0; i + 1 < frames; ++i) {
        // a and b lie on this frame, c and d on the next. With first = 0 the first quad is 0,1,2
        // and 1,3,2, both wound the same way.
        uint32_t a = first + 2 * i, b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, b, c, b, d, c});
    }
}

} // namespace

std::optional<FieldProblem> SplineExtrusion::CheckFields(const SplineExtrusion& extrusion) {
    const auto& outline = extrusion.profile;
    if (int(outline.size()) < kMinCorners || int(outline.size()) > kMaxCorners)
        return FieldProblem{"profile", "expected " + std::to_string(kMinCorners) + " to " +
                                           std::to_string(kMaxCorners) + " corners, got " +
                                           std::to_string(outline.size())};
    float area = DoubleArea(outline);
    // Must precede the convexity check, which needs the sign of the area: with a winding of 0
    // every outline would pass.
    if (std::fabs(area) < kMinArea)
        return FieldProblem{"profile", "expected an outline with an area: its corners lie on one line"};
    if (!Convex(outline, area))
        return FieldProblem{"profile", "expected a convex outline"};
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(extrusion.overhang >= 0 && extrusion.overhang <= 1e6f))
        return FieldProblem{"overhang", "expected a length from 0 to 1000000"};
    return std::nullopt;
}

void SplineExtrusion::LateUpdate() {
    UpdateMesh();
}

// An assigned spline wins; otherwise the search starts at this node and climbs, so the nearest one
// applies.
SplineComputer* SplineExtrusion::Path() const {
    if (spline)
        return spline.Get();
    for (const Node* n = &GetNode(); n; n = n->Parent())
        if (auto* found = n->GetComponent<SplineComputer>())
            return found;
    return nullptr;
}

void SplineExtrusion::UpdateMesh() {
    SplineComputer* path = Path();
    const glm::mat4& placement = GetTransform().LocalToWorld();
    // The id is needed beside the version, since two splines can have the same version. Version 0
    // stands for no path.
    ObjectId id = path ? path->Id() : ObjectId{};
    uint64_t version = path ? path->Version() : 0;
    if (mesh_ && id == builtSpline_ && version == builtVersion_ && profile == builtProfile_ &&
        overhang == builtOverhang_ && placement == builtPlacement_)
        return;
    if (!mesh_)
        mesh_ = std::make_shared<Mesh>();
    // Recorded before the input is judged, so an unusable outline is not checked again every
    // frame, only after something changes.
    builtSpline_ = id;
    builtVersion_ = version;
    builtProfile_ = profile;
    builtOverhang_ = overhang;
    builtPlacement_ = placement;
    // A missing path, a single point or a bad outline empties the mesh, so the previous shape does
    // not linger.
    if (path && path->PointCount() > 1 && !CheckFields(*this))
        Build(*path);
    else
        mesh_->Clear();
    // The filter is added when the node has none. Rebuilds refill the same Mesh object, so holders
    // of the pointer see the new shape.
    auto* filter = GetNode().GetComponent<MeshFilter>();
    if (!filter)
        filter = GetNode().AddComponent<MeshFilter>();
    filter->mesh = mesh_;
}

// A frame at each of the path's cached samples, and one at each end of the overhang.
std::vector<Frame> SplineExtrusion::Frames(const SplineComputer& path) const {
    const auto& samples = path.Path().Samples();
    std::vector<Frame> frames;
    frames.reserve(samples.size() + 2);
    // World x is the fallback for a path that starts out vertical, where no earlier frame exists.
    Frame first = FrameAt(samples.front(), glm::vec3(1, 0, 0), 0.0f);
    // The extra frame takes distance 0 and the path's first sample starts at the overhang. With an
    // overhang of 2 and samples spanning 10, distances run 0, 2, ... 12, 14, so the texture
    // continues without a jump.
    if (overhang > 0) {
        frames.push_back(first);
        frames.back().origin -= first.forward * overhang;
        first.distance = overhang;
    }
    frames.push_back(first);
    for (size_t i = 1; i < samples.size(); ++i) {
        // Hands on both the x axis, for vertical stretches, and the running distance, measured
        // straight from sample to sample.
        const Frame& last = frames.back();
        frames.push_back(
            FrameAt(samples[i], last.right, last.distance + glm::distance(last.origin, samples[i].position)));
    }
    if (overhang > 0) {
        Frame end = frames.back();
        end.origin += end.forward * overhang;
        end.distance += overhang;
        frames.push_back(end);
    }
    return frames;
}

// Each side of the outline has its own two vertices a frame, so the bar's edges stay sharp; then the caps,
// fans over the convex outline.
void SplineExtrusion::Build(const SplineComputer& path) {
    // A copy, so the profile keeps its given order. Reversing a clockwise outline lets the normals
    // and triangles below assume counter-clockwise.
    std::vector<glm::vec2> outline = profile;
    if (DoubleArea(outline) < 0)
        std::reverse(outline.begin(), outline.end());
    glm::mat4 toLocal = glm::inverse(GetTransform().LocalToWorld());
    // Normals need the inverse transpose: under uneven scale the plain matrix would tilt them off
    // the surface.
    glm::mat3 normalToLocal = glm::transpose(glm::inverse(glm::mat3(toLocal)));
    auto vertex = [&](const Frame& f, glm::vec2 at, const glm::vec3& normal, glm::vec2 uv) {
        glm::vec3 world = f.origin + f.right * at.x + f.up * at.y;
        return MeshVertex{glm::vec3(toLocal * glm::vec4(world, 1.0f)), glm::normalize(normalToLocal * normal),
                          glm::vec4(1.0f), uv};
    };
    std::vector<Frame> frames = Frames(path);
    auto count = uint32_t(frames.size());
    size_t corners = outline.size();
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Two vertices per side and frame, plus one per corner for each cap: 4 corners and 10 frames
    // make 4 × (20 + 2) = 88.
    vertices.reserve(corners * (2 * frames.size() + 2));
    float around = 0;
    for (size_t i = 0; i < corners; ++i) {
        glm::vec2 a = outline[i], b = outline[(i + 1) % corners], edge = b - a;
        // Turns the edge a quarter clockwise, which points outward on a counter-clockwise outline:
        // a bottom edge (1, 0) gives (0, -1).
        glm::vec2 out = glm::normalize(glm::vec2(edge.y, -edge.x));
        float next = around + glm::length(edge);
        // Must come before the side's vertices are added, as the current size is the index of its
        // first vertex.
        AddSide(indices, uint32_t(vertices.size()), count);
        for (const Frame& f : frames) {
            glm::vec3 normal = f.right * out.x + f.up * out.y;
            vertices.push_back(vertex(f, a, normal, {around, f.distance}));
            vertices.push_back(vertex(f, b, normal, {next, f.distance}));
        }
        // The texture's u is the distance around the outline. The last side ends at the full
        // perimeter, not back at 0, so the texture does not run backwards across it.
        around = next;
    }
    for (const Frame* f : {&frames.front(), &frames.back()}) {
        bool end = f == &frames.back();
        auto first = uint32_t(vertices.size());
        // The caps need vertices of their own because their normals point along the path; their uv
        // is the corner's position in the outline.
        for (const glm::vec2& corner : outline)
            vertices.push_back(vertex(*f, corner, end ? f->forward : -f->forward, corner));
        // Four corners give the triangles 0,1,2 and 0,2,3 at the far end. The near cap swaps the
        // last two indices of each, so that it faces back.
        for (uint32_t k = 1; k + 1 < corners; ++k)
            indices.insert(indices.end(),
                           end ? std::initializer_list<uint32_t>{first, first + k, first + k + 1}
                               : std::initializer_list<uint32_t>{first, first + k + 1, first + k});
    }
    mesh_->SetGeometry(std::move(vertices), std::move(indices));
}

} // namespace platform

SR_REFLECT_NAMED(platform::SplineExtrusion, "SplineExtrusion") {
    using E = platform::SplineExtrusion;
    t.Field("spline", &E::spline)
        .Field("profile", &E::profile)
        .Field("overhang", &E::overhang)
        .Check(&E::CheckFields);
}
