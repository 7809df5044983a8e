/*
 * Reads references and assets from JSON into handles and shared pointers. A reference first yields
 * an id, which the context then resolves to a node or to a component of the registered type; an
 * asset string goes to the context's content library. A null clears the destination, while a
 * failed lookup or load is reported to the context and leaves the destination as it was.
 */
#pragma once
// Out-of-line parts of FieldTraits that need the node, component and content types.
#include "platform/data/ContentLibrary.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace platform {

template <class T> std::string FieldTraits<Handle<T>>::Expected() {
    if constexpr (std::is_same_v<T, Node>)
        return "a reference {\"ref\": id} to a node, or null";
    else {
        // The type may not be registered, in which case the text falls back to the plain word
        // "component".
        const TypeInfo* type = TypeRegistry::Instance().Find<T>();
        return "a reference {\"ref\": id} to a " + (type ? type->Name() : std::string("component")) +
               ", or null";
    }
}

template <class T>
void FieldTraits<Handle<T>>::Read(const nlohmann::json& j, Handle<T>& out, ReadContext& ctx) {
    std::string id;
    bool isNull = false;
    if (!ReferenceTraits::ReadId(j, id, isNull, ctx))
        return;
    if (isNull) {
        out = nullptr;
        return;
    }
    if constexpr (std::is_same_v<T, Node>) {
        Node* node = ctx.FindNode(id);
        if (!node)
            return ctx.Error("no node with id \"" + id + "\" in this file");
        out = node;
    } else {
        const TypeInfo* type = TypeRegistry::Instance().Find<T>();
        // Without a registered type there is nothing to match a component against, so the lookup
        // counts as failed.
        Component* c = type ? ctx.FindComponent(id, *type) : nullptr;
        if (!c)
            return ctx.Error("no " + (type ? type->Name() : std::string("component")) + " with id \"" + id +
                             "\" (or on the node with that id) in this file");
        // This cast does no check of its own; it relies on the lookup having returned a component
        // of the requested type.
        out = static_cast<T*>(c);
    }
}

template <class A>
void FieldTraits<std::shared_ptr<const A>>::Read(const nlohmann::json& j, std::shared_ptr<const A>& out,
                                                 ReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string())
        return ctx.Error("expected " + Expected() + ", or null");
    if (!ctx.Content())
        return ctx.Error("assets cannot be loaded here");
    LoadErrors errors;
    auto asset = ctx.Content()->template Load<A>(j.get<std::string>(), errors);
    if (!asset)
        return ctx.Error("cannot load " + A::AssetKind() + " \"" + j.get<std::string>() + "\"", errors);
    out = asset;
}

} // namespace platform
