/*
 * Draws a camera's render texture as a single quad filling the rect. BuildMesh adds nothing until
 * the camera is active and its texture complete, then makes a sprite once and reuses it for later
 * meshes.
 */
#include "platform/ui/CameraImage.h"

#include "platform/data/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMesh.h"

SR_REFLECT_NAMED(platform::CameraImage, "CameraImage") {
    using platform::CameraImage;
    t.Base<platform::Graphic>().Field("camera", &CameraImage::camera);
}

namespace platform {

void CameraImage::BuildMesh(UiMesh& mesh, const RectLayout& rect, const Material& material) const {
    const Camera* source = camera.Get();
    const RenderTexture* texture = source ? source->TargetTexture() : nullptr;
    // A null camera also leaves texture null, so the first test guards the use of source.
    if (!texture || !source->IsActiveAndEnabled() || !texture->Complete())
        return;
    if (!sprite_) {
        // The callback captures a handle instead of this, so it does not depend on the image
        // staying alive. It yields 0 once the camera or its texture is gone.
        Handle<Camera> watched = camera;
        sprite_ = Sprite::Live([watched] {
            const Camera* c = watched.Get();
            const RenderTexture* texture = c ? c->TargetTexture() : nullptr;
            return texture ? texture->Texture() : 0u;
        });
    }
    UiQuad quad;
    quad.min = rect.min;
    quad.max = rect.max;
    quad.center = rect.Center();
    // GL rows run bottom-up, while UI texture coordinates start at the top.
    quad.uvMin = {0, 1};
    quad.uvMax = {1, 0};
    quad.shape = {float(QuadKind::Texture), 0, 0, 0};
    quad.color = color * tint;
    mesh.AddQuad(quad, rect, sprite_, material);
}

} // namespace platform
