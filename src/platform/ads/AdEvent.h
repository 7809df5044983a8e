#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace platform {

// One notification of the ad SDK. Each handler belongs to a component and is
// dropped once that component is destroyed, so the SDK never calls into a
// dead one. Handlers run in the order they were subscribed; subscribing twice
// runs a handler twice.
template <class... Args> class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler that lives as long as its owner.
    void Subscribe(const Component& owner, Handler handler) {
        handlers_.push_back({Handle<Component>(&owner), std::move(handler)});
    }
    // Runs the handlers of live owners; called by the SDK on the game thread.
    void Raise(Args... args) {
        std::erase_if(handlers_, [](const Entry& e) { return !e.owner; });
        // Copy: a handler may subscribe more handlers.
        auto handlers = handlers_;
        for (const Entry& e : handlers)
            if (e.owner)
                e.handler(args...);
    }
    // Handlers whose owner is alive.
    size_t Count() const {
        return size_t(
            std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return bool(e.owner); }));
    }

private:
    struct Entry {
        Handle<Component> owner;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

} // namespace platform
