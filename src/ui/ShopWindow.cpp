/*
 * Builds the shop's tiles on each activation and handles the presses on them. The tiles stand in
 * skin order, so one index serves the tile, its picture and its price; a price of 0 means owned. A
 * press goes from the tile's button to PressItem, which checks and pays, and ends in
 * SelectCurrentItem, the one place that changes the worn skin and saves. Prices, coins and the
 * current skin live in PublicParams, not here.
 */
#include "ui/ShopWindow.h"

#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "hand/Child.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/Shop_Item.h"
#include "ui/UiScript.h"

#include <string>

using namespace platform;

SR_REFLECT(ShopWindow) {
    t.Field("UiScript", &ShopWindow::UiScript)
        .Field("itemsContainer", &ShopWindow::itemsContainer)
        .Field("item", &ShopWindow::item)
        .Field("NoManyPopup", &ShopWindow::NoManyPopup)
        .Field("items", &ShopWindow::items)
        .Operation("CloseShop", &ShopWindow::CloseShop)
        .Operation("PressItem", &ShopWindow::PressItem)
        .Operation("PressNomanyOk", &ShopWindow::PressNomanyOk);
}

namespace {

void SetActive(const Handle<Node>& node, bool active) {
    if (Node* n = node.Get())
        n->SetActive(active);
}

} // namespace

void ShopWindow::OnEnable() {
    Tweens::Pop(GetNode(), glm::vec3(0.9f), glm::vec3(1.0f), 0.3f);
    CreateItems();
}

int ShopWindow::SkinCount() {
    PublicParams* params = PublicParams::instance.Get();
    return params ? int(params->itemImage.size()) : 0;
}

// Every failing lookup reads as locked, so callers need no check of their own before asking for a
// price.
int ShopWindow::PriceAt(int index) {
    PublicParams* params = PublicParams::instance.Get();
    if (!params || index < 0 || index >= int(params->itemByeList.size()))
        return PublicParams::kLockedPrice;
    return params->itemByeList[size_t(index)];
}

// With prices 0, 50, 0, 70, 90, 120 the highest owned index is 2 and the result is 4; gaps below
// it do not matter. With nothing owned it is still 0 + 2, which leaves the first three skins
// within reach. The result can lie past the last skin.
int ShopWindow::GetMaxIndex() const {
    int highest = 0;
    for (int i = 0; i < SkinCount(); ++i)
        if (PriceAt(i) == 0)
            highest = i;
    return highest + kReach;
}

void ShopWindow::CreateItems() {
    // The old tiles go before the template is checked, so a window without a template ends up
    // empty rather than showing stale prices.
    for (const Handle<Node>& tile : items)
        if (Node* node = tile.Get())
            World::Destroy(*node);
    items.clear();
    if (!item || !itemsContainer) {
        Log::Warning("ShopWindow: no tile template or container to build the tiles in");
        return;
    }
    int reach = GetMaxIndex();
    for (int i = 0; i < SkinCount(); ++i)
        AddItem(i, reach);
    // The grid is arranged once, after the last tile is in the container.
    if (GridLayout* grid = itemsContainer->GetComponent<GridLayout>())
        grid->Arrange();
    // The tiles only know owned, priced or locked; this puts the selected marker on top of that,
    // and also saves and dresses the child at each opening.
    SelectCurrentItem(PublicParams::item);
}

void ShopWindow::AddItem(int index, int reach) {
    Node* tile = World::Instantiate(*item, *itemsContainer);
    tile->GetTransform().SetLocalScale(glm::vec3(1.0f));
    // Stored before any of the early returns below, so that items[i] stays the tile of skin i even
    // for locked tiles.
    items.emplace_back(tile);
    if (Button* button = tile->GetComponent<Button>()) {
        Handle<ShopWindow> self(this);
        Handle<Node> pressed(tile);
        button->AddListener([self, pressed] {
            // The index is looked up at the press, not captured. The handles make a press do
            // nothing once the window or the tile is gone.
            if (self && pressed)
                self->PressItem(self->IndexInContainer(*pressed));
        });
    }
    Shop_Item* parts = tile->GetComponent<Shop_Item>();
    if (!parts)
        return;
    int value = PriceAt(index);
    // Either reason is enough: too far past the owned skins, or no price to buy it at.
    if (index > reach || value == PublicParams::kLockedPrice) {
        SetActive(parts->lock_image, true);
        return;
    }
    // The instance needs no check: CreateItems calls this only for indices below SkinCount, which
    // is 0 without one.
    if (Image* picture = parts->image.Get())
        picture->sprite = PublicParams::instance->itemImage[size_t(index)].Get();
    if (value == 0) {
        SetActive(parts->use, true);
        return;
    }
    SetActive(parts->price, true);
    if (Text* text = parts->price_txt.Get())
        text->text = std::to_string(value);
}

