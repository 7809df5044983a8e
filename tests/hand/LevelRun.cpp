#include "hand/LevelRun.h"

#include "platform/input/InputEvent.h"

namespace testing_support {

using namespace platform;

namespace {
// A point on the lower part of a 540x960 screen, clear of every button.
constexpr glm::vec2 kHold{270, 300};
} // namespace

void LevelRun::StartLevel(int level) {
    WriteSave(R"({"level": )" + std::to_string(level) + "}");
    Boot();
    ASSERT_EQ(LevelName(), (level < 10 ? "Level 0" : "Level ") + std::to_string(level));
    for (int i = 0; i < 600 && !Active(Ui().Informer); ++i)
        Frame();
    ASSERT_TRUE(Active(Ui().Informer)) << "no menu";
    Tap(*Ui().Informer);
    Frame(1.0f / 60.0f, {{InputEvent::Kind::PointerDown, kHold, ""}});
    ASSERT_TRUE(Hand::instance && TheHand().child);
    ASSERT_EQ(TheHand().state, HandState::forwardMove);
}

void LevelRun::HoldFrame() {
    Frame();
}

} // namespace testing_support
