#pragma once
#include "platform/core/Handle.h"
#include "platform/data/NodeTemplate.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

class UiScript;

namespace platform {
template <class T> struct Reflect;
class Node;
} // namespace platform

// The shop: at every opening one tile per skin is built from the saved price
// list. Owned skins are selected for free, skins for coins are bought within
// two places of the highest owned one, the rest show a lock. A selection
// saves the skin and dresses the child in the level at once; coins that do
// not suffice open the star-buy popup.
class ShopWindow : public platform::Component {
public:
    // A buyable skin lies at most this many places past the highest owned one.
    static constexpr int kReach = 2;

    platform::Handle<::UiScript> UiScript;
    platform::Handle<platform::Node> itemsContainer;
    std::shared_ptr<const platform::NodeTemplate> item;
    platform::Handle<platform::Node> NoManyPopup;

    void OnEnable() override;

    // Shrinks the window away, then the menu comes back.
    void CloseShop();
    // The press on the tile of a skin: selects an owned one, buys one within reach, or only animates.
    void PressItem(int id);
    // Closes the popup that says the coins do not suffice.
    void PressNomanyOk();

    // The tiles of this opening, in skin order.
    const std::vector<platform::Handle<platform::Node>>& Items() const { return items; }

private:
    template <class T> friend struct platform::Reflect;

    void CreateItems();
    void AddItem(int index, int reach);
    int GetMaxIndex() const;
    void SelectCurrentItem(int id);
    // The price list's value at a skin, or the locked value where a short saved list has none.
    static int PriceAt(int index);
    static int SkinCount();
    // The tile's place among the container's children now.
    int IndexInContainer(const platform::Node& tile) const;
    platform::Node* Tile(int index) const;

    std::vector<platform::Handle<platform::Node>> items;
};
