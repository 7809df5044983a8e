#include "platform/scene/ComponentList.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "support/SceneFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// What a walk of the list meets; onWalk runs as it is met.
class ListedPart : public Component {
public:
    std::function<void()> onWalk;
};

} // namespace

SR_REFLECT(ListedPart) {}

namespace {

class ComponentListTest : public testing_support::SceneFixture {
public:
    void SetUp() override { StartEngine(); }
    ListedPart& Make(const std::string& name) { return *Node::Create(name)->AddComponent<ListedPart>(); }
    std::vector<std::string> Walk() {
        std::vector<std::string> met;
        list_.ForEach([&](ListedPart& part) {
            met.push_back(part.GetNode().Name());
            if (part.onWalk)
                part.onWalk();
        });
        return met;
    }
    ComponentList<ListedPart> list_;
};

// A walk goes in the order of joining; one that joins during a walk waits for the next, one that leaves
// is not met and moves nothing under the walk; disabled and destroyed ones are passed over.
TEST_F(ComponentListTest, WalksInJoinOrderUndisturbedByWhatJoinsOrLeavesMeanwhile) {
    ListedPart& a = Make("a");
    ListedPart& b = Make("b");
    ListedPart& c = Make("c");
    ListedPart& d = Make("d");
    for (ListedPart* part : {&a, &b, &c})
        list_.Add(*part);
    bool rejoined = false;
    a.onWalk = [&] {
        if (std::exchange(rejoined, true))
            return;
        list_.Remove(a);
        list_.Remove(b);
        list_.Add(d);
        list_.Add(a);
    };
    EXPECT_EQ(Walk(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"c", "d", "a"}));

    c.SetEnabled(false);
    World::Destroy(d);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"a"}));
    c.SetEnabled(true);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"c", "a"}));
}

} // namespace
