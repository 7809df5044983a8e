#include "platform/render/RenderSystem.h"

#include "platform/core/Log.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/render/BlendBatch.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Node.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

namespace platform {

// What every pass of one frame draws with.
struct RenderSystem::Frame {
    const Camera* camera;
    glm::mat4 viewProjection;
    glm::vec3 cameraPosition;
    glm::vec3 cameraForward;
    glm::vec3 cameraRight;
    glm::vec3 cameraUp;
    glm::vec3 lightDirection;
    glm::vec3 lightColor;
    glm::vec3 ambient;
    float skyShade;
    glm::vec2 viewport;
};

RenderSystem::RenderSystem() : EngineSystem(SystemPhase::Rendering) {}
RenderSystem::~RenderSystem() = default;

int RenderSystem::AddOverlay(Overlay overlay) {
    overlays_.emplace_back(nextOverlay_, std::move(overlay));
    return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

bool RenderSystem::Prepare() {
    if (lit_ || failed_)
        return !failed_;
    std::string error;
    lit_ = std::make_unique<ShaderProgram>(RenderShaders::kLitVertex, RenderShaders::kLitFragment, error);
    if (lit_->Valid())
        skinned_ = std::make_unique<ShaderProgram>(RenderShaders::kSkinnedVertex, RenderShaders::kLitFragment,
                                                   error);
    if (skinned_ && skinned_->Valid())
        blend_ = std::make_unique<ShaderProgram>(RenderShaders::kBlendVertex, RenderShaders::kBlendFragment,
                                                 error);
    if (!blend_ || !blend_->Valid()) {
        // Without shaders nothing can be drawn; say why once rather than every frame.
        Log::Error("The renderer's shaders do not build: " + error);
        failed_ = true;
        return false;
    }
    batch_ = std::make_unique<BlendBatch>();
    textures_ = std::make_unique<TextureCache>();
    return true;
}

void RenderSystem::Render() {
    stats_ = {};
    if (failed_)
        return;
    ++frame_;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glm::ivec2 size{viewport[2], viewport[3]};
    DrawTextureCameras();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    const Camera* camera = Camera::Main();
    Clear(camera ? glm::vec4(glm::vec3(camera->backgroundColor), 1) : glm::vec4(0, 0, 0, 1));
    if (camera && size.x > 0 && size.y > 0)
        DrawScene(*camera, size);
    for (auto& [id, overlay] : overlays_)
        overlay(size);
    EvictMeshes();
}

void RenderSystem::Clear(const glm::vec4& colour) {
    // Overlays may leave scissor, stencil or masks set; the scene starts from a known state.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Each active camera with a target size draws into its own texture before the frame's main pass, so the
// UI of the same frame shows this frame's picture; the framebuffer bound before is bound again after.
void RenderSystem::DrawTextureCameras() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    for (Component* component : Engine::Current().Tree().ComponentsOf<Camera>()) {
        auto* camera = static_cast<Camera*>(component);
        if (!camera->IsActiveAndEnabled() || !camera->DrawsToTexture())
            continue;
        glm::ivec2 size{camera->targetWidth, camera->targetHeight};
        const RenderTexture* target = camera->TargetTexture();
        if (!target || target->Size() != size) {
            auto made = std::make_shared<RenderTexture>(size);
            // Kept all the same, so that the error is said once for the size and the camera draws nothing.
            if (!made->Complete())
                Log::Error("A camera's target texture of " + std::to_string(size.x) + "x" +
                           std::to_string(size.y) + " cannot be made; the camera draws nothing");
            camera->SetTargetTexture(made);
            target = made.get();
        }
        if (!target->Complete())
            continue;
        target->Bind();
        Clear(camera->backgroundColor);
        DrawScene(*camera, size);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
}

// The shaders are built when a camera first draws: a frame without one (a loading screen, the start-up
// picture) compiles none.
void RenderSystem::DrawScene(const Camera& camera, glm::ivec2 viewport) {
    if (!Prepare())
        return;
    Frame frame{};
    frame.camera = &camera;
    const Transform& t = camera.GetTransform();
    frame.viewProjection =
        camera.ProjectionMatrix(float(viewport.x) / float(viewport.y)) * camera.ViewMatrix();
    frame.cameraPosition = t.Position();
    frame.cameraForward = t.Forward();
    frame.cameraRight = t.Right();
    frame.cameraUp = t.Up();
    frame.viewport = glm::vec2(viewport);
    if (const Light* light = Light::Main()) {
        frame.lightDirection = light->Direction();
        frame.lightColor = glm::vec3(light->color) * light->intensity;
        frame.ambient = glm::vec3(light->ambientColor);
        frame.skyShade = 0.2f;
    } else {
        // No light: everything shows its own colour, unshaded.
        frame.lightDirection = {0, -1, 0};
        frame.lightColor = {0, 0, 0};
        frame.ambient = {1, 1, 1};
        frame.skyShade = 0;
    }
    DrawOpaque(frame);
    DrawBlended(frame);
}

void RenderSystem::SetLighting(const ShaderProgram& program, const Frame& frame) const {
    program.Use();
    program.Set(program.Uniform("uViewProjection"), frame.viewProjection);
    program.Set(program.Uniform("uLightDirection"), frame.lightDirection);
    program.Set(program.Uniform("uLightColor"), frame.lightColor);
    program.Set(program.Uniform("uAmbient"), frame.ambient);
    program.Set(program.Uniform("uSkyShade"), frame.skyShade);
    ApplyFog(program, frame);
}

void RenderSystem::ApplyFog(const ShaderProgram& program, const Frame& frame) const {
    const Camera& c = *frame.camera;
    program.Set(program.Uniform("uCameraPosition"), frame.cameraPosition);
    program.Set(program.Uniform("uFogColor"), c.fogColor);
    program.Set(program.Uniform("uFog"), glm::vec3(c.fogStart, c.fogEnd, c.fog ? 1.0f : 0.0f));
}

GpuMesh& RenderSystem::Upload(const std::shared_ptr<const Mesh>& mesh) {
    CachedMesh& entry = meshes_[mesh.get()];
    // A new mesh may live where a freed one did: the weak pointer tells them apart.
    if (!entry.gpu || entry.mesh.lock() != mesh) {
        entry.gpu = std::make_unique<GpuMesh>();
        entry.mesh = mesh;
    }
    entry.lastFrame = frame_;
    entry.gpu->Sync(*mesh);
    return *entry.gpu;
}

// Frames a mesh's GPU copy outlives its last draw (a node switched off for a moment keeps it).
static constexpr uint64_t kKeepFrames = 120;

void RenderSystem::EvictMeshes() {
    std::erase_if(meshes_, [this](const auto& item) {
        return item.second.mesh.expired() || item.second.lastFrame + kKeepFrames < frame_;
    });
}

void RenderSystem::DrawOpaque(const Frame& frame) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Meshes wind their outer faces clockwise as seen from outside; the faces turned away are skipped unless
    // a renderer is double-sided (flat normals come from the screen derivatives, so both sides light alike).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawMeshes(frame);
    DrawSkinned(frame);
    // Sprites, lines and particles face the camera either way round.
    glDisable(GL_CULL_FACE);
}

void RenderSystem::SetCulling(const Renderer& renderer) {
    if (renderer.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void RenderSystem::DrawMeshes(const Frame& frame) {
    SetLighting(*lit_, frame);
    int model = lit_->Uniform("uModel");
    int tint = lit_->Uniform("uTint");
    int wrap = lit_->Uniform("uLightWrap");
    // In the scene's order: where two meshes lie in one plane the later one shows, and levels rely on it.
    for (Component* component : Engine::Current().Tree().ComponentsOf<MeshRenderer>()) {
        auto* renderer = static_cast<MeshRenderer*>(component);
        const MeshFilter* filter =
            renderer->IsActiveAndEnabled() ? renderer->GetNode().GetComponent<MeshFilter>() : nullptr;
        if (!filter || !filter->mesh)
            continue;
        GpuMesh* gpu = &Upload(filter->mesh);
        const glm::mat4& world = renderer->GetTransform().LocalToWorld();
        glm::mat4 clip = frame.viewProjection * world;
        // A mesh may show only a stretch of its indices (a clipped tube).
        uint32_t count = std::min(filter->mesh->DrawCount(), gpu->IndexCount());
        if (count == 0 || !gpu->MayBeVisible(clip))
            continue;
        // Small on the screen, a round shape's fewer segments do not show (a clipped stretch stays whole).
        if (const auto& coarse = filter->mesh->Coarse();
            coarse && count == gpu->IndexCount() &&
            gpu->PixelSpan(clip, frame.viewport) < kCoarseBelowPixels) {
            gpu = &Upload(coarse);
            count = gpu->IndexCount();
        }
        SetCulling(*renderer);
        lit_->Set(model, world);
        lit_->Set(tint, renderer->Color());
        lit_->Set(wrap, renderer->LightWrap());
        gpu->Draw(0, count);
        stats_.drawCalls++;
        stats_.meshes++;
        stats_.triangles += int(count / 3);
    }
}

void RenderSystem::DrawSkinned(const Frame& frame) {
    SetLighting(*skinned_, frame);
    int bones = skinned_->Uniform("uBones");
    int tint = skinned_->Uniform("uTint");
    int wrap = skinned_->Uniform("uLightWrap");
    for (Component* component : Engine::Current().Tree().ComponentsOf<SkinnedMeshRenderer>()) {
        auto* renderer = static_cast<SkinnedMeshRenderer*>(component);
        if (!renderer->IsActiveAndEnabled() || !renderer->sharedMesh)
            continue;
        SetCulling(*renderer);
        skinned_->Set(tint, renderer->Color());
        skinned_->Set(wrap, renderer->LightWrap());
        DrawSkinnedMesh(*renderer, bones, frame);
    }
}

// A figure's size on the screen is the span of its parts' places (a part is drawn about its bone); the
// coarse version has the same parts, bound to the same bones.
std::shared_ptr<const Mesh> RenderSystem::SkinnedDetail(SkinnedMeshRenderer& renderer, const Frame& frame) {
    const std::shared_ptr<const Mesh>& mesh = renderer.sharedMesh;
    if (!mesh->Coarse())
        return mesh;
    partPlaces_.clear();
    for (size_t p = 0; p < mesh->Parts().size(); ++p)
        partPlaces_.emplace_back(renderer.PartMatrix(p)[3]);
    float span =
        GpuMesh::PixelSpanOf(frame.viewProjection, partPlaces_.data(), partPlaces_.size(), frame.viewport);
    return span < kCoarseBelowPixels ? mesh->Coarse() : mesh;
}

// Parts go in groups of GpuMesh::kPartSlots bone matrices; a group whose
// index runs follow each other is one draw call.
void RenderSystem::DrawSkinnedMesh(SkinnedMeshRenderer& renderer, int bonesLocation, const Frame& frame) {
    std::shared_ptr<const Mesh> mesh = SkinnedDetail(renderer, frame);
    GpuMesh& gpu = Upload(mesh);
    const auto& parts = mesh->Parts();
    if (gpu.IndexCount() == 0)
        return;
    glm::mat4 matrices[GpuMesh::kPartSlots];
    for (size_t group = 0; group < parts.size(); group += GpuMesh::kPartSlots) {
        size_t end = std::min(parts.size(), group + GpuMesh::kPartSlots);
        bool contiguous = true;
        for (size_t p = group; p < end; ++p) {
            matrices[p - group] = renderer.PartMatrix(p);
            contiguous = contiguous && (p == group || parts[p].firstIndex ==
                                                          parts[p - 1].firstIndex + parts[p - 1].indexCount);
        }
        glUniformMatrix4fv(bonesLocation, GLsizei(end - group), GL_FALSE, glm::value_ptr(matrices[0]));
        if (contiguous) {
            uint32_t first = parts[group].firstIndex;
            gpu.Draw(first, parts[end - 1].firstIndex + parts[end - 1].indexCount - first);
            stats_.drawCalls++;
        } else {
            for (size_t p = group; p < end; ++p, stats_.drawCalls++)
                gpu.Draw(parts[p].firstIndex, parts[p].indexCount);
        }
    }
    stats_.meshes++;
    stats_.triangles += int(gpu.IndexCount() / 3);
}

static float Depth(const glm::vec3& point, const glm::vec3& cameraPosition, const glm::vec3& cameraForward) {
    return glm::dot(point - cameraPosition, cameraForward);
}

void RenderSystem::DrawBlended(const Frame& frame) {
    batch_->Clear();
    SceneTree& tree = Engine::Current().Tree();
    for (Component* line : tree.ComponentsOf<LineRenderer>())
        if (line->IsActiveAndEnabled())
            AddLine(*static_cast<LineRenderer*>(line), frame);
    for (Component* sprite : tree.ComponentsOf<SpriteRenderer>())
        if (sprite->IsActiveAndEnabled())
            AddSprite(*static_cast<SpriteRenderer*>(sprite), frame);
    // Live particles play out even after their system stopped emitting.
    for (Component* particles : tree.ComponentsOf<ParticleSystem>())
        if (particles->IsActiveAndEnabled())
            AddParticles(*static_cast<ParticleSystem*>(particles), frame);
    if (batch_->Empty())
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blend_->Use();
    blend_->Set(blend_->Uniform("uViewProjection"), frame.viewProjection);
    blend_->Set(blend_->Uniform("uTexture"), 0);
    ApplyFog(*blend_, frame);
    stats_.drawCalls += batch_->Draw();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// A strip through the points that turns its face to the camera, as wide at
// each point as the line's width at that share of its length.
void RenderSystem::AddLine(const LineRenderer& line, const Frame& frame) {
    const auto& points = line.positions;
    if (points.size() < 2)
        return;
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    float total = along.back();
    std::vector<glm::vec3> sides(points.size());
    float depth = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        glm::vec3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1];
        glm::vec3 side = glm::cross(tangent, frame.cameraPosition - points[i]);
        float length = glm::length(side);
        side = length > 1e-6f ? side / length : frame.cameraRight;
        float share = total > 0 ? along[i] / total : float(i) / float(points.size() - 1);
        sides[i] = side * (line.WidthAt(share) * 0.5f);
        depth += Depth(points[i], frame.cameraPosition, frame.cameraForward);
    }
    batch_->BeginPiece(depth / float(points.size()), textures_->White());
    for (size_t i = 0; i + 1 < points.size(); ++i)
        batch_->AddQuad(points[i] - sides[i], points[i + 1] - sides[i + 1], points[i + 1] + sides[i + 1],
                        points[i] + sides[i], line.color, BlendShape::Solid);
}

// A quad in the node's x-y plane, size units across, centred on the node.
void RenderSystem::AddSprite(const SpriteRenderer& sprite, const Frame& frame) {
    BlendShape shape = BlendShape::Solid;
    unsigned texture = textures_->White();
    if (sprite.sprite == "circle")
        shape = BlendShape::Disc;
    else if (sprite.sprite == "star")
        shape = BlendShape::Star;
    else if (!sprite.IsShape())
        texture = textures_->Get(sprite.sprite, Engine::Current().Content());
    if (texture == 0)
        return;
    const Transform& t = sprite.GetTransform();
    glm::vec2 h = sprite.size * 0.5f;
    glm::vec3 centre = t.Position();
    batch_->BeginPiece(Depth(centre, frame.cameraPosition, frame.cameraForward), texture);
    batch_->AddQuad(t.TransformPoint({-h.x, -h.y, 0}), t.TransformPoint({h.x, -h.y, 0}),
                    t.TransformPoint({h.x, h.y, 0}), t.TransformPoint({-h.x, h.y, 0}), sprite.color, shape);
}

// Each particle is a round, camera-facing quad of its size, sorted on its own.
void RenderSystem::AddParticles(const ParticleSystem& particles, const Frame& frame) {
    for (const Particle& p : particles.Particles()) {
        glm::vec3 right = frame.cameraRight * (p.size * 0.5f);
        glm::vec3 up = frame.cameraUp * (p.size * 0.5f);
        batch_->BeginPiece(Depth(p.position, frame.cameraPosition, frame.cameraForward), textures_->White());
        batch_->AddQuad(p.position - right - up, p.position + right - up, p.position + right + up,
                        p.position - right + up, p.color, BlendShape::Disc);
    }
}

} // namespace platform
