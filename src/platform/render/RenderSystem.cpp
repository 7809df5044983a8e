#include "platform/render/RenderSystem.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/core/Log.h"
#include "platform/render/BlendBatch.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/ShaderProgram.h"
#include "platform/scene/Node.h"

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
};

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

int RenderSystem::AddOverlay(Overlay overlay) {
    overlays_.emplace_back(nextOverlay_, std::move(overlay));
    return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

void RenderSystem::ReleaseGpu() {
    batch_.reset();
    blend_.reset();
    skinned_.reset();
    lit_.reset();
    failed_ = false;
}

bool RenderSystem::Prepare() {
    if (lit_ || failed_)
        return !failed_;
    std::string error;
    lit_ = std::make_unique<ShaderProgram>(RenderShaders::kLitVertex, RenderShaders::kLitFragment, error);
    if (lit_->Valid())
        skinned_ = std::make_unique<ShaderProgram>(RenderShaders::kSkinnedVertex, RenderShaders::kLitFragment, error);
    if (skinned_ && skinned_->Valid())
        blend_ = std::make_unique<ShaderProgram>(RenderShaders::kBlendVertex, RenderShaders::kBlendFragment, error);
    if (!blend_ || !blend_->Valid()) {
        // Without shaders nothing can be drawn; say why once rather than every frame.
        Log::Error("The renderer's shaders do not build: " + error);
        failed_ = true;
        return false;
    }
    batch_ = std::make_unique<BlendBatch>();
    return true;
}

void RenderSystem::Render() {
    stats_ = {};
    if (!Prepare())
        return;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glm::ivec2 size{viewport[2], viewport[3]};
    const Camera* camera = Camera::Main();
    glm::vec4 clear = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (camera && size.x > 0 && size.y > 0)
        DrawScene(*camera, size);
    for (auto& [id, overlay] : overlays_)
        overlay(size);
}

void RenderSystem::DrawScene(const Camera& camera, glm::ivec2 viewport) {
    Frame frame{};
    frame.camera = &camera;
    const Transform& t = camera.GetTransform();
    frame.viewProjection = camera.ProjectionMatrix(float(viewport.x) / float(viewport.y)) * camera.ViewMatrix();
    frame.cameraPosition = t.Position();
    frame.cameraForward = t.Forward();
    frame.cameraRight = t.Right();
    frame.cameraUp = t.Up();
    if (const Light* light = Light::Main()) {
        frame.lightDirection = light->Direction();
        frame.lightColor = glm::vec3(light->color) * light->intensity;
        frame.ambient = glm::vec3(light->ambientColor);
    } else {
        // No light: everything shows its own colour, unshaded.
        frame.lightDirection = {0, -1, 0};
        frame.lightColor = {0, 0, 0};
        frame.ambient = {1, 1, 1};
    }
    DrawOpaque(frame);
    DrawBlended(frame);
}

void RenderSystem::ApplyFog(const ShaderProgram& program, const Frame& frame) const {
    const Camera& c = *frame.camera;
    program.Set(program.Uniform("uCameraPosition"), frame.cameraPosition);
    program.Set(program.Uniform("uFogColor"), c.fogColor);
    program.Set(program.Uniform("uFog"), glm::vec3(c.fogStart, c.fogEnd, c.fog ? 1.0f : 0.0f));
}

void RenderSystem::DrawOpaque(const Frame& frame) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    (void)frame;
}

void RenderSystem::DrawBlended(const Frame& frame) {
    batch_->Clear();
    if (batch_->Empty())
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blend_->Use();
    blend_->Set(blend_->Uniform("uViewProjection"), frame.viewProjection);
    ApplyFog(*blend_, frame);
    stats_.drawCalls += batch_->Draw();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace platform
