#pragma once
#include "platform/core/Handle.h"
#include "platform/core/ObjectId.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>

namespace platform {

class SplineComputer;

// A tube of `radius` with `sides` faces around, laid along the stretch of a
// path from clipFrom to clipTo (percents) and closed with flat caps. It
// writes the mesh of the MeshFilter on its node (adding one when there is
// none) and rebuilds it after the frame's updates whenever the clip range,
// the path's points, the radius, the sides or the node's placement changed.
// The path is in world space; the vertices are in the node's space, so the
// tube lies on the path wherever the node is.
class SplineMesh : public Component {
public:
    // The path; none: the SplineComputer on this node.
    Handle<SplineComputer> spline;
    float radius = 0.5f;
    // Faces around the tube, 3 to 64.
    int sides = 8;
    // The stretch drawn, as percents of the path; nothing when clipTo <= clipFrom.
    double clipFrom = 0.0;
    double clipTo = 1.0;

    void SetClipRange(double from, double to);
    // The tube as last built; empty before the first build.
    std::shared_ptr<const Mesh> GetMesh() const { return mesh_; }
    // Rebuilds the tube now if anything it depends on changed.
    void UpdateMesh();
    void LateUpdate() override;

private:
    void Rebuild(const SplineComputer& path, double from, double to);

    std::shared_ptr<Mesh> mesh_;
    // What the current mesh was built from.
    ObjectId builtSpline_;
    uint64_t builtVersion_ = 0;
    double builtFrom_ = -1.0, builtTo_ = -1.0;
    float builtRadius_ = -1.0f;
    int builtSides_ = -1;
    glm::mat4 builtPlacement_{0.0f};
};

} // namespace platform
