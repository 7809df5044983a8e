/*
 * Turns the body of an SR_REFLECT block into a type's entry in the type registry. The macro
 * specializes Reflect for the type and defines a static bool whose initializer calls RegisterType,
 * so registration happens during static initialization of the source file that holds the block.
 * RegisterType adds the TypeInfo, wraps it in a TypeBuilder and passes that to Fill, whose chained
 * calls append to it. Members are stored type-erased: lambdas take a Component& and cast it back
 * to T.
 */
#pragma once
#include "platform/data/FieldTraits.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <type_traits>
#include <typeindex>

namespace platform {

// Fills the TypeInfo of T inside an SR_REFLECT block:
//   SR_REFLECT(Hand) { t.Field("speed", &Hand::speed).Operation("StartGame", &Hand::StartGame); }
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {
        // Abstract types, types that are no Component and those without a public default
        // constructor get no factory here, but can still be reflected.
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> &&
                      !std::is_abstract_v<T>)
            info_.factory_ = [] { return std::unique_ptr<Component>(new T()); };
    }

    // Inherits the fields and operations of a reflected base type (joined by TypeRegistry::Link).
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Only the identity of B is kept: static initializers of different source files run in no
        // fixed order, so B may not be registered yet.
        info_.baseType_ = std::type_index(typeid(B));
        return *this;
    }

    // The codec and the void* accessor come from the same M, so they agree on what the pointer
    // points to. The cast is unchecked: the component passed in must really be a T.
    template <class M> TypeBuilder& Field(const char* name, M T::*member) {
        info_.fields_.push_back({name, &CodecFor<M>(),
                                 [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); }});
        return *this;
    }

    // Keeps the address, not the value, so a later read sees the current value. The variable must
    // live as long as the TypeInfo is in use.
    template <class M> TypeBuilder& Global(const char* name, M* address) {
        info_.globals_.push_back({name, &CodecFor<M>(), address});
        return *this;
    }

    // A check of the fields as a whole, run once a data file has set them all (and its overrides).
    TypeBuilder& Check(std::optional<FieldProblem> (*check)(const T&)) {
        // There is one slot for the check; a second call replaces the first.
        info_.check_ = [check](const Component& c) { return check(static_cast<const T&>(c)); };
        return *this;
    }

    // The parameter of the method selects the overload and with it the ArgKind. Whatever the
    // method returns is dropped.
    template <class R> TypeBuilder& Operation(const char* name, R (T::*op)()) {
        return Add(name, ArgKind::None, [op](Component& c, const Argument&) { (static_cast<T&>(c).*op)(); });
    }
    // std::get does not convert: the argument must already hold a bool, not an int. The int and
    // float overloads are as strict.
    template <class R> TypeBuilder& Operation(const char* name, R (T::*op)(bool)) {
        return Add(name, ArgKind::Bool,
                   [op](Component& c, const Argument& a) { (static_cast<T&>(c).*op)(std::get<bool>(a)); });
    }
    template <class R> TypeBuilder& Operation(const char* name, R (T::*op)(int)) {
        return Add(name, ArgKind::Int,
                   [op](Component& c, const Argument& a) { (static_cast<T&>(c).*op)(std::get<int>(a)); });
    }
    template <class R> TypeBuilder& Operation(const char* name, R (T::*op)(float)) {
        return Add(name, ArgKind::Float,
                   [op](Component& c, const Argument& a) { (static_cast<T&>(c).*op)(std::get<float>(a)); });
    }

private:
    TypeBuilder& Add(const char* name, ArgKind kind, std::function<void(Component&, const Argument&)> f) {
        info_.operations_.push_back({name, kind, std::move(f)});
        return *this;
    }
    TypeInfo& info_;
};

// Reflection hook of a type; SR_REFLECT defines it.
template <class T> struct Reflect;

template <class T> void RegisterType(const char* name) {
    TypeBuilder<T> builder(TypeRegistry::Instance().Add(name, std::type_index(typeid(T))));
    Reflect<T>::Fill(builder);
}

} // namespace platform

// Reflects a type under a name; write it in the type's source file, outside
// any namespace: SR_REFLECT_NAMED(platform::Rigidbody, "Rigidbody") { t.Field(...); }
#define SR_REFLECT_CONCAT2(a, b) a##b
#define SR_REFLECT_CONCAT(a, b) SR_REFLECT_CONCAT2(a, b)
// #Type keeps the text as written, so a qualified type would be registered with its namespace in
// the name; SR_REFLECT_NAMED avoids that.
#define SR_REFLECT(Type) SR_REFLECT_NAMED(Type, #Type)
// RegisterType returns void, so the comma expression supplies the true that initializes the bool.
// The macro ends with the signature of Fill, which makes the braces after it the function's body.
#define SR_REFLECT_NAMED(Type, Name)                                                                         \
    template <> struct platform::Reflect<Type> {                                                             \
        static constexpr const char* kName = Name;                                                           \
        static void Fill(::platform::TypeBuilder<Type>& t);                                                  \
    };                                                                                                       \
    static const bool SR_REFLECT_CONCAT(sr_reflected_, __LINE__) =                                           \
        (::platform::RegisterType<Type>(::platform::Reflect<Type>::kName), true);                            \
    void platform::Reflect<Type>::Fill([[maybe_unused]] ::platform::TypeBuilder<Type>& t)
