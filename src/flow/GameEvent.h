#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

#include <functional>
#include <vector>

// An event without arguments that components listen to. Each listener
// belongs to an owner object and is dropped once its owner is destroyed, so
// the event never calls into a dead component.
class GameEvent {
public:
    void AddListener(const platform::Object& owner, std::function<void()> action);
    // Removes every listener of the owner.
    void RemoveListener(const platform::Object& owner);
    // Calls the listeners whose owners live, in the order they were added.
    void Invoke();
    size_t ListenerCount() const { return listeners_.size(); }

private:
    struct Listener {
        platform::Handle<platform::Object> owner;
        std::function<void()> action;
    };
    std::vector<Listener> listeners_;
};
