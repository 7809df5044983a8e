#pragma once
#include "platform/core/Handle.h"
#include "platform/core/ObjectId.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

namespace platform {

class SplineComputer;

// A tube of `radius` with `sides` faces around, laid along the stretch of a
// path from clipFrom to clipTo (percents) and closed with flat caps. It
// writes the mesh of the MeshFilter on its node (adding one when there is
// none). The tube from clipFrom to the path's end is built once, and again
// only when clipFrom, the path's points, the radius, the sides or the node's
// placement changed; a moving clipTo only changes how much of it is drawn
// and the last piece up to the exact end, with its cap. The path is in world
// space; the vertices are in the node's space, so the tube lies on the path
// wherever the node is.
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

    // A ring of the tube in world space: centre, direction of the path, the
    // direction of the tube's first side, and the distance along the tube.
    struct Ring {
        glm::vec3 centre;
        glm::vec3 forward;
        glm::vec3 normal;
        float distance;
    };

private:
    void Build(const SplineComputer& path, double from);
    void Clip(const SplineComputer* path, double to);
    MeshVertex Vertex(const glm::vec3& world, const glm::vec3& normal, const glm::vec2& uv) const;
    glm::vec3 Outward(const Ring& ring, int side) const;
    void AddRing(std::vector<MeshVertex>& vertices, const Ring& ring) const;
    void AddCap(std::vector<MeshVertex>& vertices, const Ring& ring, bool end) const;

    std::shared_ptr<Mesh> mesh_;
    // The tube as built: its rings (from clipFrom, then the path's samples after
    // it), their percents, where the end piece's vertices start, and the space
    // the vertices are in.
    std::vector<Ring> rings_;
    std::vector<double> ringPercents_;
    uint32_t endPiece_ = 0;
    int around_ = 0;
    glm::mat4 toLocal_{1.0f};
    glm::mat3 normalToLocal_{1.0f};
    // What the current mesh was built from.
    ObjectId builtSpline_;
    uint64_t builtVersion_ = 0;
    double builtFrom_ = -1.0, builtTo_ = -1.0;
    float builtRadius_ = -1.0f;
    int builtSides_ = -1;
    glm::mat4 builtPlacement_{0.0f};
};

} // namespace platform
