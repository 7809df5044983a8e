#include "ui/GamePrigress.h"

#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>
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

// The last digit of level / 3 at one decimal: '3', '7' or '0' name the first,
// second and third level of a group.
char PlaceInGroup(float q) {
    char text[64];
    int length = std::snprintf(text, sizeof text, "%.1f", double(q));
    return length > 0 ? text[length - 1] : '\0';
}

} // namespace

void GamePrigress::Awake() {
    instance = this;
    GlobalEvents::OnRedrawLevelStrip.AddListener(*this, [this] { SettLevel(); });
}

void GamePrigress::Start() {
    SettLevel();
}

void GamePrigress::Update() {
    if (Input::KeyPressed("l")) {
        PublicParams::level += 1;
        SettLevel();
    }
    if (Input::KeyPressed("k")) {
        PublicParams::level -= 1;
        SettLevel();
    }
}

void GamePrigress::SettLevel() {
    float q = float(PublicParams::level) / 3;
    int first = int(std::ceil(q)) * 3 - 2;
    for (size_t i = 0; i < levelsNumbers.size(); ++i)
        if (Text* number = levelsNumbers[i].Get())
            number->text = std::to_string(first + int(i));
    switch (PlaceInGroup(q)) {
    case '3':
        ColourMarkers({kCurrent, kAhead, kAhead});
        break;
    case '7':
        ColourMarkers({kPassed, kCurrent, kAhead});
        break;
    case '0':
        ColourMarkers({kPassed, kPassed, kCurrent});
        break;
    default:
        break;
    }
}

void GamePrigress::ColourMarkers(const int (&colourOf)[3]) {
    if (levelsBg.size() < 3 || bg_colors.size() < 3) {
        Log::Error("GamePrigress: levelsBg and bg_colors need three entries each");
        return;
    }
    for (size_t i = 0; i < 3; ++i)
        if (Image* marker = levelsBg[i].Get())
            marker->color = bg_colors[size_t(colourOf[i])];
}
