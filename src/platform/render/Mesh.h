#pragma once
#include "platform/data/LoadError.h"
#include "platform/render/MeshPart.h"
#include "platform/render/MeshVertex.h"

#include <algorithm>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ContentLibrary;

// Axis-aligned box around a mesh's vertices; empty when min > max.
struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// A triangle mesh: vertices, indices (three per triangle, front faces wound so
// that cross(b - a, c - a) points out of the surface) and parts. Loaded from
// content/meshes/ as an asset, or built in code (primitives, spline tubes).
// Every change bumps Version(), so the renderer knows to upload it again.
class Mesh {
public:
    static std::string AssetKind() { return "a mesh"; }
    // Reads a mesh data file (see docs/meshes-and-splines.md); nothing on any error.
    static std::shared_ptr<Mesh> LoadAsset(const std::string& path, ContentLibrary& content,
                                           LoadErrors& errors);

    const std::string& AssetPath() const { return path_; }
    void SetAssetPath(std::string path) { path_ = std::move(path); }

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    // Never empty once the mesh has triangles: a mesh built in one piece has one unnamed part.
    const std::vector<MeshPart>& Parts() const { return parts_; }
    size_t TriangleCount() const { return indices_.size() / 3; }
    // Starts at 1 and grows with every change.
    uint64_t Version() const { return version_; }

    // Replaces the whole geometry with one unnamed, unbound part; every index is drawn.
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    // Overwrites vertices from `first` on, without a new Version(): the renderer
    // sends only the vertices edited since the geometry was set. Ignored past the end.
    void EditVertices(size_t first, const std::vector<MeshVertex>& vertices);
    // Vertices edited since the geometry was set, as [first, end), and a count of the edits.
    size_t EditedFirst() const { return editedFirst_; }
    size_t EditedEnd() const { return editedEnd_; }
    uint64_t Edits() const { return edits_; }
    // Renderers draw only the first `count` indices (all of them after SetGeometry):
    // a stretch of the mesh shown without building it again.
    void SetDrawCount(uint32_t count) { drawCount_ = count; }
    uint32_t DrawCount() const { return std::min(drawCount_, uint32_t(indices_.size())); }
    // Adds another mesh's triangles as one part, its vertices moved by `transform`.
    void AppendPart(const Mesh& source, const glm::mat4& transform, std::string name, std::string bone);
    void Clear();
    // Sets the colour of every vertex.
    void SetColor(const glm::vec4& color);

    // The box around the vertices, worked out again only after they changed.
    const MeshBounds& Bounds() const;

    // The same shape with fewer segments, drawn in its place where it shows small; none for meshes
    // without round parts.
    const std::shared_ptr<const Mesh>& Coarse() const { return coarse_; }
    void SetCoarse(std::shared_ptr<const Mesh> coarse) { coarse_ = std::move(coarse); }

private:
    std::string path_;
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<MeshPart> parts_;
    uint64_t version_ = 1;
    uint32_t drawCount_ = UINT32_MAX;
    size_t editedFirst_ = 0, editedEnd_ = 0;
    uint64_t edits_ = 0;
    std::shared_ptr<const Mesh> coarse_;
    mutable MeshBounds bounds_;
    // The version and edits the bounds were worked out for; none yet.
    mutable uint64_t boundsVersion_ = 0, boundsEdits_ = 0;
};

} // namespace platform
