#pragma once
#include "platform/core/Handle.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace platform {

class Camera;
class Sprite;

// Shows in its rect, tinted by the colour, what a camera with a target size
// drew this frame (a 3D view inside the UI); nothing while the camera is
// absent, inactive or has not drawn yet.
class CameraImage : public Graphic {
public:
    Handle<Camera> camera;

    void BuildMesh(UiMesh& mesh, const RectLayout& rect, const Material& material) const override;

private:
    // The camera's texture as a sprite the UI batches by; made on first use.
    mutable std::shared_ptr<Sprite> sprite_;
};

} // namespace platform
