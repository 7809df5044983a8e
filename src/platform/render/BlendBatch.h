#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace platform {

// Mask a blended quad or strip is cut by (see the blend fragment shader).
enum class BlendShape : uint8_t { Solid = 0, Disc = 1, Star = 2 };

// One vertex of the blended pass, in world space.
struct BlendVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
    float shape;
};

// The transparent geometry of one frame (line strips, sprite and particle
// quads) gathered as pieces, each with its depth from the camera and its
// texture, then drawn back to front: one draw call for each run of pieces
// that share a texture. Owns its GL buffers; needs a context.
class BlendBatch {
public:
    BlendBatch();
    ~BlendBatch();
    BlendBatch(const BlendBatch&) = delete;
    BlendBatch& operator=(const BlendBatch&) = delete;

    // Drops the previous frame's pieces.
    void Clear();
    // Starts a piece at the given depth, drawn with a texture; the quads added next belong to it.
    void BeginPiece(float depth, unsigned texture);
    // A quad from four corners in order around it (uv 0,0 at a, 1,0 at b, 1,1 at c, 0,1 at d).
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec4& color, BlendShape shape);
    // A quad with a colour per corner (line strips blend colours along their length).
    void AddQuad(const BlendVertex& a, const BlendVertex& b, const BlendVertex& c, const BlendVertex& d);
    // No pieces this frame.
    bool Empty() const { return pieces_.empty(); }
    // Sorts the pieces far to near and draws them with the bound program
    // (texture unit 0); returns the draw calls made.
    int Draw();

private:
    struct Piece {
        float depth;
        uint32_t first;
        uint32_t count;
        unsigned texture;
    };
    std::vector<BlendVertex> vertices_;
    std::vector<BlendVertex> sorted_;
    std::vector<Piece> pieces_;
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    size_t capacity_ = 0;
};

} // namespace platform
