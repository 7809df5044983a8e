/*
 * Turns JSON values into typed fields and back, with a specialisation of FieldTraits for each
 * supported kind of type. Code that holds only a void pointer goes through CodecFor, whose
 * TypedCodec casts the pointer and forwards to the traits. Read reports a bad value to the
 * ReadContext, which also gives access to the nodes, components and content library that
 * references and assets need. Vectors reuse the number checks, lists reuse the traits of their
 * items, and AssetRef falls back on the shared_ptr traits. Handles are remapped by id, so after a
 * Copy the table given to Remap can redirect them to new targets.
 */
#pragma once
#include "platform/core/Handle.h"
#include "platform/data/AssetRef.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/ReadContext.h"
#include "platform/reflect/EnumInfo.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace platform {

// How a field type is read, written, copied and remapped. Specialise it to make
// a new type usable in data files; the primary template covers copyable values
// through Decode/Encode, which each specialisation provides.
template <class T, class Enable = void> struct FieldTraits;

// Gives a field of type T to code that knows only FieldCodec and a void pointer. The casts check
// nothing, so member must point at a real T.
template <class T> class TypedCodec final : public FieldCodec {
public:
    std::string Expected() const override { return FieldTraits<T>::Expected(); }
    void Read(const nlohmann::json& value, void* member, ReadContext& context) const override {
        FieldTraits<T>::Read(value, *static_cast<T*>(member), context);
    }
    nlohmann::json Write(const void* member) const override {
        return FieldTraits<T>::Write(*static_cast<const T*>(member));
    }
    // Plain assignment: a copied Handle still names the old target until Remap runs on it, and a
    // copied shared_ptr or AssetRef shares its asset.
    void Copy(const void* from, void* to) const override {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
    void Remap(void* member, const RemapTable& table) const override {
        // Types without a Remap of their own, such as int, compile to an empty body here.
        if constexpr (requires(T & t) { FieldTraits<T>::Remap(t, table); })
            FieldTraits<T>::Remap(*static_cast<T*>(member), table);
    }
};

// The one codec of a field type.
template <class T> const FieldCodec& CodecFor() {
    static const TypedCodec<T> codec;
    return codec;
}

template <> struct FieldTraits<bool> {
    static std::string Expected() { return "a boolean"; }
    static void Read(const nlohmann::json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean())
            return ctx.Error("expected " + Expected());
        out = j.get<bool>();
    }
    static nlohmann::json Write(bool v) { return v; }
};

template <> struct FieldTraits<int> {
    static std::string Expected() { return "an integer"; }
    static void Read(const nlohmann::json& j, int& out, ReadContext& ctx) {
        // Tested apart from Decode to tell two mistakes from each other: 2.5 gets "expected an
        // integer", 3000000000 gets "expected an integer within 32 bits".
        if (!j.is_number_integer())
            return ctx.Error("expected " + Expected());
        if (!Decode(j, out))
            return ctx.Error("expected an integer within 32 bits");
    }
    // False, leaving out unchanged, when j is not an integer from min to max.
    static bool DecodeWithin(const nlohmann::json& j, int min, int max, int& out);
    static bool Decode(const nlohmann::json& j, int& out) {
        return DecodeWithin(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), out);
    }
    static nlohmann::json Write(int v) { return v; }
};

template <class F> struct FloatTraits {
    static std::string Expected() { return "a number"; }
    static void Read(const nlohmann::json& j, F& out, ReadContext& ctx) {
        if (!j.is_number())
            return ctx.Error("expected " + Expected());
        if (!Decode(j, out))
            return ctx.Error(std::string("expected a number within the range of a ") +
                             (std::is_same_v<F, float> ? "float (3.4e38)" : "double"));
    }
    // False, leaving out unchanged, when j is not a finite number that F can hold:
    // 1e39 would read as a float's infinity.
    static bool Decode(const nlohmann::json& j, F& out) {
        if (!j.is_number())
            return false;
        // Read as a double first, so the range is tested before narrowing: for a float 1e39 is
        // above 3.4e38 and is refused, while 0.1 passes and is rounded. For a double only the
        // finite test can fail.
        auto v = j.get<double>();
        if (!std::isfinite(v) || std::abs(v) > double(std::numeric_limits<F>::max()))
            return false;
        out = F(v);
        return true;
    }
    static nlohmann::json Write(F v) {
        if (!std::isfinite(v))
            return nullptr; // JSON has no NaN or infinity
        return v;
    }
};
template <> struct FieldTraits<float> : FloatTraits<float> {};
template <> struct FieldTraits<double> : FloatTraits<double> {};

