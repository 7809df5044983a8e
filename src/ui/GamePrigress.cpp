/*
 * Draws the level strip from PublicParams::level, which the two test keys also write. SettLevel is
 * the single redraw path: Start, the redraw event and the keys all end there. It numbers the
 * markers from the first level of the group, then hands their states to ColourMarkers.
 */
#include "ui/GamePrigress.h"

#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

using namespace platform;

SR_REFLECT(GamePrigress) {
    t.Field("bg_colors", &GamePrigress::bg_colors)
        .Field("levelsBg", &GamePrigress::levelsBg)
        .Field("levelsNumbers", &GamePrigress::levelsNumbers)
        .Operation("SettLevel", &GamePrigress::SettLevel);
}

namespace {

constexpr int kAhead = 0;
constexpr int kCurrent = 1;
constexpr int kPassed = 2;

// The first level of the group of three that holds level, in 64 bits so that
// no level number can overflow it.
long long FirstOfGroup(int level) {
    // Levels 4, 5 and 6 all give 4: for 5, (5 + 2) / 3 is 2, and 2 * 3 - 2 is 4. Zero and negative
    // levels round up as well, so level minus the result is 0, 1 or 2 for every int and can index
    // a table row.
    long long n = level;
    long long groupsUpTo = n >= 0 ? (n + 2) / 3 : -(-n / 3); // n / 3 rounded up
    return groupsUpTo * 3 - 2;
}

} // namespace

void GamePrigress::Awake() {
    instance = this;
    GlobalEvents::OnRedrawLevelStrip.AddListener(*this, [this] { SettLevel(); });
}

void GamePrigress::Start() {
    SettLevel();
}

// Levels run from 1 to the last one: the keys step within them.
void GamePrigress::Update() {
    if (Input::KeyPressed("l")) {
        // Clamping before the addition keeps the last level where it is and cannot overflow.
        PublicParams::level = std::min(PublicParams::level, PublicParams::kMaxLevel - 1) + 1;
        SettLevel();
    }
    if (Input::KeyPressed("k")) {
        PublicParams::level = std::max(PublicParams::level, 2) - 1;
        SettLevel();
    }
}

void GamePrigress::SettLevel() {
    long long first = FirstOfGroup(PublicParams::level);
    for (size_t i = 0; i < levelsNumbers.size(); ++i)
        if (Text* number = levelsNumbers[i].Get())
            number->text = std::to_string(first + (long long)i);
    static constexpr int kColours[3][3] = {
        {kCurrent, kAhead, kAhead}, {kPassed, kCurrent, kAhead}, {kPassed, kPassed, kCurrent}};
    // Level 5, in the group from 4, picks row 1: passed, current, ahead.
    ColourMarkers(kColours[PublicParams::level - first]);
}

void GamePrigress::ColourMarkers(const int (&colourOf)[3]) {
    // Short lists leave the colours as they were; the numbers are already written by then.
    if (levelsBg.size() < 3 || bg_colors.size() < 3) {
        Log::Error("GamePrigress: levelsBg and bg_colors need three entries each");
        return;
    }
    for (size_t i = 0; i < 3; ++i)
        if (Image* marker = levelsBg[i].Get())
            marker->color = bg_colors[size_t(colourOf[i])];
}
