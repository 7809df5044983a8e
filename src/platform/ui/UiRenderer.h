#pragma once
#include "platform/engine/EngineSystem.h"
#include "platform/scene/SceneTree.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiMesh.h"

#include <glm/vec2.hpp>
#include <map>
#include <memory>

namespace platform {

class Sprite;

// Draws every active canvas over whatever target is bound, in one batched
// pass: quads sharing a texture and a stencil state go in one draw call.
// Owned by the engine (added by the first canvas); its GL objects are made on
// the first Draw and need the GL context to outlive the engine.
class UiRenderer : public EngineSystem {
public:
    UiRenderer();
    ~UiRenderer() override;

    // Draws the UI of the current engine's scene tree into the bound target
    // of the given size; uses and clears its stencil buffer.
    void Draw(glm::ivec2 viewport);
    // The quads and batches of the UI at a screen size, without drawing.
    const UiMesh& BuildMesh(const SceneTree& tree, glm::ivec2 viewport);
    // Draw calls made by the last Draw.
    int LastDrawCalls() const { return drawCalls_; }

private:
    struct Gl;
    void CreateGl();
    void Upload();
    unsigned TextureFor(const std::shared_ptr<const Sprite>& sprite);
    void Apply(const Material& material);

    GlyphAtlas atlas_;
    UiMesh mesh_{atlas_};
    std::unique_ptr<Gl> gl_;
    int drawCalls_ = 0;
};

} // namespace platform
