#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Mesh;

// A mesh's triangles in GL buffers: positions and colours from the mesh, and
// for each vertex the slot of the part it belongs to (part index modulo
// kPartSlots), which the skinned shader uses to pick the part's bone matrix.
// Uploaded again whenever the mesh's version changes. Needs a GL context.
class GpuMesh {
public:
    // Bone matrices one skinned draw call can hold.
    static constexpr int kPartSlots = 32;

    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Uploads the mesh unless this version is here already; sends only the
    // edited vertices when the version is here but they changed.
    void Sync(const Mesh& mesh);
    // Draws indices [first, first + count) with the bound program.
    void Draw(uint32_t first, uint32_t count) const;
    // Indices uploaded; 0 for a mesh that cannot be drawn (an index past its vertices).
    uint32_t IndexCount() const { return indexCount_; }
    // False when the mesh's box of vertices, placed by `clip` (model to clip space), lies wholly
    // outside the view, so drawing it would show nothing.
    bool MayBeVisible(const glm::mat4& clip) const;
    // The larger of the width and the height, in pixels, that the box of vertices takes on a view of that
    // size; infinite when part of it lies behind the eye.
    float PixelSpan(const glm::mat4& clip, glm::vec2 viewport) const;
    // The same for any points.
    static float PixelSpanOf(const glm::mat4& clip, const glm::vec3* points, size_t count,
                             glm::vec2 viewport);

private:
    void SendEdits(const Mesh& mesh);
    // The corners of the box of vertices.
    std::array<glm::vec3, 8> Corners() const;

    unsigned vao_ = 0;
    unsigned vertices_ = 0;
    unsigned slots_ = 0;
    unsigned indices_ = 0;
    uint32_t indexCount_ = 0;
    glm::vec3 min_{0.0f};
    glm::vec3 max_{0.0f};
    uint64_t version_ = 0;
    uint64_t edits_ = 0;
    const Mesh* uploaded_ = nullptr;
};

} // namespace platform
