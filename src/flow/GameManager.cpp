/*
 * Creates and replaces the level for the saved number and grants skins along the way. Start shows
 * the first level; NextLevel and Restart destroy the old clone before making the new one, and
 * raise either the menu fade or the skin popup. The level number, coins, price list and skin
 * cursor live in PublicParams; changes to the list and cursor are saved from here, while coins go
 * through GlobalEvents, apart from the reset in Restart.
 */
#include "flow/GameManager.h"

#include "flow/FinalCount.h"
#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "util/Util.h"

#include <nlohmann/json.hpp>

using namespace platform;

SR_REFLECT(GameManager) {
    t.Field("levels", &GameManager::levels)
        .Field("bonusLevels", &GameManager::bonusLevels)
        .Field("countStar", &GameManager::countStar)
        .Field("startStar", &GameManager::startStar)
        .Field("onlyBonusLevels", &GameManager::onlyBonusLevels)
        .Field("FinalCount", &GameManager::FinalCount)
        .Field("FreeCoins", &GameManager::FreeCoins)
        .Field("IsAlternateControl", &GameManager::IsAlternateControl)
        .Operation("NextLevel", &GameManager::NextLevel)
        .Operation("Restart", &GameManager::Restart)
        .Operation("AddStar", &GameManager::AddStar)
        .Operation("EndBonusLevel", &GameManager::EndBonusLevel)
        .Operation("NextCurSkin", &GameManager::NextCurSkin)
        .Operation("GetNextSkin", &GameManager::GetNextSkin);
}

namespace {

// Level numbers below 1 come only from bad data; they still name a template.
int PositiveMod(int value, int n) {
    // n must not be 0. The remainder takes the sign of the dividend, so level 0 with 10 templates
    // gives -1 % 10 = -1, and adding 10 makes it index 9.
    return ((value % n) + n) % n;
}

// The price list of the saved state; empty while no saved state is loaded.
std::vector<int>& PriceList() {
    static std::vector<int> none;
    none.clear(); // whatever was written into it grants nothing later
    PublicParams* params = PublicParams::instance.Get();
    return params ? params->itemByeList : none;
}

void SaveState() {
    if (PublicParams* params = PublicParams::instance.Get())
        params->SaveGame();
}

} // namespace

void GameManager::Awake() {
    instance = this;
}

void GameManager::Start() {
    ShowLevel(true);
}

// Up to level 25 the templates are taken in turn: with 10 of them, level 12 takes index 11 % 10 =
// 1. From level 26 on one is drawn from index 5 upward, but with five templates or fewer there is
// nothing to draw from, so the turn goes on.
void GameManager::ShowLevel(bool isFade) {
    int n = int(levels.size());
    int L = PublicParams::level;
    if (onlyBonusLevels)
        ShowBonusLevel();
    else if (n == 0)
        Log::Error("GameManager: no level templates");
    else if (L < kFirstRandomLevel || n <= kFirstRandomTemplate)
        ReplaceLevel(levels[size_t(PositiveMod(L - 1, n))]);
    else
        ReplaceLevel(levels[size_t(Random::Range(kFirstRandomTemplate, n))]);
    if (isFade)
        FadeIn();
    startStar = PublicParams::coins;
    Report("level_start", L);
}

void GameManager::ShowBonusLevel() {
    // NextLevel has already advanced the number, so the run after level 3 is shown at level 4 and
    // gets B = 3 / 3 = 1.
    int B = (PublicParams::level - 1) / 3;
    if (bonusLevels.empty())
        Log::Error("GameManager: no bonus level templates");
    else
        ReplaceLevel(bonusLevels[size_t(PositiveMod(B, int(bonusLevels.size())))]);
    Report("bonus_start", B);
}

// Does not destroy the old clone: NextLevel and Restart call DestroyLevel first. When the template
// is missing, curLevel is left as it was.
void GameManager::ReplaceLevel(const AssetRef<NodeTemplate>& level) {
    const std::shared_ptr<const NodeTemplate>& read = level.Get();
    if (!read) {
        Log::Error("GameManager: a level template is missing");
        return;
    }
    curLevel = World::Instantiate(*read);
}

void GameManager::DestroyLevel() {
    if (Node* level = curLevel.Get())
        World::Destroy(*level);
}

// The menu follows 0.5 s after the fade starts.
void GameManager::FadeIn() {
    GlobalEvents::OnFadeIn.Invoke();
    Util::DelayCall(this, 0.5f, [] { GlobalEvents::OnShowMenu.Invoke(); });
}

