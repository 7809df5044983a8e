#pragma once
#include "platform/reflect/FieldCodec.h"

#include <memory>
#include <vector>

namespace platform {

class Node;

// Deep copies of node trees: names, tags, layers, flags, local transforms and
// every reflected field of every component. References that point inside the
// copied tree are turned to the copies; references outside it stay as they are.
class NodeCloner {
public:
    // A detached copy of the node and its subtree.
    static std::unique_ptr<Node> Clone(const Node& original);
    // Same, filling table with original id -> copy id for every node and component.
    static std::unique_ptr<Node> Clone(const Node& original, RemapTable& table);
    // Copies of several trees at once (a scene's roots): references from one tree into another go to the
    // copies.
    static std::vector<std::unique_ptr<Node>> CloneAll(const std::vector<std::unique_ptr<Node>>& originals);

private:
    static std::unique_ptr<Node> CopyTree(const Node& original, RemapTable& table);
    static void RemapTree(Node& copy, const RemapTable& table);
};

} // namespace platform
