#pragma once
#include "platform/core/Handle.h"
#include "platform/data/AssetRef.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <vector>

// The player's saved state: global values read and written by every other
// component, and the per-skin price list of the one object. Every change is
// written to the save store at once (SaveGame). The component lives in the
// scene "loading"; its node is kept across scene loads so that the object
// and its list stay usable, and a later start-up (after a reset) replaces it.
class PublicParams : public platform::Component {
public:
    static constexpr int kMaxLevel = 100;
    // What follows the last level: 98, 99 and 100 repeat, so the bonus level
    // still comes after every third level and the number stays a valid level.
    static constexpr int kLevelAfterMax = 98;
    static constexpr int kLockedPrice = 1000001;

    static inline platform::Handle<PublicParams> instance;
    static inline bool vibration = false;
    static inline bool music = false;
    static inline int level = 1;
    static inline int coins = 0;
    static inline int item = 0;
    static inline float skinProgress = 0;
    static inline int curSkinProgress = 0;

    // One entry per skin: 0 owned, kLockedPrice never sold, else the price in coins.
    std::vector<int> itemByeList = DefaultPriceList();
    // The shop's picture of each skin, by the same index as the price list; read when the shop first shows
    // it.
    std::vector<platform::AssetRef<platform::Sprite>> itemImage;
    // The child's mesh for each skin, by the same index as the price list; read when the skin is first shown.
    std::vector<platform::AssetRef<platform::Mesh>> skinMeshes;

    void Awake() override;
    void Start() override;

    // Writes all eight keys.
    void SaveGame();
    // Advances the level number (see kLevelAfterMax) and saves.
    void AddLevel();
    // Loads the scene "game" in place of every loaded scene.
    void LoadLevel();

    // Two free skins, one for 50, seven for 100, five locked.
    static std::vector<int> DefaultPriceList();

private:
    void LoadGame();
};