template <> struct FieldTraits<std::string> {
    static std::string Expected() { return "a string"; }
    static void Read(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string())
            return ctx.Error("expected " + Expected());
        out = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

// Vectors are arrays of N numbers.
template <int N, class V> struct VectorTraits {
    static std::string Expected() { return "an array of " + std::to_string(N) + " numbers"; }
    static void Read(const nlohmann::json& j, V& out, ReadContext& ctx) {
        if (!Decode(j, out))
            ctx.Error("expected " + Expected());
    }
    // False, leaving out unchanged, when j is not N numbers.
    static bool Decode(const nlohmann::json& j, V& out) {
        if (!j.is_array() || j.size() != size_t(N))
            return false;
        // Filled aside so that [1, 2, "x"] does not leave out with two new numbers and one old.
        V v;
        for (int i = 0; i < N; ++i)
            if (!FloatTraits<float>::Decode(j[size_t(i)], v[i]))
                return false;
        out = v;
        return true;
    }
    static nlohmann::json Write(const V& v) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i)
            a.push_back(v[i]);
        return a;
    }
};
template <> struct FieldTraits<glm::vec2> : VectorTraits<2, glm::vec2> {};
template <> struct FieldTraits<glm::vec3> : VectorTraits<3, glm::vec3> {};
template <> struct FieldTraits<glm::vec4> : VectorTraits<4, glm::vec4> {};

// Rotations are written as Euler angles in degrees.
template <> struct FieldTraits<glm::quat> {
    static std::string Expected() { return "an array of 3 Euler angles in degrees"; }
    static void Read(const nlohmann::json& j, glm::quat& out, ReadContext& ctx);
    static nlohmann::json Write(const glm::quat& q);
};

template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    // The result is not kept here, so names registered after the first use still count. An enum
    // that was never registered gets the empty list: every string is then refused and values are
    // written as numbers.
    static const EnumInfo::Members& Members() {
        static const EnumInfo::Members none;
        const auto* m = EnumInfo::Find(std::type_index(typeid(E)));
        return m ? *m : none;
    }
    static std::string Expected() {
        std::string names;
        for (const auto& [name, value] : Members())
            names += (names.empty() ? "" : ", ") + ('"' + name + '"');
        return "one of " + names;
    }
    static void Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        // The match is exact, case included; a number is refused even if a member has that value.
        if (j.is_string())
            for (const auto& [name, value] : Members())
                if (name == j.get<std::string>()) {
                    out = E(value);
                    return;
                }
        ctx.Error("expected " + Expected());
    }
    // When two names share a value, the first in the list is written. A value with no name is
    // written as its number, which Read does not accept.
    static nlohmann::json Write(E v) {
        for (const auto& [name, value] : Members())
            if (value == int(v))
                return name;
        return int(v);
    }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static std::string Expected() { return "a list of " + FieldTraits<T>::Expected(); }
    static void Read(const nlohmann::json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array())
            return ctx.Error("expected " + Expected());
        // Each bad item is reported at its own index and the rest are still read, so [1, "x", 3]
        // as a list of int gives one error and replaces out with {1, 0, 3}. Only a value that is
        // not an array leaves out unchanged.
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PointerScope at(ctx, i);
            FieldTraits<T>::Read(j[i], items[i], ctx);
        }
        out = std::move(items);
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& item : v)
            a.push_back(FieldTraits<T>::Write(item));
        return a;
    }
    static void Remap(std::vector<T>& v, const RemapTable& table) {
        if constexpr (requires(T & t) { FieldTraits<T>::Remap(t, table); })
            for (T& item : v)
                FieldTraits<T>::Remap(item, table);
    }
};

// References: {"ref": "id"} names a node or component of the same file; null is none.
struct ReferenceTraits {
    // True with id filled for a reference, true with isNull set for null, false once an error has
    // been reported. isNull is never set to false, so the caller must start it that way.
    static bool ReadId(const nlohmann::json& j, std::string& id, bool& isNull, ReadContext& ctx);
    static nlohmann::json WriteTarget(const Object* target);
    static ObjectId RemapId(ObjectId id, const RemapTable& table);
};

