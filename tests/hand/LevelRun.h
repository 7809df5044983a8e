#pragma once
#include "flow/FlowFixture.h"
#include "hand/Child.h"
#include "hand/Hand.h"

namespace testing_support {

// One ordinary level played as a player does: PLAY tapped once the menu is up, then the finger held down on
// the track's part of the screen for the rest of the run.
class LevelRun : public FlowFixture {
public:
    // Boots the game on the level and plays up to the first frame of the forward run.
    void StartLevel(int level);
    // One frame of play with the finger held.
    void HoldFrame();
    bool Won() const { return Hand::instance && Hand::instance->state == HandState::win; }

    Hand& TheHand() { return *Hand::instance; }
    Child& TheChild() { return *TheHand().child; }

    // Frames of a run that is taking too long: the longest level takes well under a minute.
    static constexpr int kFrameLimit = 60 * 90;
};

} // namespace testing_support
