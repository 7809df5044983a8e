/*
 * Holds the player's progress in static fields and carries it to and from the save store. Awake
 * makes the newest object the current one and keeps its node; Start then loads the saved values,
 * hands on the vibration and music settings and opens the game scene. LoadGame and SaveGame must
 * name the same keys, or a value would be lost between runs.
 */
#include "flow/PublicParams.h"

#include "platform/audio/Audio.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/World.h"
#include "platform/services/Services.h"

#include <algorithm>

using namespace platform;

SR_REFLECT(PublicParams) {
    t.Field("itemByeList", &PublicParams::itemByeList)
        .Field("itemImage", &PublicParams::itemImage)
        .Field("skinMeshes", &PublicParams::skinMeshes)
        .Global("vibration", &PublicParams::vibration)
        .Global("music", &PublicParams::music)
        .Global("level", &PublicParams::level)
        .Global("coins", &PublicParams::coins)
        .Global("item", &PublicParams::item)
        .Global("skinProgress", &PublicParams::skinProgress)
        .Global("curSkinProgress", &PublicParams::curSkinProgress)
        .Operation("SaveGame", &PublicParams::SaveGame)
        .Operation("AddLevel", &PublicParams::AddLevel)
        .Operation("LoadLevel", &PublicParams::LoadLevel);
}

std::vector<int> PublicParams::DefaultPriceList() {
    // Indices 0 and 1 are owned, 2 costs 50, 3 to 9 cost 100 and 10 to 14 are locked: 15 entries.
    std::vector<int> prices = {0, 0, 50};
    prices.insert(prices.end(), 7, 100);
    prices.insert(prices.end(), 5, kLockedPrice);
    return prices;
}

void PublicParams::Awake() {
    // The earlier object is looked up before instance is overwritten; afterwards its node could no
    // longer be found here.
    if (PublicParams* previous = instance.Get(); previous && previous != this)
        World::Destroy(previous->GetNode());
    instance = this;
    // Without this, LoadLevel in Start would take the object away together with its scene.
    World::DontDestroyOnLoad(GetNode());
}

void PublicParams::Start() {
    // Loading comes first because the settings passed on below, and the level the game scene
    // creates, are read by it.
    LoadGame();
    Services::Get().haptics.SetEnabled(vibration);
    Audio::Current().SetMusic(music);
    LoadLevel();
}

namespace {

// Reads one key into its field, or stores the default under it; true when stored.
template <class T, class Get, class Set> bool LoadKey(T& field, const T& fallback, Get get, Set set) {
    if (auto value = get()) {
        field = *value;
        return false;
    }
    field = fallback;
    set(fallback);
    return true;
}

// Level creation indexes by the number minus one, and no level lies past
// kMaxLevel: another number is bad data, brought to the nearest level.
bool MendLevel(SaveStore& s) {
    auto stored = s.GetInt("level");
    if (!stored || (*stored >= 1 && *stored <= PublicParams::kMaxLevel))
        return false;
    // For instance, 0 becomes 1 and 250 becomes 100.
    int nearest = std::clamp(*stored, 1, PublicParams::kMaxLevel);
    s.ReportBadValue("level", "a level number from 1 to " + std::to_string(PublicParams::kMaxLevel),
                     std::to_string(nearest));
    s.SetInt("level", nearest);
    return true;
}

} // namespace

void PublicParams::LoadGame() {
    SaveStore& s = Services::Get().saveStore;
    s.Load();
    // Runs before the level key is read below, so that the field receives the mended number.
    bool wrote = MendLevel(s);
    auto b = [&](const char* k, bool& f, bool d) {
        // The |= calls LoadKey whatever wrote already holds; a short-circuiting || would leave the
        // later fields unread once one default had been stored.
        wrote |= LoadKey(
            f, d, [&] { return s.GetBool(k); }, [&](bool v) { s.SetBool(k, v); });
    };
    auto i = [&](const char* k, int& f, int d) {
        wrote |= LoadKey(
            f, d, [&] { return s.GetInt(k); }, [&](int v) { s.SetInt(k, v); });
    };
    b("vibration", vibration, true);
    b("music", music, false);
    i("level", level, 1);
    i("coins", coins, 0);
    i("item", item, 0);
    // The fallback for a missing list is whatever the object holds now: the built-in default, or a
    // list set through the reflected field.
    std::vector<int> currentList = itemByeList;
    wrote |= LoadKey(
        itemByeList, currentList, [&] { return s.GetIntList("itemByeList"); },
        [&](const std::vector<int>& v) { s.SetIntList("itemByeList", v); });
    wrote |= LoadKey(
        skinProgress, 0.0f, [&] { return s.GetFloat("skinProgress"); },
        [&](float v) { s.SetFloat("skinProgress", v); });
    i("curSkinProgress", curSkinProgress, 0);
    // One save covers every default and mend made above, and none is made when nothing was
    // changed.
    if (wrote)
        s.Save();
}

void PublicParams::SaveGame() {
    SaveStore& s = Services::Get().saveStore;
    s.SetBool("vibration", vibration);
    s.SetBool("music", music);
    s.SetInt("level", level);
    s.SetInt("coins", coins);
    s.SetInt("item", item);
    s.SetIntList("itemByeList", itemByeList);
    s.SetFloat("skinProgress", skinProgress);
    s.SetInt("curSkinProgress", curSkinProgress);
    s.Save();
}

void PublicParams::AddLevel() {
    // 99 gives 100 and 100 gives 98; as 100 % 3 = 1, GameManager's bonus test still holds once in
    // each round of three.
    level = level < kMaxLevel ? level + 1 : kLevelAfterMax;
    SaveGame();
}

void PublicParams::LoadLevel() {
    World::LoadScene("game");
}
