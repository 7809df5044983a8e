#include "ui/CoinInformer.h"

#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <array>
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
    savePosThis = thisPos->anchoredPosition.y;
    ChangeInformer();
}

void CoinInformer::ChangeInformer() {
    if (!txt || !thisPos || !bg)
        return;
    txt->text = std::to_string(PublicParams::coins);
    CounterLayout layout = LayoutFor(txt->text.size());
    thisPos->anchoredPosition = {layout.x, savePosThis};
    bg->SetSize({layout.width, bg->Size().y});
}
