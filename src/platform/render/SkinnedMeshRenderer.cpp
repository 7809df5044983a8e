/*
 * Finds the node that places each mesh part and caches the result as handles, one per part. Every
 * lookup through PartNode() or PartMatrix() first calls Bind(), which rebuilds the cache only when
 * its inputs changed.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Node.h"

namespace platform {

Node& SkinnedMeshRenderer::PartNode(size_t partIndex) {
    Bind();
    // An index out of range, a part without a bone and a handle that yields no node all fall
    // through to the renderer's own node.
    if (partIndex < bones_.size())
        if (Node* bone = bones_[partIndex].Get())
            return *bone;
    return GetNode();
}

const glm::mat4& SkinnedMeshRenderer::PartMatrix(size_t partIndex) {
    return PartNode(partIndex).GetTransform().LocalToWorld();
}

void SkinnedMeshRenderer::Bind() {
    Node* root = rootBone ? rootBone.Get() : &GetNode();
    const Mesh* mesh = sharedMesh.get();
    // The version catches a mesh edited in place, where the pointer stays the same. Recording the
    // new state before the search also means a missing bone is warned about once per binding.
    if (sharedMesh == boundMesh_ && root->Id() == boundRoot_ && (!mesh || mesh->Version() == boundVersion_))
        return;
    boundMesh_ = sharedMesh;
    boundRoot_ = root->Id();
    boundVersion_ = mesh ? mesh->Version() : 0;
    bones_.clear();
    if (!mesh)
        return;
    std::vector<Node*> subtree = root->Subtree(true);
    for (const MeshPart& part : mesh->Parts()) {
        Node* found = nullptr;
        // The first node with a matching name wins when several share it.
        for (Node* n : subtree)
            if (!part.bone.empty() && !found && n->Name() == part.bone)
                found = n;
        if (!part.bone.empty() && !found)
            Log::Warning("SkinnedMeshRenderer on \"" + GetNode().Name() + "\": no bone \"" + part.bone +
                         "\" under \"" + root->Name() + "\" for " + mesh->AssetPath() +
                         "; that part follows the renderer's node");
        // An entry is added even when nothing was found, so that indices in bones_ match those of
        // the mesh's parts.
        bones_.emplace_back(found);
    }
}

} // namespace platform

SR_REFLECT_NAMED(platform::SkinnedMeshRenderer, "SkinnedMeshRenderer") {
    t.Base<platform::Renderer>()
        .Field("sharedMesh", &platform::SkinnedMeshRenderer::sharedMesh)
        .Field("rootBone", &platform::SkinnedMeshRenderer::rootBone);
}
