#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Image;
class Node;
class Text;
} // namespace platform

// One tile of the shop: references to its parts, which the shop window
// switches on and off for the skin's state.
class Shop_Item : public platform::Component {
public:
    // The price tag, on a skin offered for coins.
    platform::Handle<platform::Node> price;
    // The owned marker, as the shop is built.
    platform::Handle<platform::Node> use;
    // The selected skin's marker.
    platform::Handle<platform::Node> active;
    platform::Handle<platform::Text> price_txt;
    platform::Handle<platform::Node> bg;
    // The skin's picture; a locked tile keeps the template's own.
    platform::Handle<platform::Image> image;
    platform::Handle<platform::Node> lock_image;
};
