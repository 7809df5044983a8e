/*
 * Registers a tile's parts for reflection and nothing more; ShopWindow::AddItem and
 * SelectCurrentItem decide which of them show.
 */
#include "ui/Shop_Item.h"

#include "platform/data/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

SR_REFLECT(Shop_Item) {
    t.Field("price", &Shop_Item::price)
        .Field("use", &Shop_Item::use)
        .Field("active", &Shop_Item::active)
        .Field("price_txt", &Shop_Item::price_txt)
        .Field("bg", &Shop_Item::bg)
        .Field("image", &Shop_Item::image)
        .Field("lock_image", &Shop_Item::lock_image);
}
