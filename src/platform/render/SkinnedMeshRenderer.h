#pragma once
#include "platform/core/Handle.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

namespace platform {

class Node;

// Draws a shared mesh whose parts may be bound to bones: a part with a bone
// name follows the node of that name under rootBone, the rest follow this
// node. Swapping sharedMesh (a skin change) binds the new mesh's bones.
class SkinnedMeshRenderer : public Renderer {
public:
    // The mesh drawn, shared with the content library.
    std::shared_ptr<const Mesh> sharedMesh;
    // Bones are looked up by name in this node's subtree; none: this node's subtree.
    Handle<Node> rootBone;

    // The node a part of sharedMesh is drawn with: its bone when bound and
    // found, else this renderer's node.
    Node& PartNode(size_t partIndex);
    // The world matrix that places a part of sharedMesh.
    const glm::mat4& PartMatrix(size_t partIndex);

private:
    // Looks the bones of sharedMesh up again when the mesh or the root changed.
    void Bind();

    std::shared_ptr<const Mesh> boundMesh_;
    uint64_t boundVersion_ = 0;
    ObjectId boundRoot_;
    std::vector<Handle<Node>> bones_;
};

} // namespace platform