template <class T> struct FieldTraits<Handle<T>> {
    static std::string Expected();
    static void Read(const nlohmann::json& j, Handle<T>& out, ReadContext& ctx);
    static nlohmann::json Write(const Handle<T>& h) { return ReferenceTraits::WriteTarget(h.Get()); }
    static void Remap(Handle<T>& h, const RemapTable& table) {
        h = Handle<T>::FromId(ReferenceTraits::RemapId(h.Id(), table));
    }
};

// Assets and templates: a path under content/ as a string, loaded through the
// content library; the asset type provides a static Load (see ContentLibrary).
template <class A> struct FieldTraits<std::shared_ptr<const A>> {
    static std::string Expected() { return "the path of " + A::AssetKind(); }
    static void Read(const nlohmann::json& j, std::shared_ptr<const A>& out, ReadContext& ctx);
    static nlohmann::json Write(const std::shared_ptr<const A>& a) {
        return a ? nlohmann::json(a->AssetPath()) : nlohmann::json(nullptr);
    }
};

// Assets read on first use: the same path, read when the game first asks for it (see AssetRef).
template <class A> struct FieldTraits<AssetRef<A>> {
    static std::string Expected() { return FieldTraits<std::shared_ptr<const A>>::Expected(); }
    static void Read(const nlohmann::json& j, AssetRef<A>& out, ReadContext& ctx);
    // Path does not trigger the read, so writing the field out loads no asset.
    static nlohmann::json Write(const AssetRef<A>& a) {
        return a.IsNull() ? nlohmann::json(nullptr) : nlohmann::json(a.Path());
    }
};

// Out-of-line parts of the reference and asset traits.
template <class T> std::string FieldTraits<Handle<T>>::Expected() {
    // Node is handled apart because it is looked up as a node and not through a component's
    // TypeInfo.
    if constexpr (std::is_same_v<T, Node>)
        return "a reference {\"ref\": id} to a node, or null";
    else {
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
        // Without a TypeInfo there is nothing to search by, so an unregistered T ends in the same
        // error as an unknown id.
        Component* c = type ? ctx.FindComponent(id, *type) : nullptr;
        if (!c)
            return ctx.Error("no " + (type ? type->Name() : std::string("component")) + " with id \"" + id +
                             "\" (or on the node with that id) in this file");
        // The cast is unchecked and relies on FindComponent having searched by T's own type.
        out = static_cast<T*>(c);
    }
}

// A failure is reported and leaves out alone; only null clears it. Because the library caches what
// it loads, two fields of one asset type naming the same path get the same asset.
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
    // A list apart from the context's, so the causes are handed over together with one error for
    // this field.
    LoadErrors errors;
    auto asset = ctx.Content()->template Load<A>(j.get<std::string>(), errors);
    if (!asset)
        return ctx.Error("cannot load " + A::AssetKind() + " \"" + j.get<std::string>() + "\"", errors);
    out = asset;
}

// A missing file, an unsafe path or a name with no file (a built-in sprite) is read at once, so that its
// error is the asset's own and is reported here; so is everything while the validator reads.
template <class A>
void FieldTraits<AssetRef<A>>::Read(const nlohmann::json& j, AssetRef<A>& out, ReadContext& ctx) {
    ContentLibrary* content = ctx.Content();
    // The order of the tests matters: reading a string from a non-string throws, and content may
    // be null. A JSON null goes this way too and gives a null reference. A failed read is reported
    // and also ends in a null reference, unlike the shared_ptr version, which keeps the old value.
    if (!j.is_string() || !content || content->ReadsAtOnce() || !content->HasFile(j.get<std::string>())) {
        std::shared_ptr<const A> asset;
        FieldTraits<std::shared_ptr<const A>>::Read(j, asset, ctx);
        out = AssetRef<A>(std::move(asset));
        return;
    }
    // HasFile has only found the file, not read it. File and pointer are saved now because a
    // failure shows up at the first Get, long after this field was read; the message is filled in
    // there.
    out = AssetRef<A>(j.get<std::string>(), *content, LoadError{ctx.File(), ctx.Pointer(), ""});
}

} // namespace platform
