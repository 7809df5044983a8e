#pragma once
#include "platform/engine/EngineSystem.h"

#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class BlendBatch;
class Camera;
class GpuMesh;
class LineRenderer;
class Mesh;
class ParticleSystem;
class Renderer;
class ShaderProgram;
class SkinnedMeshRenderer;
class SpriteRenderer;
class TextureCache;

// What the last frame's drawing cost.
struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;
    int triangles = 0;
};

// Draws the scene with the main camera into whatever framebuffer is bound
// (the window or a RenderTarget), over the whole current viewport: first the
// cameras that draw into textures, then the clear, the opaque meshes, the
// blended pass back to front, then the overlays (the UI canvas). GL resources are made on the first Render,
// so the system needs a current GL ES 3 context from then until the engine is destroyed.
class RenderSystem : public EngineSystem {
public:
    using Overlay = std::function<void(glm::ivec2 viewport)>;

    // A mesh whose box shows fewer pixels wide and high than this is drawn in its coarse version, if it has
    // one; a skinned figure, by the span of its parts' places.
    static constexpr float kCoarseBelowPixels = 64;

    RenderSystem();
    ~RenderSystem() override;

    void Render() override;

    // Adds a drawing pass run after the 3D scene each frame, in the order added; returns its id.
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);
    // Overlays report their own draw calls here so that the frame's count is whole.
    void CountDrawCalls(int count) { stats_.drawCalls += count; }
    const RenderStats& Stats() const { return stats_; }

private:
    struct Frame;
    bool Prepare();
    void Clear(const glm::vec4& colour);
    void DrawTextureCameras();
    void DrawScene(const Camera& camera, glm::ivec2 viewport);
    void DrawOpaque(const Frame& frame);
    void DrawMeshes(const Frame& frame);
    static void SetCulling(const Renderer& renderer);
    void DrawSkinned(const Frame& frame);
    std::shared_ptr<const Mesh> SkinnedDetail(SkinnedMeshRenderer& renderer, const Frame& frame);
    void DrawSkinnedMesh(SkinnedMeshRenderer& renderer, int bonesLocation, const Frame& frame);
    void DrawBlended(const Frame& frame);
    void AddLine(const LineRenderer& line, const Frame& frame);
    void AddSprite(const SpriteRenderer& sprite, const Frame& frame);
    void AddParticles(const ParticleSystem& particles, const Frame& frame);
    void SetLighting(const ShaderProgram& program, const Frame& frame) const;
    void ApplyFog(const ShaderProgram& program, const Frame& frame) const;
    // The GPU copy of a mesh, uploaded again when the mesh changed.
    GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    // Drops the GPU copies of meshes that are gone or have not been drawn for a while.
    void EvictMeshes();

    struct CachedMesh {
        std::weak_ptr<const Mesh> mesh;
        std::unique_ptr<GpuMesh> gpu;
        uint64_t lastFrame = 0;
    };

    std::unique_ptr<ShaderProgram> lit_;
    std::unique_ptr<ShaderProgram> skinned_;
    std::unique_ptr<ShaderProgram> blend_;
    std::unique_ptr<BlendBatch> batch_;
    std::unique_ptr<TextureCache> textures_;
    std::unordered_map<const Mesh*, CachedMesh> meshes_;
    // Kept from frame to frame so that sizing a skinned figure allocates nothing.
    std::vector<glm::vec3> partPlaces_;
    uint64_t frame_ = 0;
    std::vector<std::pair<int, Overlay>> overlays_;
    int nextOverlay_ = 1;
    bool failed_ = false;
    RenderStats stats_;
};

} // namespace platform
