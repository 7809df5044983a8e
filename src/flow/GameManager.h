#pragma once
#include "platform/core/Handle.h"
#include "platform/data/AssetRef.h"
#include "platform/data/NodeTemplate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

class FinalCount;

// The level flow of the scene "game": creates the level for the saved number
// (a bonus level after every third), restarts and advances, keeps the coin
// balance of the level's start for a restart, counts the run's stars, keeps
// the cursor of the skin being earned and reports the level events.
class GameManager : public platform::Component {
public:
    // Past this level the layout is drawn at random from the templates after the first five.
    static constexpr int kFirstRandomLevel = 26;
    static constexpr int kFirstRandomTemplate = 5;

    static inline platform::Handle<GameManager> instance;

    // The level templates, each read when its level is first made.
    std::vector<platform::AssetRef<platform::NodeTemplate>> levels;
    std::vector<platform::AssetRef<platform::NodeTemplate>> bonusLevels;
    int countStar = 0;
    int startStar = 0;
    bool onlyBonusLevels = false;
    // The bonus run's star label, set when a bonus field is built; absent elsewhere.
    platform::Handle<::FinalCount> FinalCount;
    int FreeCoins = 0;
    bool IsAlternateControl = false;

    void Awake() override;
    void Start() override;

    // Destroys the level, advances the number and creates the next level or bonus level.
    void NextLevel();
    // Recreates the normal level of the current number; without isNext the coins go back to the level's
    // start.
    void Restart(bool isNext);
    // Counts one star and pays cnt coins.
    void AddStar(int cnt);
    // Reports the end of the bonus run and shows the star popup.
    void EndBonusLevel();
    // The skin being earned, or -1 when none is left.
    int GetNextSkinIndex();
    // Moves the skin cursor on to the next skin not owned.
    void NextCurSkin();
    // Grants the skin being earned.
    void GetNextSkin();

    // The level clone now shown (absent before the first creation).
    platform::Node* CurrentLevel() const { return curLevel.Get(); }

private:
    void ShowLevel(bool isFade);
    void ShowBonusLevel();
    void FadeIn();
    void ReplaceLevel(const platform::AssetRef<platform::NodeTemplate>& level);
    void DestroyLevel();
    // The HUD strip of level dots, when the scene has one.
    void RedrawLevelStrip();
    static void Report(const std::string& event, int number);

    platform::Handle<platform::Node> curLevel;
};
