#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A run of a mesh's indices drawn with one placement: the mesh's own node, or
// the bone named `bone` when a skinned mesh renderer finds it.
struct MeshPart {
    std::string name;
    // Empty: the part moves with the renderer's node.
    std::string bone;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

} // namespace platform
