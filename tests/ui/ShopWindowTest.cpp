/*
 * Tests drive the shop window through the real game scene: they boot from a save, open the shop,
 * press or tap tiles, then compare what the tiles show with the coins, the selected skin, the save
 * and the mesh the child wears. Prices live in one shared list in which 0 marks an owned skin, and
 * tiles take their look from it as the shop opens. A test that changes prices or coins behind the
 * window's back therefore has to open it again before reading the tiles. Static game state carries
 * over within a test, so cases that run in a loop write an empty save and boot afresh.
 */
#include "ui/ShopWindow.h"

#include "flow/FlowFixture.h"
#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "hand/Child.h"
#include "platform/engine/World.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Shop_Item.h"
#include "ui/UiScript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The shop of the scene "game", opened as the menu's shop button opens it.
class ShopWindowTest : public testing_support::FlowFixture {
public:
    ShopWindow& Shop() { return *Ui().ShopWindow->GetComponent<ShopWindow>(); }
    void Open() {
        Ui().ShowShop();
        Frame();
    }
    // Closes by switching the node off, which skips the shrinking animation, and lets a frame pass
    // before the window is shown again.
    void Reopen() {
        Ui().ShopWindow->SetActive(false);
        Frame();
        Open();
    }
    // Looked up on each call because reopening destroys the tiles; a reference kept from before
    // would dangle. An index past the last tile makes at() throw.
    Shop_Item& Tile(int i) { return *Shop().Items().at(size_t(i))->GetComponent<Shop_Item>(); }
    // What a tile shows: "selected", "use", "lock" or the price on its tag.
    std::string State(int i) {
        // The texts are joined without a separator, so a tile showing two markers at once, such as
        // "selecteduse", fails a comparison instead of passing for one of them. An empty result
        // means that no marker shows.
        Shop_Item& t = Tile(i);
        std::string s;
        if (Active(t.active))
            s += "selected";
        if (Active(t.use))
            s += "use";
        if (Active(t.lock_image))
            s += "lock";
        if (Active(t.price))
            s += t.price_txt->text;
        return s;
    }
    std::vector<std::string> States() {
        std::vector<std::string> all;
        for (size_t i = 0; i < Shop().Items().size(); ++i)
            all.push_back(State(int(i)));
        return all;
    }
    std::string Picture(int i) { return Tile(i).image->sprite->AssetPath(); }
    std::string SkinPicture(int i) { return PublicParams::instance->itemImage.at(size_t(i)).Path(); }
    // Meshes are compared by address, so a match means the child wears the very asset listed for
    // the skin, not one that looks alike.
    const Mesh* ChildMesh() { return World::FindObjectOfType<Child>()->meshRenderer->sharedMesh.get(); }
    const Mesh* SkinMesh(int i) { return PublicParams::instance->skinMeshes.at(size_t(i)).Get().get(); }
};

TEST_F(ShopWindowTest, TheFirstOpeningOfTheDefaultListAndTheReachAfterBuyingSkinThree) {
    Boot();
    Open();
    ASSERT_EQ(Shop().Items().size(), 15u);
    std::vector<std::string> first = {"selected", "use", "50", "100"};
    // Pads the four spelled-out states with eleven locks to reach fifteen tiles.
    first.resize(15, "lock");
    EXPECT_EQ(States(), first);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Picture(i), SkinPicture(i));
    for (int i = 4; i < 15; ++i)
        EXPECT_EQ(Picture(i), "ui/skins/skin_locked.png") << "a locked tile keeps the template's picture";

    // Exactly the price of skin 3, so the purchase leaves 0.
    PublicParams::coins = 100;
    Shop().PressItem(3);
    EXPECT_EQ(PublicParams::coins, 0);
    Reopen();
    std::vector<std::string> after = {"use", "use", "50", "selected", "100", "100"};
    after.resize(15, "lock");
    EXPECT_EQ(States(), after) << "the reach moves to 5: skins 2, 4 and 5 are offered";
}

// Every opening builds the tiles anew: the old ones are gone once the frame ends.
TEST_F(ShopWindowTest, EachOpeningRebuildsTheTiles) {
    Boot();
    Open();
    Handle<Node> old = Shop().Items().front();
    // Makes skin 2 owned while its old tile still shows a price; only a rebuilt tile can read
    // "use".
    PublicParams::instance->itemByeList[2] = 0;
    Reopen();
    EXPECT_FALSE(old);
    // Counts the container's children as well, since old tiles left in the scene would not show up
    // in Items().
    EXPECT_EQ(Ui().ShopWindow->FindChild("Panel")->FindChild("Items")->Children().size(), 15u);
    EXPECT_EQ(State(2), "use");
}

