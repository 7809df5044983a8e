#pragma once
#include "platform/core/Handle.h"

#include <algorithm>
#include <vector>

namespace platform {

// The components an engine system runs once a frame, in the order they
// joined. A walk goes by index up to the count at its start, so one that
// joins during a walk waits for the next, and one that leaves has only its
// slot cleared: nothing moves under a walk. Cleared slots and destroyed
// components are dropped when the next walk begins.
template <class T> class ComponentList {
public:
    void Add(T& component) { items_.push_back(Handle<T>(&component)); }
    void Remove(T& component) {
        for (Handle<T>& item : items_)
            if (item.Id() == component.Id())
                item = nullptr;
    }
    // Calls f with each component of the list that is active and enabled.
    template <class F> void ForEach(F&& f) {
        std::erase_if(items_, [](const Handle<T>& item) { return !item; });
        for (size_t i = 0, n = items_.size(); i < n; ++i)
            if (T* component = items_[i].Get(); component && component->IsActiveAndEnabled())
                f(*component);
    }

private:
    std::vector<Handle<T>> items_;
};

} // namespace platform
