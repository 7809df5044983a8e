/*
 * Builds the path from the node upwards, putting each parent's name in front until a node without
 * a parent ends the walk.
 */
#include "hazards/NodePath.h"

#include "platform/scene/Node.h"

using namespace platform;

std::string NodePath::Of(const Node& node) {
    std::string path = node.Name();
    for (const Node* n = node.Parent(); n; n = n->Parent())
        path = n->Name() + "/" + path;
    return path;
}
