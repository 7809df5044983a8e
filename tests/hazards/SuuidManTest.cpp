/*
 * Tests which animation a figure starts with, set by name or picked at random, by starting the
 * engine on a fresh scene and reading the animator's state after one frame.
 */
#include "hazards/SuuidMan.h"

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace platform;

namespace {

// A figure whose animator has a state for each of its animations.
class SuuidManTest : public testing_support::SceneFixture {
public:
    // fields is raw JSON spliced into the component, so it must be complete members without a
    // trailing comma. The seed goes to the engine and so decides a random pick.
    std::string Played(const std::string& fields, uint64_t seed) {
        content_.Write("animations/controllers/figure.json",
                       R"({"states": [{"name": "None"}, {"name": "Look"},
          {"name": "Stay"}, {"name": "Idle"}, {"name": "LookAround"}, {"name": "Sit"}, {"name": "Rest"}]})");
        content_.Write("scenes/main.json", R"({"nodes": [{"id": "man", "components": [
          {"type": "Animator", "fields": {"controller": "animations/controllers/figure"}},
          {"type": "SuuidMan", "fields": {"animator": {"ref": "man"}, )" +
                                               fields + "}}]}]}");
        StartEngine(seed);
        Frame();
        return World::FindObjectOfType<SuuidMan>()->animator->CurrentState();
    }
};

TEST_F(SuuidManTest, ASetAnimationPlaysAsSetRestIncluded) {
    for (const char* anim : {"Look", "Sit", "Rest"})
        EXPECT_EQ(Played(std::string(R"("randomAnimations": false, "AnimationList": ")") + anim + "\"", 1),
                  anim);
}

TEST_F(SuuidManTest, ARandomPickCoversTheFirstFiveAndNeverRests) {
    std::set<std::string> seen;
    // With five equally likely picks, 60 seeds miss a given one with a chance of 0.8^60, about 1
    // in 650,000.
    for (uint64_t seed = 1; seed <= 60; ++seed)
        seen.insert(Played(R"("randomAnimations": true, "AnimationList": "Rest")", seed));
    // Rest is the set value here, so its absence shows that the random pick ignores it.
    EXPECT_EQ(seen, (std::set<std::string>{"Look", "Stay", "Idle", "LookAround", "Sit"}));
}

} // namespace
