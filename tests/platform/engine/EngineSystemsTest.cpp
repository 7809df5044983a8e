#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

struct Counter : EngineSystem {
    Counter() : EngineSystem(SystemPhase::Physics) {}
    int steps = 0;
    void FixedStep(float) override { ++steps; }
};

struct Late : EngineSystem {
    Late() : EngineSystem(SystemPhase::Physics) {}
    int steps = 0;
    void FixedStep(float) override { ++steps; }
};

// Makes many systems during its own step, as a service made on first use from a contact handler does.
struct Maker : EngineSystem {
    Maker() : EngineSystem(SystemPhase::Physics) {}
    Engine* engine = nullptr;
    void FixedStep(float) override {
        if (!engine->FindSystem<Late>())
            for (int i = 0; i < 20; ++i)
                engine->AddSystem(std::make_unique<Late>());
    }
};

class EngineSystemsTest : public testing_support::SceneFixture {};

TEST_F(EngineSystemsTest, ASystemMadeDuringAStepJoinsFromTheNextPass) {
    Engine& engine = StartEngine();
    engine.AddSystem(std::make_unique<Maker>()).engine = &engine;
    Counter& after =
        engine.AddSystem(std::make_unique<Counter>()); // walked after the maker, in the same pass
    Frame(0.02f);
    EXPECT_EQ(after.steps, 1);
    ASSERT_NE(engine.FindSystem<Late>(), nullptr);
    EXPECT_EQ(engine.FindSystem<Late>()->steps, 0);
    Frame(0.02f);
    EXPECT_EQ(engine.FindSystem<Late>()->steps, 1);
}

} // namespace
