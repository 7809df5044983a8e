#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace platform {

// An event whose listeners belong to owner objects: a listener is dropped once
// its owner is destroyed, so the event never calls into a dead object. Listeners
// run in the order they were added; adding one twice runs it twice.
template <class... Args> class WeakEvent {
public:
    using Action = std::function<void(Args...)>;

    // Adds a listener that lives as long as its owner.
    void AddListener(const Object& owner, Action action) {
        listeners_.push_back({Handle<Object>(&owner), std::move(action)});
    }
    // Removes every listener of the owner.
    void RemoveListener(const Object& owner) {
        std::erase_if(listeners_, [&](const Listener& l) { return l.owner.Id() == owner.Id(); });
    }
    // Calls the listeners whose owners live.
    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
        // Copy: a listener may add or remove listeners, or destroy an owner further on.
        auto listeners = listeners_;
        for (const Listener& l : listeners)
            if (l.owner && l.action)
                l.action(args...);
    }

private:
    struct Listener {
        Handle<Object> owner;
        Action action;
    };
    std::vector<Listener> listeners_;
};

} // namespace platform
