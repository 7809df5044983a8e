#pragma once
#include <string>

namespace platform {
class Node;
}

// Where a node sits in its scene, for messages about level data: "Level 01/Doll/Head".
class NodePath {
public:
    static std::string Of(const platform::Node& node);
};
