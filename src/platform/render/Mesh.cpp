/*
 * Holds a mesh's geometry on the CPU and counts its changes, so that the renderer and the cached
 * box can tell when they are out of date. Changes to vertices go through one of two counters: the
 * version for a full upload, or the edit count with a range for a partial one.
 */
#include "platform/render/Mesh.h"

#include "platform/data/ContentLibrary.h"
#include "platform/data/ContentValidator.h"
#include "platform/render/MeshReader.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <limits>

namespace platform {

// The comma expression registers the loader during static initialisation and leaves true as the
// value.
static const bool kMeshesValidated =
    (ContentValidator::Register("meshes", [](const std::string& path, ContentLibrary& content,
                                             LoadErrors& errors) { content.Load<Mesh>(path, errors); }),
     true);

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& path, ContentLibrary& content, LoadErrors& errors) {
    return MeshReader::Read(path, content, errors);
}

// The edit range empties because the new version sends every vertex, while the edit count keeps
// growing.
void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    parts_.clear();
    if (!indices_.empty())
        parts_.push_back({"", "", 0, uint32_t(indices_.size())});
    drawCount_ = UINT32_MAX;
    editedFirst_ = editedEnd_ = 0;
    ++version_;
}

// Extra input is cut off at the end: five vertices written at 8 into a mesh of 10 change just 8
// and 9.
void Mesh::EditVertices(size_t first, const std::vector<MeshVertex>& vertices) {
    if (first >= vertices_.size() || vertices.empty())
        return;
    size_t end = std::min(vertices_.size(), first + vertices.size());
    std::copy(vertices.begin(), vertices.begin() + std::ptrdiff_t(end - first),
              vertices_.begin() + std::ptrdiff_t(first));
    // An empty range must not take part in the minimum, or its 0 would stretch the range back to
    // the first vertex.
    editedFirst_ = editedEnd_ > editedFirst_ ? std::min(editedFirst_, first) : first;
    editedEnd_ = std::max(editedEnd_, end);
    ++edits_;
}

// The source must be another mesh, since the loop reads its vertices while this one's grow. The
// inverse transpose keeps normals perpendicular to surfaces under uneven scale; a zero normal is
// left as it was to avoid dividing by zero.
void Mesh::AppendPart(const Mesh& source, const glm::mat4& transform, std::string name, std::string bone) {
    auto base = uint32_t(vertices_.size());
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (MeshVertex v : source.vertices_) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        glm::vec3 n = normalMatrix * v.normal;
        float length = glm::length(n);
        v.normal = length > 0.0f ? n / length : v.normal;
        vertices_.push_back(v);
    }
    auto first = uint32_t(indices_.size());
    // Source indices count from 0, so after 24 existing vertices index 3 becomes 27.
    for (uint32_t i : source.indices_)
        indices_.push_back(base + i);
    parts_.push_back({std::move(name), std::move(bone), first, uint32_t(source.indices_.size())});
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
    parts_.clear();
    ++version_;
}

void Mesh::SetColor(const glm::vec4& color) {
    for (MeshVertex& v : vertices_)
        v.color = color;
    ++version_;
}

// The cached versions start at 0 and the mesh's at 1, so the first call computes the box. Without
// vertices, min stays above max, which marks it empty.
const MeshBounds& Mesh::Bounds() const {
    if (boundsVersion_ == version_ && boundsEdits_ == edits_)
        return bounds_;
    boundsVersion_ = version_;
    boundsEdits_ = edits_;
    bounds_ = {glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (const MeshVertex& v : vertices_) {
        bounds_.min = glm::min(bounds_.min, v.position);
        bounds_.max = glm::max(bounds_.max, v.position);
    }
    return bounds_;
}

} // namespace platform
