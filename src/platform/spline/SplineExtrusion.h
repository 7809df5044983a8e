#pragma once
#include "platform/core/Handle.h"
#include "platform/core/ObjectId.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class SplineComputer;
template <class T> struct Reflect;

// A bar of constant cross-section swept along a whole path: a kerb, a rail, a
// road's surface. The section is a convex outline in the path's frame (x to
// the right of the way, y up, in world units from the path), kept level with
// the world's up so a flat path gives a flat bar, and carried through every
// sample of the path, so a bend is one smooth surface rather than a row of
// straight pieces. It writes the MeshFilter on its node (adding one when
// there is none) and builds once, again only when the path's points, the
// outline, the overhang or the node's placement changed; the vertices are in
// the node's space. Sides are lit as flat faces across the outline's corners
// and smooth along the path; both ends are closed.
class SplineExtrusion : public Component {
public:
    // Bounds of an outline's corners.
    static constexpr int kMinCorners = 3;
    static constexpr int kMaxCorners = 64;

    // The path; none: the nearest SplineComputer on this node or above it.
    Handle<SplineComputer> spline;
    // The convex cross-section, either winding.
    std::vector<glm::vec2> profile{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // How far the bar runs on straight past each end of the path, world units.
    float overhang = 0;

    // The bar as last built; empty before the first build or without a path.
    std::shared_ptr<const Mesh> GetMesh() const { return mesh_; }
    // Builds the bar now if anything it depends on changed.
    void UpdateMesh();
    void LateUpdate() override;

    // A place of the sweep: where the outline's origin is, the way the path runs
    // there, the outline's x and y axes (all world space) and the distance along the bar.
    struct Frame {
        glm::vec3 origin;
        glm::vec3 forward;
        glm::vec3 right;
        glm::vec3 up;
        float distance;
    };

private:
    template <class T> friend struct Reflect;
    // Whether the outline can be swept: its corner count, a convex shape with an area.
    static std::optional<FieldProblem> CheckFields(const SplineExtrusion& extrusion);
    SplineComputer* Path() const;
    std::vector<Frame> Frames(const SplineComputer& path) const;
    void Build(const SplineComputer& path);

    std::shared_ptr<Mesh> mesh_;
    // What the current mesh was built from.
    ObjectId builtSpline_;
    uint64_t builtVersion_ = 0;
    std::vector<glm::vec2> builtProfile_;
    float builtOverhang_ = -1.0f;
    glm::mat4 builtPlacement_{0.0f};
};

} // namespace platform
