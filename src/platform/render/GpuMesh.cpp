/*
 * Keeps one mesh in GL buffers, brings them up to date when the mesh changes, and works out from
 * its box of vertices whether and how large it shows. Sync compares the mesh's address, version
 * and edit count with the last upload, then sends everything, the edited stretch or nothing. Both
 * kinds of upload also maintain the box that the visibility and size tests read, so Sync has to
 * run before those tests and before Draw.
 */
#include "platform/render/GpuMesh.h"

#include "platform/render/Mesh.h"

#include <GLES3/gl3.h>
#include <cstddef>
#include <glm/common.hpp>
#include <limits>
#include <vector>

namespace platform {

// The vertex array records this layout once, so Sync and Draw need to bind just that.
GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &slots_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, color));
    // glVertexAttribPointer ties an attribute to the array buffer bound at that moment, so the
    // slots must be bound between the colour and slot attributes.
    glBindBuffer(GL_ARRAY_BUFFER, slots_);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    // The index buffer binding is part of the vertex array's state, so it has to happen before the
    // array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &slots_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Sync(const Mesh& mesh) {
    if (uploaded_ == &mesh && version_ == mesh.Version()) {
        if (edits_ != mesh.Edits())
            SendEdits(mesh);
        return;
    }
    // Recorded before the index check, so a rejected mesh is not checked again until its version
    // changes.
    uploaded_ = &mesh;
    version_ = mesh.Version();
    edits_ = mesh.Edits();
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    // An index past the vertices would make the GPU read outside the buffer: such a mesh draws nothing.
    indexCount_ = 0;
    for (uint32_t index : indices)
        if (index >= vertices.size())
            return;
    // One slot per vertex, taken from the part whose indices use it: with 32 slots, part 33 gets
    // slot 1. If parts shared a vertex, the later part would win.
    std::vector<float> slots(vertices.size(), 0.0f);
    const auto& parts = mesh.Parts();
    for (size_t p = 0; p < parts.size(); ++p)
        for (uint32_t i = parts[p].firstIndex;
             i < parts[p].firstIndex + parts[p].indexCount && i < indices.size(); ++i)
            if (indices[i] < slots.size())
                slots[indices[i]] = float(p % kPartSlots);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, slots_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(slots.size() * sizeof(float)), slots.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = uint32_t(indices.size());
    min_ = max_ = vertices.empty() ? glm::vec3(0.0f) : vertices.front().position;
    for (const MeshVertex& v : vertices) {
        min_ = glm::min(min_, v.position);
        max_ = glm::max(max_, v.position);
    }
}

// The mesh's edited range spans all edits since its geometry was set, so edits of 10 to 20 and
// then 50 to 60 send 10 to 60. A mesh without uploaded indices is skipped, as its buffer may not
// hold these vertices.
void GpuMesh::SendEdits(const Mesh& mesh) {
    edits_ = mesh.Edits();
    const auto& vertices = mesh.Vertices();
    size_t first = mesh.EditedFirst(), end = std::min(mesh.EditedEnd(), vertices.size());
    if (indexCount_ == 0 || first >= end)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(first * sizeof(MeshVertex)),
                    GLsizeiptr((end - first) * sizeof(MeshVertex)), vertices.data() + first);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The box only grows, so culling stays on the safe side.
    for (size_t i = first; i < end; ++i) {
        min_ = glm::min(min_, vertices[i].position);
        max_ = glm::max(max_, vertices[i].position);
    }
}

// Bits 0, 1 and 2 of the index choose the maximum of x, y and z: corner 5 is max x, min y, max z.
std::array<glm::vec3, 8> GpuMesh::Corners() const {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[size_t(i)] = {i & 1 ? max_.x : min_.x, i & 2 ? max_.y : min_.y, i & 4 ? max_.z : min_.z};
    return corners;
}

bool GpuMesh::MayBeVisible(const glm::mat4& clip) const {
    // Outside when every corner is beyond the same side of the view volume.
    int beyond[6] = {0, 0, 0, 0, 0, 0};
    // Comparing with w instead of dividing by it keeps the test valid for corners behind the eye.
    // A box outside near a corner of the view can still pass, which costs a draw but hides
    // nothing.
    for (const glm::vec3& corner : Corners()) {
        glm::vec4 p = clip * glm::vec4(corner, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            beyond[axis * 2] += p[axis] < -p.w;
            beyond[axis * 2 + 1] += p[axis] > p.w;
        }
    }
    for (int side : beyond)
        if (side == 8)
            return false;
    return true;
}

float GpuMesh::PixelSpan(const glm::mat4& clip, glm::vec2 viewport) const {
    std::array<glm::vec3, 8> corners = Corners();
    return PixelSpanOf(clip, corners.data(), corners.size(), viewport);
}

float GpuMesh::PixelSpanOf(const glm::mat4& clip, const glm::vec3* points, size_t count, glm::vec2 viewport) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < count; ++i) {
        glm::vec4 p = clip * glm::vec4(points[i], 1.0f);
        // Dividing by a w of zero or less would give a meaningless position, so one such point
        // makes the span infinite.
        if (p.w <= 0.0f)
            return std::numeric_limits<float>::infinity();
        low = glm::min(low, glm::vec2(p) / p.w);
        high = glm::max(high, glm::vec2(p) / p.w);
    }
    glm::vec2 span = (high - low) * 0.5f * viewport; // clip space spans 2 across the view
    return std::max(span.x, span.y);
}

void GpuMesh::Draw(uint32_t first, uint32_t count) const {
    // With an index buffer bound, the last argument is a byte offset: first 6 becomes 24.
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   (void*)(uintptr_t(first) * sizeof(uint32_t)));
    glBindVertexArray(0);
}

} // namespace platform
