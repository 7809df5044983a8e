#pragma once
#include "platform/render/Renderer.h"

namespace platform {

// Draws the mesh of the MeshFilter on its node, placed by the node's transform.
class MeshRenderer : public Renderer {};

} // namespace platform
