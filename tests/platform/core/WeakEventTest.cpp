#include "platform/core/WeakEvent.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// An owner that can be destroyed without a scene.
struct Owner : Object {
    void Destroy() { MarkDestroyed(); }
};

TEST(WeakEventTest, ListenersRunInOrderWithTheArguments) {
    Owner a, b;
    WeakEvent<int, const std::string&> event;
    std::vector<std::string> heard;
    auto hear = [&](const char* who) {
        return [&heard, who](int n, const std::string& s) { heard.push_back(who + s + std::to_string(n)); };
    };
    event.AddListener(a, hear("a"));
    event.AddListener(b, hear("b"));
    event.AddListener(a, hear("a again"));
    event.AddListener(b, nullptr); // an empty action is skipped
    event.Invoke(7, ":");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:7", "b:7", "a again:7"}));
}

TEST(WeakEventTest, ListenersOfDestroyedOrRemovedOwnersAreNotCalled) {
    Owner gone, removed, kept;
    WeakEvent<> event;
    std::vector<std::string> heard;
    event.AddListener(gone, [&] { heard.push_back("gone"); });
    event.AddListener(removed, [&] { heard.push_back("removed"); });
    event.AddListener(kept, [&] { heard.push_back("kept"); });
    event.AddListener(removed, [&] { heard.push_back("removed again"); });
    gone.Destroy();
    event.RemoveListener(removed);
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"kept"}));
}

// A listener may change the event it hears: what it adds waits for the next call, and an owner it destroys is
// not called any more in this one.
TEST(WeakEventTest, ChangesMadeByAListenerTakeEffectSafely) {
    Owner first, second, late;
    WeakEvent<> event;
    std::vector<std::string> heard;
    event.AddListener(first, [&] {
        heard.push_back("first");
        second.Destroy();
        event.AddListener(late, [&] { heard.push_back("late"); });
    });
    event.AddListener(second, [&] { heard.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    heard.clear();
    event.RemoveListener(first);
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
}

} // namespace
