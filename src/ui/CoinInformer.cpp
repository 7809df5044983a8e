/*
 * Writes the balance, less the coins still in flight, into a text and fits the counter's position
 * and background to its length. Changes of the balance, Hold and Release all end in
 * ChangeInformer, which works the figure out anew from PublicParams::coins and held. Release adds
 * a short pop on top.
 */
#include "ui/CoinInformer.h"

#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

using namespace platform;

SR_REFLECT(CoinInformer) {
    t.Field("txt", &CoinInformer::txt)
        .Field("thisPos", &CoinInformer::thisPos)
        .Field("bg", &CoinInformer::bg);
}

namespace {

struct CounterLayout {
    float x;
    float width;
};

// Indexed by the balance's character count, 1 to 10; any other count takes kOutOfTable.
constexpr std::array<CounterLayout, 10> kLayouts{{{-90, 78},
                                                  {-110, 98},
                                                  {-125, 112},
                                                  {-142, 131},
                                                  {-163, 150},
                                                  {-180, 167},
                                                  {-200, 184},
                                                  {-214, 202},
                                                  {-230, 220},
                                                  {-251, 237}}};
constexpr CounterLayout kOutOfTable{90, 78};

CounterLayout LayoutFor(size_t n) {
    return n >= 1 && n <= kLayouts.size() ? kLayouts[n - 1] : kOutOfTable;
}

} // namespace

void CoinInformer::Awake() {
    GlobalEvents::OnCoinsChanged.AddListener(*this, [this] { ChangeInformer(); });
    if (!txt || !thisPos || !bg) {
        Log::Error("CoinInformer: txt, thisPos and bg must all be set");
        return;
    }
    // Taken before the first ChangeInformer, which writes savePosThis back as y; read later, the
    // original height would be lost.
    savePosThis = thisPos->anchoredPosition.y;
    ChangeInformer();
}

void CoinInformer::ChangeInformer() {
    if (!txt || !thisPos || !bg)
        return;
    // A restart may give back fewer coins than are still in flight: then the figure shows none until they
    // land.
    long long coins = PublicParams::coins;
    // With a balance of 50 and 8 held it shows 42; with a balance of 5 and 8 held it shows 0.
    txt->text = std::to_string(held > 0 ? std::max(0LL, coins - held) : coins);
    // The count is of the text just written: 1234 has 4 characters and takes x -142 and width 131.
    CounterLayout layout = LayoutFor(txt->text.size());
    thisPos->anchoredPosition = {layout.x, savePosThis};
    bg->SetSize({layout.width, bg->Size().y});
}

void CoinInformer::Hold(int count) {
    // Added in 64 bits and capped, so the sum cannot overflow an int; a negative count adds
    // nothing.
    held = int(std::min<long long>((long long)held + std::max(count, 0), INT32_MAX));
    ChangeInformer();
}

void CoinInformer::Release(int count) {
    // Keeps held from going below 0: with 5 held, a release of 8 takes 5. A release of 0 still
    // bumps the counter.
    count = std::clamp(count, 0, held);
    held -= count;
    ChangeInformer();
    Bump();
}

void CoinInformer::Bump() {
    // Landings can follow faster than kBumpTime; the running pop is ended first so that two do not
    // drive the same scale.
    bump.Kill();
    bump = Tweens::Pop(GetNode(), glm::vec3(kBumpScale), glm::vec3(1), kBumpTime);
}
