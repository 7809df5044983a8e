#pragma once
#include "platform/data/LoadError.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;
class ContentLibrary;
class Node;
class TypeInfo;

// What a field codec needs while a data file is read: where it is (file and
// JSON pointer), where to report errors, the objects of the file by id and
// the content library for assets and templates.
class ReadContext {
public:
    // path: the content path of the file; errors name the file it is (with its extension).
    ReadContext(const std::string& path, ContentLibrary* content, LoadErrors& errors);

    // The file being read, with its extension.
    const std::string& File() const { return file_; }
    // The JSON pointer of the value being read.
    std::string Pointer() const;
    // Reports a problem at the current place.
    void Error(const std::string& message);
    // Reports a file this one loads as failing at the current place, then
    // every error of that file (and of the files it loads in turn), each
    // naming its own file: together they give the chain of files down to each fault.
    void Error(const std::string& message, const LoadErrors& causes);
    bool HasErrors() const { return errors_.size() > errorsAtStart_; }

    // The place being read as tokens, to come back to it later.
    const std::vector<std::string>& Path() const { return path_; }
    void SetPath(std::vector<std::string> path) { path_ = std::move(path); }
    // Enters a member or element; Leave goes back out. Use PointerScope.
    void Enter(const std::string& token) { path_.push_back(token); }
    void Leave() { path_.pop_back(); }

    // Objects of the file by their ids.
    void AddNode(const std::string& id, Node* node) { nodes_[id] = node; }
    void AddComponent(const std::string& id, Component* component) { components_[id] = component; }
    Node* FindNode(const std::string& id) const;
    // A component by its own id, or the first component of the type on the node with that id.
    Component* FindComponent(const std::string& id, const TypeInfo& type) const;

    // The content library that assets and templates come from (nullptr: none).
    ContentLibrary* Content() const { return content_; }

private:
    std::string file_;
    ContentLibrary* content_;
    LoadErrors& errors_;
    size_t errorsAtStart_ = errors_.size();
    std::vector<std::string> path_;
    std::unordered_map<std::string, Node*> nodes_;
    std::unordered_map<std::string, Component*> components_;
};

// Enters a JSON member or element for the lifetime of the scope.
class PointerScope {
public:
    PointerScope(ReadContext& context, const std::string& token) : context_(context) {
        context_.Enter(token);
    }
    PointerScope(ReadContext& context, size_t index) : PointerScope(context, std::to_string(index)) {}
    ~PointerScope() { context_.Leave(); }
    PointerScope(const PointerScope&) = delete;
    PointerScope& operator=(const PointerScope&) = delete;

private:
    ReadContext& context_;
};

} // namespace platform