// Gives -1 for a tile that is not a direct child, which PressItem then ignores.
int ShopWindow::IndexInContainer(const Node& tile) const {
    if (Node* container = itemsContainer.Get()) {
        const auto& children = container->Children();
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].get() == &tile)
                return int(i);
    }
    return -1;
}

Node* ShopWindow::Tile(int index) const {
    return index >= 0 && index < int(items.size()) ? items[size_t(index)].Get() : nullptr;
}

void ShopWindow::PressItem(int id) {
    // The tile answers with a pop before any check, so a locked one reacts too.
    if (Node* tile = Tile(id))
        Tweens::Pop(*tile, glm::vec3(0.9f), glm::vec3(1.0f), 0.3f);
    if (id < 0 || id >= SkinCount())
        return;
    int value = PriceAt(id);
    // The reach is worked out again at each press, so a skin bought since the opening already
    // counts.
    if (value == PublicParams::kLockedPrice || id > GetMaxIndex())
        return;
    if (value != 0) {
        // Exactly enough coins suffice: 50 coins buy a skin for 50 and leave none.
        if (PublicParams::coins < value) {
            // The leading colons are needed because the member UiScript hides the class of the
            // same name.
            if (::UiScript* ui = UiScript::instance.Get())
                ui->ShowStarBuyPopup();
            return;
        }
        GlobalEvents::DecreaseCoins(value);
        // A price other than the locked one proves that the instance exists and that id lies
        // inside the list. The zero marks the skin as owned, and SelectCurrentItem below then runs
        // the save.
        PublicParams::instance->itemByeList[size_t(id)] = 0;
        PublicParams::skinProgress = 0;
    }
    SelectCurrentItem(id);
}

void ShopWindow::SelectCurrentItem(int id) {
    // The old marker must be cleared while PublicParams::item still holds the old index. Selecting
    // the same skin again skips this.
    if (id != PublicParams::item)
        if (Node* old = Tile(PublicParams::item))
            if (Shop_Item* parts = old->GetComponent<Shop_Item>())
                SetActive(parts->active, false);
    if (Node* tile = Tile(id))
        if (Shop_Item* parts = tile->GetComponent<Shop_Item>()) {
            SetActive(parts->use, false);
            SetActive(parts->lock_image, false);
            SetActive(parts->price, false);
            SetActive(parts->active, true);
        }
    PublicParams::item = id;
    if (PublicParams* params = PublicParams::instance.Get())
        params->SaveGame();
    if (Child* child = World::FindObjectOfType<Child>())
        child->UpdateSkin();
}

void ShopWindow::CloseShop() {
    SetActive(NoManyPopup, false);
    Handle<ShopWindow> self(this);
    // Deactivation waits for the shrink to finish, and the handle covers a window destroyed
    // meanwhile. The next activation runs OnEnable, whose pop brings the scale back to 1.
    Tweens::Scale(GetNode(), glm::vec3(0.8f), 0.1f).SetEase(Ease::InCubic).OnComplete([self] {
        if (!self)
            return;
        if (::UiScript* ui = self->UiScript.Get())
            ui->ShowMenuUi(false);
        self->GetNode().SetActive(false);
    });
}

void ShopWindow::PressNomanyOk() {
    Node* popup = NoManyPopup.Get();
    if (!popup)
        return;
    Handle<Node> target(popup);
    Tweens::Scale(*popup, glm::vec3(0.8f), 0.1f).SetEase(Ease::InCubic).OnComplete([target] {
        if (Node* n = target.Get())
            n->SetActive(false);
    });
}
