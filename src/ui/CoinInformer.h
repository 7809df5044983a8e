#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class RectTransform;
class Text;
} // namespace platform

// The coin counter: shows the balance and, by the number of its characters,
// slides itself left and widens its background from a fixed table. Follows
// every change of the balance through GlobalEvents::OnCoinsChanged.
class CoinInformer : public platform::Component {
public:
    platform::Handle<platform::Text> txt;
    platform::Handle<platform::RectTransform> thisPos;
    platform::Handle<platform::RectTransform> bg;

    void Awake() override;

private:
    void ChangeInformer();

    // The counter's anchored y, kept from creation on.
    float savePosThis = 0;
};