TEST_F(ShopWindowTest, APurchaseNeedsThePriceAndStartsTheSkinBarAgain) {
    struct Case {
        const char* name;
        int coins;
        int skin;
        bool bought;
        int coinsAfter;
    };
    // The third case pays 100 of 250 coins for skin 3 while skin 2 is being earned, which shows
    // that any of these purchases empties the skin bar.
    const Case cases[] = {
        {"exactly the price", 50, 2, true, 0},
        {"one coin short", 49, 2, false, 49},
        {"a skin other than the one being earned", 250, 3, true, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave("{}");
        Boot();
        Open();
        ASSERT_EQ(Manager().GetNextSkinIndex(), 2);
        GlobalEvents::IncreaseCoins(c.coins);
        PublicParams::skinProgress = 0.6f;
        int raised = 0;
        // Added after the coins are handed out, so the count covers the press alone.
        GlobalEvents::OnCoinsChanged.AddListener(Manager(), [&] { ++raised; });
        Shop().PressItem(c.skin);
        EXPECT_EQ(PublicParams::coins, c.coinsAfter);
        EXPECT_EQ(raised, c.bought ? 1 : 0);
        EXPECT_EQ(PublicParams::instance->itemByeList[size_t(c.skin)] == 0, c.bought);
        EXPECT_EQ(PublicParams::item, c.bought ? c.skin : 0);
        EXPECT_FLOAT_EQ(PublicParams::skinProgress, c.bought ? 0.0f : 0.6f);
        EXPECT_EQ(Active(Ui().StarBuyPopup), !c.bought);
        EXPECT_EQ(ChildMesh(), SkinMesh(c.bought ? c.skin : 0));
        nlohmann::json save = ReadSave();
        EXPECT_EQ(save["coins"], c.coinsAfter);
        EXPECT_EQ(save["item"], c.bought ? c.skin : 0);
        EXPECT_EQ(save["itemByeList"][size_t(c.skin)] == 0, c.bought);
        // The listener refers to a local of this loop pass and must go before that variable does.
        GlobalEvents::OnCoinsChanged.RemoveListener(Manager());
    }
}

// A tile past the reach, or marked as never sold, only answers with its press animation.
TEST_F(ShopWindowTest, ALockedTileOnlyAnimates) {
    struct Case {
        const char* name;
        int skin;
        bool neverSold;
    };
    const Case cases[] = {{"never sold, within reach", 2, true}, {"past the reach", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave("{}");
        Boot();
        // The price has to be in place before the shop opens, as the tile is built then.
        if (c.neverSold)
            PublicParams::instance->itemByeList[size_t(c.skin)] = PublicParams::kLockedPrice;
        Open();
        EXPECT_EQ(State(c.skin), "lock");
        // Far more than any price shown, so a refusal cannot come from a lack of coins.
        PublicParams::coins = 5000;
        Shop().PressItem(c.skin);
        EXPECT_FLOAT_EQ(Tile(c.skin).GetNode().GetTransform().LocalScale().x, 0.9f);
        EXPECT_EQ(PublicParams::coins, 5000);
        EXPECT_EQ(PublicParams::item, 0);
        EXPECT_FALSE(Active(Ui().StarBuyPopup));
        Simulate(0.4f);
        EXPECT_FLOAT_EQ(Tile(c.skin).GetNode().GetTransform().LocalScale().x, 1.0f);
    }
}

// Taps on the tiles as laid out reach the skins they show: owned ones are selected for free and dress the
// child.
TEST_F(ShopWindowTest, TappingOwnedTilesSelectsThemAndDressesTheChild) {
    Boot();
    Open();
    Simulate(0.4f);
    Tap(Tile(1).GetNode());
    EXPECT_EQ(PublicParams::item, 1);
    EXPECT_EQ(ReadSave()["item"], 1);
    EXPECT_EQ(ChildMesh(), SkinMesh(1));
    EXPECT_EQ(State(1), "selected");
    EXPECT_EQ(State(0), "") << "the old tile's owned marker comes back only with a new opening";

    // The selected tile again: nothing visible changes, the skin is saved and put on once more.
    World::FindObjectOfType<Child>()->meshRenderer->sharedMesh = nullptr;
    // The save and the mesh from the first tap are wiped, so the checks below pass only if the
    // second tap writes both again.
    std::filesystem::remove(dataDir_ / "save.json");
    Tap(Tile(1).GetNode());
    EXPECT_EQ(State(1), "selected");
    EXPECT_EQ(ReadSave()["item"], 1);
    EXPECT_EQ(ChildMesh(), SkinMesh(1));
}

TEST_F(ShopWindowTest, ClosingShrinksTheWindowAndBringsTheMenuBack) {
    Boot();
    Simulate(1.0f);
    Tap(Ui().ShopBnt->GetNode());
    ASSERT_TRUE(Active(Ui().ShopWindow));
    Simulate(0.4f);
    // Switched on by hand to show that closing the shop also clears this popup, and does so at
    // once.
    Shop().NoManyPopup->SetActive(true);
    Tap(*Ui().ShopWindow->FindChild("Panel")->FindChild("Close"));
    EXPECT_FALSE(Active(Shop().NoManyPopup));
    EXPECT_TRUE(Active(Ui().ShopWindow)) << "it shrinks for 0.1 s first";
    Simulate(0.15f);
    EXPECT_FALSE(Active(Ui().ShopWindow));
    EXPECT_TRUE(Active(Ui().SettingsBtn));
    EXPECT_TRUE(Active(Ui().Informer));

    Open();
    // The popup's own button takes the other path: the popup stays up right after the press, is
    // gone within 0.15 s and leaves the shop open.
    Shop().NoManyPopup->SetActive(true);
    Shop().PressNomanyOk();
    EXPECT_TRUE(Active(Shop().NoManyPopup));
    Simulate(0.15f);
    EXPECT_FALSE(Active(Shop().NoManyPopup));
    EXPECT_TRUE(Active(Ui().ShopWindow));
}

// A saved list shorter than the skins (a save from elsewhere) leaves the missing skins locked.
TEST_F(ShopWindowTest, SkinsMissingFromAShortSavedListAreLocked) {
    // Three entries cover skins 0 to 2. Skin 3, offered for 100 under the default list, has no
    // entry here, so its tile locks and pressing it costs nothing even with 500 coins.
    WriteSave(R"({"itemByeList": [0, 0, 50]})");
    Boot();
    Open();
    ASSERT_EQ(Shop().Items().size(), 15u);
    EXPECT_EQ(State(2), "50");
    EXPECT_EQ(State(3), "lock");
    PublicParams::coins = 500;
    Shop().PressItem(3);
    EXPECT_EQ(PublicParams::coins, 500);
}

} // namespace
