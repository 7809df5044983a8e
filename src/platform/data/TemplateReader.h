#pragma once
#include "platform/core/ObjectId.h"
#include "platform/data/ReadContext.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;
class ContentLibrary;
class Node;
class TypeInfo;

// Builds detached node trees from the JSON of a scene or template file (the
// format of docs/content-format.md). It reads in two passes, so that
// references may point forward: first every node, component and instance,
// then every field. All errors are collected; on any, nothing is returned.
class TemplateReader {
public:
    TemplateReader(const std::string& path, ContentLibrary& content, LoadErrors& errors);

    // The root nodes of the file, or nothing when there was an error.
    std::vector<std::unique_ptr<Node>> Read(const nlohmann::json& document);
    // Ids of the objects read, for overrides of instances of this file.
    const std::unordered_map<std::string, ObjectId>& Ids() const { return ids_; }

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::vector<std::string> at;
    };
    // A component whose fields this file sets, with the place of its field values.
    struct PendingCheck {
        Component* component;
        std::vector<std::string> fieldsAt;
    };
    struct PendingOverride {
        std::string prefix; // the instance's id
        const nlohmann::json* overrides;
        std::vector<std::string> at;
    };

    std::unique_ptr<Node> ReadNode(const nlohmann::json& j);
    std::unique_ptr<Node> ReadInstance(const nlohmann::json& j);
    void ReadProperties(const nlohmann::json& j, Node& node, bool allowStructure);
    void ReadComponents(const nlohmann::json& list, Node& node);
    void ReadChildren(const nlohmann::json& list, Node& node);
    void RegisterId(const nlohmann::json& j, ObjectId object, Node* node, Component* component);
    void ReadFields(const PendingFields& pending);
    void ApplyOverride(const PendingOverride& pending);
    void ReadFieldValues(Component& component, const nlohmann::json& fields);
    // Runs the checks of the types of the components this file sets, once every field is read.
    void CheckComponents();

    ContentLibrary& content_;
    ReadContext context_;
    std::vector<PendingFields> fields_;
    std::vector<PendingOverride> overrides_;
    std::vector<PendingCheck> checks_;
    std::unordered_map<std::string, ObjectId> ids_;
};

} // namespace platform
