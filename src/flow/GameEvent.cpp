/*
 * Keeps each action beside a handle to its owner, so that Invoke can skip and drop the listeners
 * whose owner is gone.
 */
#include "flow/GameEvent.h"

#include <algorithm>

using namespace platform;

void GameEvent::AddListener(const Object& owner, std::function<void()> action) {
    listeners_.push_back({Handle<Object>(&owner), std::move(action)});
}

void GameEvent::RemoveListener(const Object& owner) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.owner.Id() == owner.Id(); });
}

void GameEvent::Invoke() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    // Copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    // The owner is tested again because an earlier action in this loop may have destroyed it.
    for (const Listener& l : listeners)
        if (l.owner && l.action)
            l.action();
}
