#pragma once
#include "platform/core/ObjectId.h"
#include "platform/data/LoadError.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class ContentLibrary;
class Node;

// A stored node tree from a data file, cloned into scenes. A template has one
// root; a scene file read the same way may have several. Its nodes live
// outside any scene tree, so none of their notifications ever run.
class NodeTemplate {
public:
    static std::string AssetKind() { return "a node template"; }
    // Loads a template file (exactly one root node).
    static std::shared_ptr<NodeTemplate> LoadAsset(const std::string& path, ContentLibrary& content,
                                                   LoadErrors& errors);
    // Reads a scene or template file; nothing when there is any error.
    static std::shared_ptr<NodeTemplate> ReadFile(const std::string& path, ContentLibrary& content,
                                                  LoadErrors& errors, bool singleRoot);
    ~NodeTemplate();

    const std::string& AssetPath() const { return path_; }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    // The root of a one-root template.
    const Node& Root() const { return *roots_.front(); }
    // The objects of the file by their ids ("id", or "instance/id" inside an instance).
    const std::unordered_map<std::string, ObjectId>& Ids() const { return ids_; }

private:
    std::string path_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::unordered_map<std::string, ObjectId> ids_;
};

} // namespace platform
