/*
 * Turns the parsed JSON of a scene or template file into a tree of nodes with components. A first
 * pass builds nodes, clones instances and registers ids, while field values, overrides and checks
 * wait on pending lists, each with its place in the file. Once the ids are known, Read works
 * through field values, then overrides, then checks. Errors collect in the shared ReadContext and
 * reading goes on past them, but a single one leaves Read with no roots. The pending lists are not
 * cleared afterwards, so a reader serves one document.
 */
#include "platform/data/TemplateReader.h"

#include "platform/data/ContentLibrary.h"
#include "platform/data/NodeTemplate.h"
#include "platform/data/ObjectReader.h"
#include "platform/reflect/FieldTraits.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeCloner.h"

#include <algorithm>

namespace platform {

using nlohmann::json;

namespace {
// Members a node may have in the file; "id", "instance" and "overrides" are handled outside
// ReadProperties but must be listed here to pass its check.
const std::vector<std::string> kNodeKeys = {"id",         "name",     "tag",      "layer",
                                            "active",     "position", "rotation", "scale",
                                            "components", "children", "instance", "overrides"};
// What an override may change (its "components" are read apart): the structure of an instance is its
// template's.
const std::vector<std::string> kOverrideKeys = {"name",     "tag",      "layer", "active",
                                                "position", "rotation", "scale", "components"};
const std::vector<std::string> kComponentKeys = {"type", "id", "enabled", "fields"};
} // namespace

TemplateReader::TemplateReader(const std::string& path, ContentLibrary& content, LoadErrors& errors)
    : content_(content), context_(path, &content, errors) {}

// The pending lists point into `document`, so it must stay alive and unchanged until this returns.
std::vector<std::unique_ptr<Node>> TemplateReader::Read(const json& document) {
    std::vector<std::unique_ptr<Node>> roots;
    if (!document.is_object() || !document.contains("nodes") || !document["nodes"].is_array()) {
        context_.Error("expected an object with a \"nodes\" array");
        return {};
    }
    ObjectReader::CheckMembers(document, context_, {"nodes"});
    {
        // This scope has to close before the SetPath calls below replace the path, or its Leave
        // would remove a token that is not its own.
        PointerScope at(context_, "nodes");
        const json& nodes = document["nodes"];
        for (size_t i = 0; i < nodes.size(); ++i) {
            PointerScope item(context_, i);
            // A null node has already been reported; going on lets one load show the faults of the
            // other nodes too.
            if (auto node = ReadNode(nodes[i]))
                roots.push_back(std::move(node));
        }
    }
    // Fields wait until the whole tree is read, so a codec can find an object by id even if it
    // stands further down the file.
    for (const PendingFields& p : fields_)
        ReadFields(p);
    // Overrides come after the plain fields, so their values win where both write the same field.
    for (const PendingOverride& p : overrides_)
        ApplyOverride(p);
    // Checks run last because overrides can still change values and add entries to the list.
    CheckComponents();
    context_.SetPath({});
    if (context_.HasErrors())
        return {};
    return roots;
}

// Callers pass either a node or a component and nullptr for the other. The id is optional, and a
// refused one leaves the object unregistered.
void TemplateReader::RegisterId(const json& j, ObjectId object, Node* node, Component* component) {
    if (!j.contains("id"))
        return;
    PointerScope at(context_, "id");
    if (!j["id"].is_string() || j["id"].get<std::string>().empty())
        return context_.Error("expected a non-empty string");
    std::string id = j["id"].get<std::string>();
    // With '/' kept out of plain ids, an id such as "door/handle" can only come from inside an
    // instance.
    if (id.find('/') != std::string::npos)
        return context_.Error("an id may not contain '/'");
    // The first holder keeps the id; the error points at the second.
    if (ids_.count(id))
        return context_.Error("the id \"" + id + "\" is used twice in this file");
    ids_[id] = object;
    if (node)
        context_.AddNode(id, node);
    if (component)
        context_.AddComponent(id, component);
}

std::unique_ptr<Node> TemplateReader::ReadNode(const json& j) {
    if (!j.is_object()) {
        context_.Error("expected a node object");
        return nullptr;
    }
    if (j.contains("instance"))
        return ReadInstance(j);
    // The id doubles as the default name, which a "name" member replaces later. Without either the
    // node is called "Node".
    std::string name = j.contains("id") && j["id"].is_string() ? j["id"].get<std::string>() : "Node";
    auto node = std::make_unique<Node>(name);
    // Registered before the children are read, so in a clash between parent and child the child is
    // the one reported.
    RegisterId(j, node->Id(), node.get(), nullptr);
    ReadProperties(j, *node, true);
    if (j.contains("overrides")) {
        PointerScope at(context_, "overrides");
        context_.Error("overrides belong to instance nodes only");
    }
    return node;
}

std::unique_ptr<Node> TemplateReader::ReadInstance(const json& j) {
    // A bad id just gives an empty prefix here; RegisterId reports it below.
    std::string prefix = j.contains("id") && j["id"].is_string() ? j["id"].get<std::string>() : "";
    std::shared_ptr<const NodeTemplate> tmpl;
    {
        PointerScope at(context_, "instance");
        // An empty path names no file, so its load error could not say where it came from.
        if (!j["instance"].is_string() || j["instance"].get<std::string>().empty()) {
            context_.Error("expected the path of a node template");
            return nullptr;
        }
        // Errors of the template file are gathered apart, so they can follow the message that
        // names this instance as the place they came from.
        LoadErrors inner;
        tmpl = content_.Load<NodeTemplate>(j["instance"].get<std::string>(), inner);
        if (!tmpl) {
            context_.Error("cannot load node template \"" + j["instance"].get<std::string>() + "\"", inner);
            return nullptr;
        }
    }
    RemapTable table;
    // Cloning fills the table from the ids of the template's objects to those of their copies,
    // which is how the template's ids are carried over below.
    std::unique_ptr<Node> node = NodeCloner::Clone(tmpl->Root(), table);
    RegisterId(j, node->Id(), node.get(), nullptr);
    // Without an id on the instance, the objects inside it cannot be addressed from this file.
    if (!prefix.empty()) {
        // The template's own ids become "instance/id" here.
        for (const auto& [localId, original] : tmpl->Ids()) {
            // A template that itself holds instances has ids like "lock/key"; under the prefix
            // "door" that becomes "door/lock/key".
            auto it = table.find(original);
            if (it == table.end())
                continue;
            Object* o = ObjectRegistry::Resolve(it->second);
            std::string id = prefix + "/" + localId;
            ids_[id] = it->second;
            if (auto* n = dynamic_cast<Node*>(o))
                context_.AddNode(id, n);
            else if (auto* c = dynamic_cast<Component*>(o))
                context_.AddComponent(id, c);
        }
    }
    // Applied to the clone, so members given here replace the template's values, while components
    // and children are added to those it brought.
    ReadProperties(j, *node, true);
    if (j.contains("overrides")) {
        PointerScope at(context_, "overrides");
        if (prefix.empty())
            context_.Error("an instance with overrides needs an \"id\"");
        else if (!j["overrides"].is_object())
            context_.Error("expected an object from ids of the template to changes");
        else
            overrides_.push_back({prefix, &j["overrides"], context_.Path()});
    }
    return node;
}

// With allowStructure false only kOverrideKeys count, so an override cannot touch ids, children or
// instances.
void TemplateReader::ReadProperties(const json& j, Node& node, bool allowStructure) {
    const std::vector<std::string>& known = allowStructure ? kNodeKeys : kOverrideKeys;
    ObjectReader::CheckMembers(j, context_, known);
    // nlohmann::json keeps object members sorted by key, so they are applied in that order and not
    // as written in the file.
    for (const auto& [key, value] : j.items()) {
        // CheckMembers has already reported this one.
        if (std::find(known.begin(), known.end(), key) == known.end())
            continue;
        PointerScope at(context_, key);
        if (key == "name") {
            std::string name;
            FieldTraits<std::string>::Read(value, name, context_);
            if (value.is_string())
                node.SetName(name);
        } else if (key == "tag") {
            if (value.is_string())
                node.SetTag(value.get<std::string>());
            else
                context_.Error("expected a string");
        } else if (key == "layer") {
            // Stays negative unless a name or a number yields a layer, so both kinds of bad value
            // end in the one error below.
            int layer = value.is_string() ? LayerTable::NameToLayer(value.get<std::string>()) : -1;
            if (!value.is_string())
                FieldTraits<int>::DecodeWithin(value, 0, LayerTable::kCount - 1, layer);
            if (layer < 0)
                context_.Error("expected a layer name of the layer table or a number from 0 to 31");
            else
                node.SetLayer(layer);
        } else if (key == "active") {
            bool active = true;
            FieldTraits<bool>::Read(value, active, context_);
            node.SetActive(active);
        } else if (key == "position") {
            // Starts from the present value, which on an instance is the template's.
            glm::vec3 p = node.GetTransform().LocalPosition();
            FieldTraits<glm::vec3>::Read(value, p, context_);
            node.GetTransform().SetLocalPosition(p);
        } else if (key == "rotation") {
            glm::quat q = node.GetTransform().LocalRotation();
            FieldTraits<glm::quat>::Read(value, q, context_);
            node.GetTransform().SetLocalRotation(q);
        } else if (key == "scale") {
            glm::vec3 s = node.GetTransform().LocalScale();
            // A single number scales evenly: 2 gives (2, 2, 2).
            if (value.is_number()) {
                float uniform = s.x;
                FieldTraits<float>::Read(value, uniform, context_);
                s = glm::vec3(uniform);
            } else {
                FieldTraits<glm::vec3>::Read(value, s, context_);
            }
            node.GetTransform().SetLocalScale(s);
        } else if (key == "components") {
            ReadComponents(value, node);
        } else if (key == "children") {
            ReadChildren(value, node);
        }
    }
}

void TemplateReader::ReadComponents(const json& list, Node& node) {
    if (!list.is_array())
        return context_.Error("expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
        PointerScope item(context_, i);
        const json& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            context_.Error("expected a component object with a \"type\"");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(c["type"].get<std::string>());
        if (!type || !type->IsComponent()) {
            PointerScope at(context_, "type");
            context_.Error("unknown component type \"" + c["type"].get<std::string>() + "\"");
            continue;
        }
        ObjectReader::CheckMembers(c, context_, kComponentKeys);
        std::unique_ptr<Component> component = type->Create();
        // The node takes ownership below; this pointer stays good for the pending lists because
        // the component itself does not move.
        Component* raw = component.get();
        if (c.contains("enabled")) {
            PointerScope at(context_, "enabled");
            bool enabled = true;
            FieldTraits<bool>::Read(c["enabled"], enabled, context_);
            raw->SetEnabled(enabled);
        }
        RegisterId(c, raw->Id(), nullptr, raw);
        node.AttachComponent(std::move(component));
        // Entered even when "fields" is absent, so a problem with a field left out still gets a
        // place under it.
        PointerScope at(context_, "fields");
        // Queued with or without field values, so a component left at its defaults is checked too.
        checks_.push_back({raw, context_.Path()});
        if (c.contains("fields")) {
            // Only the address of the values is kept; ReadFields uses it once the tree is
            // complete.
            if (c["fields"].is_object())
                fields_.push_back({raw, &c["fields"], context_.Path()});
            else
                context_.Error("expected an object of field values");
        }
    }
}

void TemplateReader::ReadChildren(const json& list, Node& node) {
    if (!list.is_array())
        return context_.Error("expected an array of nodes");
    for (size_t i = 0; i < list.size(); ++i) {
        PointerScope item(context_, i);
        if (auto child = ReadNode(list[i]))
            node.AddChild(std::move(child));
    }
}

// Shared by plain fields and overrides. The caller sets the path to the object holding the values,
// and each key is entered from there.
void TemplateReader::ReadFieldValues(Component& component, const json& fields) {
    const TypeInfo& type = component.Type();
    for (const auto& [key, value] : fields.items()) {
        PointerScope at(context_, key);
        const Field* field = type.FindField(key);
        if (!field) {
            context_.Error(type.Name() + " has no field \"" + key + "\"");
            continue;
        }
        // The type-specific codec writes straight into the component, at the spot the field's
        // accessor gives.
        field->codec->Read(value, field->access(component), context_);
    }
}

void TemplateReader::ReadFields(const PendingFields& pending) {
    context_.SetPath(pending.at);
    ReadFieldValues(*pending.component, *pending.fields);
}

// Covers components declared in this file and those an override wrote to; other cloned components
// are not on the list.
void TemplateReader::CheckComponents() {
    for (const PendingCheck& p : checks_)
        for (const FieldProblem& problem : p.component->Type().Check(*p.component)) {
            // Set anew for each problem, since the path still holds whatever the previous step
            // left there.
            context_.SetPath(p.fieldsAt);
            PointerScope at(context_, problem.field);
            context_.Error(problem.message);
        }
}

void TemplateReader::ApplyOverride(const PendingOverride& pending) {
    for (const auto& [localId, change] : pending.overrides->items()) {
        context_.SetPath(pending.at);
        PointerScope at(context_, localId);
        // With prefix "door", the key "handle" means "door/handle", and an empty key means the
        // instance's own root node.
        std::string id = localId.empty() ? pending.prefix : pending.prefix + "/" + localId;
        // Looks among nodes only, so the id of a component ends in the error below.
        Node* target = context_.FindNode(id);
        if (!target) {
            context_.Error("the template has no node with id \"" + localId + "\"");
            continue;
        }
        if (!change.is_object()) {
            context_.Error("expected an object of node properties and \"components\"");
            continue;
        }
        // Works on a copy without "components", which here is an object keyed by type;
        // ReadProperties would take it for the array form and report an error.
        json properties = change;
        properties.erase("components");
        ReadProperties(properties, *target, false);
        if (!change.contains("components"))
            continue;
        PointerScope comps(context_, "components");
        if (!change["components"].is_object()) {
            context_.Error("expected an object from component type to field values");
            continue;
        }
        for (const auto& [typeName, fields] : change["components"].items()) {
            PointerScope t(context_, typeName);
            const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
            // Finds the first component that fits the type, so a second one of the same type on
            // the node is out of reach.
            Component* c = type ? context_.FindComponent(id, *type) : nullptr;
            if (!c)
                context_.Error("the node \"" + localId + "\" has no " + typeName);
            else if (!fields.is_object())
                context_.Error("expected an object of field values");
            else {
                ReadFieldValues(*c, fields);
                // Checked again with the new values, and any problem is reported at the override,
                // not in the template's file.
                checks_.push_back({c, context_.Path()});
            }
        }
    }
}

} // namespace platform
