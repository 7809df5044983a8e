#pragma once
#include "platform/scene/Component.h"

namespace platform {

// Clips the node's children to the shape of the node's graphic through the
// stencil buffer; the graphic itself shows unless showMaskGraphic is off.
// Masks nest: children of an inner mask draw only where both shapes are.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

} // namespace platform