void GameManager::NextLevel() {
    DestroyLevel();
    if (PublicParams* params = PublicParams::instance.Get())
        params->AddLevel();
    // Tested on the advanced number: 3 has become 4, and 4 % 3 = 1 brings the bonus run. The
    // normal level 4 is still to come then; Restart, which keeps the number, creates it.
    if (PublicParams::level % 3 == 1) {
        ShowBonusLevel();
    } else {
        ShowLevel(false);
        RedrawLevelStrip();
    }
    countStar = 0;
    // ShowLevel was told not to fade, because a skin still to be earned opens its popup in place
    // of the menu.
    if (GetNextSkinIndex() == -1)
        FadeIn();
    else
        GlobalEvents::OnShowSkinPopup.Invoke();
}

void GameManager::Restart(bool isNext) {
    bool showSkin = GetNextSkinIndex() != -1 && isNext;
    if (showSkin)
        GlobalEvents::OnShowSkinPopup.Invoke();
    if (!isNext) {
        // Written directly; IncreaseCoins(0) then raises the change event and saves without
        // altering the sum. This must come before ShowLevel, which takes the balance as the new
        // startStar.
        PublicParams::coins = startStar;
        GlobalEvents::IncreaseCoins(0);
    }
    DestroyLevel();
    ShowLevel(!showSkin);
    RedrawLevelStrip();
}

void GameManager::RedrawLevelStrip() {
    GlobalEvents::OnRedrawLevelStrip.Invoke();
}

void GameManager::AddStar(int cnt) {
    countStar += 1;
    Audio::Current().PlayEffect("star");
    // The member FinalCount hides the class of that name, hence the leading ::. Without a label
    // the star still counts.
    if (::FinalCount* counter = FinalCount.Get())
        counter->UpdateCount(countStar);
    GlobalEvents::IncreaseCoins(cnt);
}

void GameManager::EndBonusLevel() {
    // The same formula as in ShowBonusLevel, so the start and finish events of a run carry one
    // number.
    Report("bonus_finish", (PublicParams::level - 1) / 3);
    GlobalEvents::OnShowStarPopup.Invoke(countStar);
}

// The cursor is 0 until a skin has been picked, -1 when that first search found none, and the
// list's size once it has run past the end. The default list begins 0, 0, 50, so the first call
// turns 0 into 2.
int GameManager::GetNextSkinIndex() {
    const std::vector<int>& prices = PriceList();
    int size = int(prices.size());
    int& cursor = PublicParams::curSkinProgress;
    if (cursor == 0) {
        cursor = -1;
        for (int i = 0; i < size && cursor == -1; ++i)
            if (prices[size_t(i)] != 0)
                cursor = i;
        SaveState();
    }
    // The skin may have become owned since the cursor was set. cursor is a reference, so the step
    // made by NextCurSkin shows in the return below.
    if (cursor >= 0 && cursor < size && prices[size_t(cursor)] == 0)
        NextCurSkin();
    // A negative cursor other than -1 comes only from a bad save file: none left.
    return cursor >= 0 && cursor < size ? cursor : -1;
}

// Steps first and tests after, so the current skin is left behind even when not owned: with the
// default list 2 goes to 3, and 14 goes to 15, the list's size. Locked skins are stopped at too,
// as their price is not 0.
void GameManager::NextCurSkin() {
    const std::vector<int>& prices = PriceList();
    int size = int(prices.size());
    int& cursor = PublicParams::curSkinProgress;
    // At or past the end it stays: nothing is left, and the number cannot overflow.
    if (cursor < size)
        do
            ++cursor;
        while (cursor >= 0 && cursor < size && prices[size_t(cursor)] == 0);
    SaveState();
}

void GameManager::GetNextSkin() {
    int index = GetNextSkinIndex();
    if (index == -1)
        return;
    PublicParams::item = index;
    // A valid index means the saved state is loaded, so this writes into its own list. The price
    // becomes 0 before the events, so listeners already find the skin owned and selected.
    PriceList()[size_t(index)] = 0;
    PublicParams::skinProgress = 0;
    SaveState();
    NextCurSkin();
    GlobalEvents::OnSkinChanged.Invoke();
    GlobalEvents::OnSkinUnlocked.Invoke(FreeCoins);
}

void GameManager::Report(const std::string& event, int number) {
    Analytics& analytics = Services::Get().analytics;
    // The number travels as a string, so level 12 is sent as "12".
    analytics.ReportEvent(event, nlohmann::json{{"level_number", std::to_string(number)}}.dump());
    analytics.SendBuffer();
}
