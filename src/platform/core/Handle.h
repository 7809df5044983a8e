#pragma once
#include "platform/core/Object.h"
#include "platform/core/ObjectRegistry.h"

#include <type_traits>

namespace platform {

// Weak reference to a node or component. Tests false, and yields nullptr,
// from the moment its target is destroyed; never dangles.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) : id_(target ? target->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : id_(other.Id()) {}

    // The target, or nullptr when absent or destroyed.
    T* Get() const {
        Object* object = ObjectRegistry::Resolve(id_);
        if (!object || object->IsDestroyed())
            return nullptr;
        return static_cast<T*>(object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    // A handle made from a raw id; the caller vouches that the id names a T.
    static Handle FromId(ObjectId id) {
        Handle h;
        h.id_ = id;
        return h;
    }
    void Reset() { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id_;
};

// Checked downcast of a handle: empty when the target is not a T.
template <class T, class U> Handle<T> HandleCast(const Handle<U>& h) {
    return Handle<T>(dynamic_cast<T*>(h.Get()));
}

} // namespace platform
