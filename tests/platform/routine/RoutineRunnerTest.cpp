/*
 * Drives routines and named schedules owned by a component and checks when they run and when they
 * are dropped. The coroutines report through pointers to locals of the test, and Ticker counts the
 * calls made by the name registered in SR_REFLECT. Deactivating the node ends its routines for
 * good, while a named schedule still fires.
 */
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Counts its calls; Tick is bound by name for the named schedules.
class Ticker : public Component {
public:
    int ticks = 0;
    void Tick() { ++ticks; }
};

// Counts before it waits, so the first count falls inside StartRoutine. With frames at 3, two
// resumes bring the count to 3 and a third only ends the routine.
Routine CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*counter;
        co_await NextFrame{};
    }
}

Routine WaitThenSet(float seconds, bool* flag) {
    co_await WaitSeconds{seconds};
    *flag = true;
}

} // namespace

SR_REFLECT(Ticker) {
    t.Operation("Tick", &Ticker::Tick);
}

namespace {

class RoutineRunnerTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        StartEngine();
        ticker = World::CreateNode("ticker")->AddComponent<Ticker>();
    }
    Ticker* ticker = nullptr;
};

TEST_F(RoutineRunnerTest, RoutineRunsToItsFirstWaitAtOnceThenOncePerFrame) {
    int count = 0;
    ticker->StartRoutine(CountFrames(&count, 3));
    EXPECT_EQ(count, 1);
    Frame();
    EXPECT_EQ(count, 2);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(GetEngine().Routines().RoutineCount(), 0u);
}

TEST_F(RoutineRunnerTest, WaitsCountGameTimeAndStopWithTimeScaleZero) {
    bool done = false;
    ticker->StartRoutine(WaitThenSet(0.5f, &done));
    Simulate(0.25f);
    Time::SetTimeScale(0);
    Simulate(2.0f);
    EXPECT_FALSE(done);
    Time::SetTimeScale(1);
    // 0.25 s before the pause plus 0.2 s is 0.45 s, still short of 0.5; the next 0.06 s pass it.
    // The 2 s at scale zero add nothing.
    Simulate(0.2f);
    EXPECT_FALSE(done);
    Simulate(0.06f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineRunnerTest, RoutinesDieWithTheirOwnerAndSchedulesOnlyWithDestruction) {
    bool routineDone = false;
    ticker->StartRoutine(WaitThenSet(0.3f, &routineDone));
    ticker->Invoke("Tick", 0.3f);
    Frame();
    ticker->GetNode().SetActive(false);
    Simulate(0.5f);
    EXPECT_FALSE(routineDone);   // deactivation kills routines
    EXPECT_EQ(ticker->ticks, 1); // a named schedule runs on
    ticker->GetNode().SetActive(true);
    ticker->Invoke("Tick", 0.1f);
    Frame();
    World::Destroy(*ticker);
    Simulate(0.5f);
    EXPECT_EQ(GetEngine().Routines().RoutineCount(), 0u);
}

TEST_F(RoutineRunnerTest, StoppedRoutineAndCancelledScheduleNeverRun) {
    bool done = false;
    RoutineHandle h = ticker->StartRoutine(WaitThenSet(0.1f, &done));
    ticker->Invoke("Tick", 0.1f);
    ticker->StopRoutine(h);
    ticker->CancelInvoke();
    // Both were due at 0.1 s, so this runs well past the moment either would have fired.
    Simulate(0.5f);
    EXPECT_FALSE(done);
    EXPECT_EQ(ticker->ticks, 0);
}

TEST_F(RoutineRunnerTest, RoutineCannotStartOnAnInactiveOwner) {
    ticker->GetNode().SetActive(false);
    int count = 0;
    LogCapture log;
    // A refused start gives a handle that tests false, and not even the code before the first wait
    // runs.
    EXPECT_FALSE(ticker->StartRoutine(CountFrames(&count, 2)));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Routine not started"));
}

TEST_F(RoutineRunnerTest, UnknownScheduledOperationIsAnError) {
    LogCapture log;
    ticker->Invoke("Tock", 0.0f);
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No operation 'Tock' on Ticker"));
}

} // namespace
