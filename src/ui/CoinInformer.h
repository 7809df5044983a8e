#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tweens.h"

namespace platform {
class RectTransform;
class Text;
} // namespace platform

// The coin counter: shows the balance and, by the number of its characters,
// slides itself left and widens its background from a fixed table. Follows
// every change of the balance through GlobalEvents::OnCoinsChanged. Coins
// still flying to it (CoinFlight) are held back from the figure until they land.
class CoinInformer : public platform::Component {
public:
    // How far a landing coin swells the counter before it settles back.
    static constexpr float kBumpScale = 1.2f;
    static constexpr float kBumpTime = 0.25f;

    platform::Handle<platform::Text> txt;
    platform::Handle<platform::RectTransform> thisPos;
    platform::Handle<platform::RectTransform> bg;

    void Awake() override;

    // Coins paid but still on their way: the figure leaves them out.
    void Hold(int count);
    // A coin landed, bringing count coins: the figure takes them in, with a bump.
    void Release(int count);
    int Held() const { return held; }

private:
    void ChangeInformer();
    void Bump();

    // The counter's anchored y, kept from creation on.
    float savePosThis = 0;
    int held = 0;
    platform::TweenHandle bump;
};
