/*
 * Gathers transparent quads in memory, sorts them by depth and uploads them for drawing.
 * BeginPiece opens a range in vertices_, AddQuad appends six vertices and extends the latest
 * range, and Draw copies the ranges in sorted order into sorted_, which is what reaches the GL
 * buffer. The order of use is Clear, then each piece followed by its quads, then Draw; a quad
 * needs a piece opened before it.
 */
#include "platform/render/BlendBatch.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cstddef>

namespace platform {

BlendBatch::BlendBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // Each glVertexAttribPointer call stores the currently bound array buffer in the vertex array,
    // so this binding has to come before them.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(BlendVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BlendVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BlendVertex, color));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BlendVertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BlendVertex, shape));
    glBindVertexArray(0);
}

BlendBatch::~BlendBatch() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void BlendBatch::Clear() {
    vertices_.clear();
    pieces_.clear();
}

void BlendBatch::BeginPiece(float depth, unsigned texture) {
    // The piece starts at the current end of the vertex list with a count of 0, which grows as
    // quads are added.
    pieces_.push_back({depth, uint32_t(vertices_.size()), 0, texture});
}

void BlendBatch::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                         const glm::vec4& color, BlendShape shape) {
    float s = float(shape);
    AddQuad({a, color, {0, 0}, s}, {b, color, {1, 0}, s}, {c, color, {1, 1}, s}, {d, color, {0, 1}, s});
}

void BlendBatch::AddQuad(const BlendVertex& a, const BlendVertex& b, const BlendVertex& c,
                         const BlendVertex& d) {
    // The two triangles share the diagonal from a to c, so the corners must run around the quad;
    // swapping two neighbours would fold it over itself.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    pieces_.back().count += 6;
}

int BlendBatch::Draw() {
    if (vertices_.empty())
        return 0;
    // Far pieces first so that nearer ones blend over them; ties keep their order.
    std::stable_sort(pieces_.begin(), pieces_.end(),
                     [](const Piece& a, const Piece& b) { return a.depth > b.depth; });
    // Sorting moves only the pieces, whose ranges still index vertices_ in the order of adding.
    // The copy lays the vertices out in drawing order, so a run of pieces becomes one contiguous
    // range.
    sorted_.clear();
    for (const Piece& p : pieces_)
        sorted_.insert(sorted_.end(), vertices_.begin() + p.first, vertices_.begin() + p.first + p.count);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    size_t bytes = sorted_.size() * sizeof(BlendVertex);
    // Growing to at least double keeps a slowly rising vertex count from reallocating every frame:
    // with 1000 bytes held, a need of 1200 gives 2000 and a need of 5000 gives 5000.
    if (bytes > capacity_) {
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), sorted_.data());
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    GLint first = 0;
    // Only neighbours in depth order are joined. Textures 5, 5, 7, 5 make three calls, since
    // moving the last piece up to the first two would break the back-to-front order.
    for (size_t i = 0; i < pieces_.size();) {
        size_t end = i;
        GLsizei count = 0;
        for (; end < pieces_.size() && pieces_[end].texture == pieces_[i].texture; ++end)
            count += GLsizei(pieces_[end].count);
        glBindTexture(GL_TEXTURE_2D, pieces_[i].texture);
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
        ++calls;
        i = end;
    }
    glBindVertexArray(0);
    return calls;
}

} // namespace platform
