#include "bot/PullPlanner.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr double kDt = 1.0 / 60;

// A hazard whose sign follows a cycle of game time: off for `off` seconds, then on for `on`.
struct Cycle {
    double off, on;
    bool At(double t) const { return std::fmod(t, off + on) >= off; }
};

HazardWatch Watch(HazardWatch::Kind kind, double from, double to, Cycle cycle,
                  std::shared_ptr<double> clock) {
    HazardWatch w;
    w.kind = kind;
    w.from = from;
    w.to = to;
    w.standoff = kind == HazardWatch::Kind::Pass ? 1.5 : 0;
    w.sign = [cycle, clock] { return cycle.At(*clock); };
    return w;
}

// The hand on its way home under the planner, moved as the game moves it: toward the top speed while held,
// to a halt at the same rate once let go. Records whether it ever was in danger.
struct HomeRun {
    double distance = 24, speed = 0, time = 0;
    bool hitPass = false, movedWatched = false, home = false;

    // The bot looks on for a while before it carries the child (the hand's run out to the far end).
    void Watch(std::vector<HazardWatch>& hazards, const std::shared_ptr<double>& clock, double seconds) {
        for (; time < seconds; time += kDt) {
            *clock = time;
            for (HazardWatch& h : hazards)
                h.Observe(time);
        }
    }

    void Play(std::vector<HazardWatch>& hazards, const std::shared_ptr<double>& clock, double seconds) {
        HandFeel feel;
        bool held = false;
        for (; time < seconds && !home; time += kDt) {
            *clock = time;
            for (HazardWatch& h : hazards)
                h.Observe(time);
            held = PullPlanner::Decide({time, distance, speed, 0, held}, feel, hazards, 0.25).hold;
            double target = held ? feel.topSpeed : 0, step = feel.acceleration * kDt;
            speed = std::abs(target - speed) <= step ? target : speed + (target > speed ? step : -step);
            distance -= speed * kDt;
            home = distance <= 0.25;
            for (const HazardWatch& h : hazards)
                if (h.Covers(distance) && h.sign()) {
                    hitPass |= h.kind == HazardWatch::Kind::Pass;
                    movedWatched |= h.kind == HazardWatch::Kind::Still && speed > 0;
                }
        }
    }
};

TEST(PullPlannerTest, NothingInTheWayHoldsAllTheWayHome) {
    auto clock = std::make_shared<double>(0);
    std::vector<HazardWatch> none;
    HomeRun run;
    run.Play(none, clock, 20);
    EXPECT_TRUE(run.home);
    // 24 units at 5 a second after a 0.83 s run-up, and not a frame idled.
    EXPECT_LT(run.time, 24 / 5.0 + 0.5);
}

TEST(PullPlannerTest, TheHandStandsStillWhileTheDollWatches) {
    auto clock = std::make_shared<double>(0);
    // Watching 2 s of every 4 over most of the track; the bot has seen her for 6 s before it starts.
    std::vector<HazardWatch> hazards{Watch(HazardWatch::Kind::Still, 4, 22, {2, 2}, clock)};
    HomeRun run;
    run.Watch(hazards, clock, 6);
    run.Play(hazards, clock, 60);
    EXPECT_TRUE(run.home);
    EXPECT_FALSE(run.movedWatched);
}

TEST(PullPlannerTest, TheHandWaitsOutABlockedStretchAndRunsThroughWhenItIsClear) {
    auto clock = std::make_shared<double>(0);
    // Doors shut for 1.5 s, open for 2 s; a car crossing once every 2.7 s.
    std::vector<HazardWatch> hazards{Watch(HazardWatch::Kind::Pass, 17, 19, {2, 1.5}, clock),
                                     Watch(HazardWatch::Kind::Pass, 6, 9.5, {2.1, 0.6}, clock)};
    HomeRun run;
    run.Watch(hazards, clock, 6);
    run.Play(hazards, clock, 60);
    EXPECT_TRUE(run.home);
    EXPECT_FALSE(run.hitPass);
}

// Just short of shut doors, held and still creeping on, with the doll watching past them: no plan is safe.
// Letting go stops the hand at the doors' edge; holding drives it into them. Standing inside the doors'
// stretch, only going on gets it out.
TEST(PullPlannerTest, WhenNoPlanIsSafeTheHandStopsShortOfAStretchButNotInsideOne) {
    struct Case {
        double distance;
        bool hold;
    };
    for (Case c : {Case{18.72, false}, Case{18.0, true}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.distance);
        auto clock = std::make_shared<double>(0);
        // Both seen for several cycles; at 16.1 s the doors have been shut 0.1 s and the doll watching 0.1 s.
        std::vector<HazardWatch> hazards{Watch(HazardWatch::Kind::Still, 1.9, 18.2, {2.5, 2}, clock),
                                         Watch(HazardWatch::Kind::Pass, 16.7, 18.7, {2, 1.5}, clock)};
        HomeRun run;
        run.Watch(hazards, clock, 16.1);
        PullPlanner::Outcome o =
            PullPlanner::Decide({16.1, c.distance, 0.4, 0, true}, HandFeel{}, hazards, 0.25);
        EXPECT_FALSE(o.safe);
        EXPECT_EQ(o.hold, c.hold);
    }
}

TEST(PullPlannerTest, AHazardNotYetUnderstoodIsNotEntered) {
    auto clock = std::make_shared<double>(0);
    // Seen for one rise only: the bot does not know when the beam comes back, and stands before it.
    std::vector<HazardWatch> hazards{Watch(HazardWatch::Kind::Pass, 10, 12, {1, 1.5}, clock)};
    HomeRun run;
    run.Play(hazards, clock, 2.4);
    EXPECT_GT(run.distance, 12);
    EXPECT_FALSE(run.hitPass);
}

} // namespace
