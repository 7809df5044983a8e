/*
 * Copying takes two passes that share one id table. The first builds new nodes and components and
 * records which copy stands for which original; the second rewrites reflected references through
 * that table. The second pass waits for the first to finish, because a field may point to
 * something that is copied later. Destroyed components and children are left out, so they get no
 * table entry.
 */
#include "platform/scene/NodeCloner.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace platform {

std::unique_ptr<Node> NodeCloner::Clone(const Node& original) {
    RemapTable table;
    return Clone(original, table);
}

std::unique_ptr<Node> NodeCloner::Clone(const Node& original, RemapTable& table) {
    std::unique_ptr<Node> copy = CopyTree(original, table);
    RemapTree(*copy, table);
    return copy;
}

std::vector<std::unique_ptr<Node>> NodeCloner::CloneAll(const std::vector<std::unique_ptr<Node>>& originals) {
    RemapTable table;
    std::vector<std::unique_ptr<Node>> copies;
    for (const auto& original : originals)
        copies.push_back(CopyTree(*original, table));
    // Starts only when the last tree is in the table, so a field in the first root can be turned
    // to a node in the third.
    for (const auto& copy : copies)
        RemapTree(*copy, table);
    return copies;
}

std::unique_ptr<Node> NodeCloner::CopyTree(const Node& original, RemapTable& table) {
    auto copy = std::make_unique<Node>(original.Name());
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    copy->SetActive(original.ActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    table[original.Id()] = copy->Id();

    for (const auto& c : original.Components()) {
        if (c->IsDestroyed())
            continue;
        const TypeInfo& type = c->Type();
        std::unique_ptr<Component> cc = Component::Create(type);
        for (const Field& f : type.Fields())
            f.codec->Copy(f.access(*c), f.access(*cc));
        cc->SetEnabled(c->Enabled());
        table[c->Id()] = cc->Id();
        // Attached last, when its fields and enabled flag already hold the original's values.
        copy->AttachComponent(std::move(cc));
    }
    for (const auto& child : original.Children()) {
        if (child->IsDestroyed())
            continue;
        copy->AddChild(CopyTree(*child, table));
    }
    return copy;
}

void NodeCloner::RemapTree(Node& copy, const RemapTable& table) {
    // Inactive nodes are walked too; otherwise their fields would still point into the original
    // tree.
    for (Node* n : copy.Subtree(true))
        for (const auto& c : n->Components())
            for (const Field& f : c->Type().Fields())
                f.codec->Remap(f.access(*c), table);
}

} // namespace platform
