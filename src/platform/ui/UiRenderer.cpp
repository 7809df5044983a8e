/*
 * Turns the scene's canvases into triangles and draws them through one shader. Draw rebuilds mesh_
 * by a walk in draw order, makes the GL objects if there are none, uploads glyphs and vertices,
 * then issues one call for each batch after setting its texture and stencil state. Masks rely on
 * that order: MeshVisitor adds a mask's shape on Enter and an undoing copy on Leave, with the
 * children between them. Indices and sprite textures are kept from frame to frame, the vertices
 * are not.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/ShaderProgram.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Sprite.h"

#include <GLES3/gl3.h>
#include <vector>

namespace platform {

namespace {

// Locations 0 to 5 must match the order of the attribute table in CreateGl. Positions map from
// pixels to clip space with y up: at a viewport 200 wide, x 150 becomes 150 / 200 * 2 - 1 = 0.5.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
uniform vec2 uViewport;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out vec4 vFill;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in the rect's units, antialiased over one screen pixel.
const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
in vec4 vFill;
out vec4 oColor;
const float PI = 3.14159265;
float RoundedBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Star(vec2 p, float r) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = 0.45 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Coverage(float d) {
    return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
}
void main() {
    int kind = int(vShape.x + 0.5);
    vec4 c = vColor;
    if (kind == 0) {
        c *= texture(uTexture, vUv);
    } else if (kind == 1) {
        float d = texture(uTexture, vUv).r;
        float edge = 0.5 - vShape.y;
        c.a *= clamp((d - edge) / max(fwidth(d), 1e-4) + 0.5, 0.0, 1.0);
    } else if (kind == 2) {
        c.a *= Coverage(RoundedBox(vLocal, vShape.yz, min(vShape.w, min(vShape.y, vShape.z))));
    } else if (kind == 3) {
        vec2 h = max(vShape.yz, vec2(1e-4));
        c.a *= Coverage((length(vLocal / h) - 1.0) * min(h.x, h.y));
    } else if (kind == 4) {
        c.a *= Coverage(Star(vLocal, min(vShape.y, vShape.z)));
    }
    if (vFill.x > 0.5) {
        float a = atan(vLocal.y, vLocal.x);
        float swept = mod(vFill.w > 0.0 ? vFill.z - a : a - vFill.z, 2.0 * PI);
        if (swept > vFill.y * 2.0 * PI)
            discard;
    }
    // UiMesh::kInvisibleAlpha: quads fainter than this are left out before they come here.
    if (c.a < 0.004)
        discard;
    oColor = c;
}
)";

// The table is indexed by the enum's number, so its order must follow CompareFunction; a number
// outside 0 to 8 lets every pixel pass.
GLenum GlCompare(CompareFunction f) {
    static constexpr GLenum kTable[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    const int i = int(f);
    return i >= 0 && i <= 8 ? kTable[i] : GL_ALWAYS;
}

// Indexed like GlCompare's table; a number outside 0 to 7 leaves the stencil as it is.
GLenum GlStencilOp(StencilOp op) {
    static constexpr GLenum kTable[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                        GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    const int i = int(op);
    return i >= 0 && i <= 7 ? kTable[i] : GL_KEEP;
}

// Builds the frame's quads; a mask's graphic writes its shape into the
// stencil buffer before its children and takes it out again after them.
class MeshVisitor final : public UiVisitor {
public:
    explicit MeshVisitor(UiMesh& mesh) : mesh_(mesh) {}

    void Enter(const UiElement& e) override {
        for (Graphic* g : e.node.GetComponents<Graphic>()) {
            if (!g->Enabled())
                continue;
            g->SetMaskDepth(e.maskDepth);
            Material material = g->GetMaterialForRendering();
            if (g == e.maskGraphic) {
                material.SetInt("_StencilOp", int(StencilOp::IncrementSaturate));
                // 15 writes all four colour channels; 0 leaves a hidden mask to mark the stencil
                // alone.
                material.SetInt("_ColorMask", e.mask->showMaskGraphic ? 15 : 0);
            }
            g->BuildMesh(mesh_, e.layout, material);
        }
    }

    // Draws the mask's shape a second time with the opposite stencil step. For a mask at depth 0,
    // Enter raised its pixels from 0 to 1, and this lowers those that equal 1 back to 0, so that
    // later siblings are not affected by it.
    void Leave(const UiElement& e) override {
        if (!e.maskGraphic)
            return;
        Material pop;
        pop.SetInt("_Stencil", e.maskDepth + 1);
        pop.SetInt("_StencilComp", int(CompareFunction::Equal));
        pop.SetInt("_StencilOp", int(StencilOp::DecrementSaturate));
        pop.SetInt("_ColorMask", 0);
        e.maskGraphic->BuildMesh(mesh_, e.layout, pop);
    }

private:
    UiMesh& mesh_;
};

} // namespace

struct UiRenderer::Gl {
    std::unique_ptr<ShaderProgram> program;
    GLint viewport = -1;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint atlas = 0;
    size_t indexQuads = 0;
    // Keyed by address, which a later sprite may get again; the weak pointer tells the two apart
    // without keeping a sprite alive.
    std::map<const Sprite*, std::pair<std::weak_ptr<const Sprite>, GLuint>> textures;
};

UiRenderer::UiRenderer() : EngineSystem(SystemPhase::Rendering) {}

// If no frame was drawn there is nothing to delete and no GL call is made. Textures of Live
// sprites are never put in the map, so they are not deleted here.
UiRenderer::~UiRenderer() {
    if (!gl_)
        return;
    for (auto& [sprite, entry] : gl_->textures)
        glDeleteTextures(1, &entry.second);
    glDeleteTextures(1, &gl_->atlas);
    glDeleteBuffers(1, &gl_->vbo);
    glDeleteBuffers(1, &gl_->ibo);
    glDeleteVertexArrays(1, &gl_->vao);
}

// The result refers to mesh_, so the next BuildMesh or Draw overwrites it.
const UiMesh& UiRenderer::BuildMesh(const SceneTree& tree, glm::ivec2 viewport) {
    mesh_.Clear();
    MeshVisitor visitor(mesh_);
    CanvasWalker::WalkAll(tree, glm::vec2(viewport), visitor);
    return mesh_;
}

void UiRenderer::CreateGl() {
    gl_ = std::make_unique<Gl>();
    std::string error;
    gl_->program = std::make_unique<ShaderProgram>(kVertexShader, kFragmentShader, error);
    if (!gl_->program->Valid())
        Log::Error("The UI shader does not build: " + error);
    gl_->viewport = gl_->program->Uniform("uViewport");
    // Uniforms go to the program in use, so Use comes first; 0 is the texture unit that Draw makes
    // active.
    gl_->program->Use();
    gl_->program->Set(gl_->program->Uniform("uTexture"), 0);

    glGenVertexArrays(1, &gl_->vao);
    // The vertex array records the index buffer binding and the attribute setup, so it is bound
    // before both; Draw then only has to bind it again.
    glBindVertexArray(gl_->vao);
    glGenBuffers(1, &gl_->vbo);
    glGenBuffers(1, &gl_->ibo);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->ibo);
    struct Attribute {
        int size;
        size_t offset;
    };
    const Attribute attributes[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},
                                    {2, offsetof(UiVertex, local)},    {4, offsetof(UiVertex, color)},
                                    {4, offsetof(UiVertex, shape)},    {4, offsetof(UiVertex, fill)}};
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(0);

    glGenTextures(1, &gl_->atlas);
    glBindTexture(GL_TEXTURE_2D, gl_->atlas);
    // The default minifying filter wants mipmaps, and a texture without them would sample as
    // black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    // A new texture is undefined, and glyph quads sample the padding around their glyphs: it starts at zero,
    // sent in bands so that no whole atlas is held on the CPU.
    constexpr int kBand = 64;
    const std::vector<uint8_t> zeros(size_t(GlyphAtlas::kSize) * kBand, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // kSize must be a multiple of kBand, or the last band would reach past the texture and GL
    // would reject it.
    for (int y = 0; y < GlyphAtlas::kSize; y += kBand)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, GlyphAtlas::kSize, kBand, GL_RED, GL_UNSIGNED_BYTE,
                        zeros.data());
}

// Picks the texture for a batch: the atlas for a null sprite, a Live sprite's own texture, asked
// for anew each time, or else a cached upload. Pixels are sent once while a sprite lives, so later
// changes to them would not show.
unsigned UiRenderer::TextureFor(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite)
        return gl_->atlas;
    if (sprite->Shape() == SpriteShape::Live)
        return sprite->LiveTexture();
    auto it = gl_->textures.find(sprite.get());
    if (it != gl_->textures.end() && !it->second.first.expired())
        return it->second.second;
    GLuint texture = 0;
    if (it != gl_->textures.end())
        texture = it->second.second; // a new sprite at a freed sprite's address reuses its texture name
    else
        glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const PixelImage& p = sprite->Pixels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.Width(), p.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 p.Bytes().data());
    gl_->textures[sprite.get()] = {sprite, texture};
    return texture;
}

void UiRenderer::Upload() {
    // Glyph rows are single bytes without padding: at GL's default alignment of 4, a glyph 13 wide
    // would be read as 16 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<AtlasPatch> glyphs = atlas_.TakePatches();
    if (!glyphs.empty())
        glBindTexture(GL_TEXTURE_2D, gl_->atlas);
    for (const AtlasPatch& glyph : glyphs)
        glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.x, glyph.y, glyph.width, glyph.height, GL_RED,
                        GL_UNSIGNED_BYTE, glyph.pixels.data());
    const size_t quads = mesh_.Vertices().size() / 4;
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh_.Vertices().size() * sizeof(UiVertex)),
                 mesh_.Vertices().data(), GL_STREAM_DRAW);
    if (quads > gl_->indexQuads) {
        // At least doubles, so a UI that grows little by little seldom refills the buffer: from
        // 100, a need of 120 gives 200 and a need of 500 gives 500.
        gl_->indexQuads = std::max(quads, gl_->indexQuads * 2);
        std::vector<GLuint> indices;
        indices.reserve(gl_->indexQuads * 6);
        // Two triangles for each quad over AddQuad's corners: quad 2 gets 8, 9, 10 and 8, 10, 11.
        // The pattern does not depend on the mesh, so it is reused between frames.
        for (GLuint q = 0; q < gl_->indexQuads; ++q)
            for (GLuint k : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(q * 4 + k);
        // This binding lands in the bound vertex array, which is why Draw binds that before
        // Upload.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
    }
}

void UiRenderer::Apply(const Material& m) {
    // Most graphics neither test nor change the stencil: without the test their pixels skip a buffer read.
    bool stencil = m.StencilComp() != CompareFunction::Always ||
                   (m.StencilPassOp() != StencilOp::Keep && m.StencilWriteMask() != 0);
    if (stencil)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
    glStencilFunc(GlCompare(m.StencilComp()), m.StencilRef(), GLuint(m.StencilReadMask()));
    glStencilOp(GL_KEEP, GL_KEEP, GlStencilOp(m.StencilPassOp()));
    glStencilMask(GLuint(m.StencilWriteMask()));
    // The bits run from red at 8 down to alpha at 1, so 14 writes colour but leaves alpha alone.
    const int c = m.ColorMask();
    glColorMask((c & 8) != 0, (c & 4) != 0, (c & 2) != 0, (c & 1) != 0);
}

void UiRenderer::Draw(glm::ivec2 viewport) {
    drawCalls_ = 0;
    BuildMesh(Engine::Current().Tree(), viewport);
    if (mesh_.Batches().empty() || viewport.x <= 0 || viewport.y <= 0)
        return;
    if (!gl_)
        CreateGl();
    glBindVertexArray(gl_->vao);
    Upload();
    gl_->program->Use();
    gl_->program->Set(gl_->viewport, glm::vec2(viewport));
    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // glClear obeys the stencil write mask, so all eight bits are opened first.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : mesh_.Batches()) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        Apply(batch.material);
        // The last argument is a byte offset into the index buffer: quad 3 starts at 3 * 6 * 4 =
        // 72.
        glDrawElements(GL_TRIANGLES, GLsizei(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(GLuint)));
        ++drawCalls_;
    }
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    // The last batch may be a mask's closing one with colour writes off, which would block later
    // drawing and even a glClear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace platform
