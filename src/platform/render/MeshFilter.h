#pragma once
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

#include <memory>

namespace platform {

// Holds the mesh that a MeshRenderer on the same node draws; swapping the
// mesh swaps what is drawn. The mesh is shared with the content library or
// with whoever built it (a SplineMesh).
class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
};

} // namespace platform
