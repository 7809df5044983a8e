/*
 * Builds the test banner as a small UI tree: a canvas root, a full-width strip that is also the
 * button, and a text label inside it. The root and label are later reached through handles, so the
 * other methods cope with them being gone.
 */
#include "platform/ads/BannerAdView.h"

#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Over the game's screens, under a full-screen ad.
constexpr int kSortingOrder = 900;
constexpr float kHeight = 150;

} // namespace

void BannerAdView::Build(BannerPosition position, const glm::vec4& background,
                         std::function<void()> onClick) {
    Node& root = *World::CreateNode("LocalBanner");
    World::DontDestroyOnLoad(root);
    root.AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root_ = root.GetHandle();

    // One value sets both anchors and the pivot, so the strip sits flush inside its edge:
    // TopCenter gives 1, the top, and other positions give 0, the bottom.
    const float edge = position == BannerPosition::TopCenter ? 1.0f : 0.0f;
    Node& strip = *root.AddChild(std::make_unique<Node>("Strip"));
    auto* rect = strip.AddComponent<RectTransform>();
    rect->anchorMin = {0, edge};
    rect->anchorMax = {1, edge};
    rect->pivot = {0.5f, edge};
    // Width is relative to the anchors, so 0 spans the full width between them.
    rect->sizeDelta = {0, kHeight};
    strip.AddComponent<Image>()->color = background;
    strip.AddComponent<Button>()->AddListener(std::move(onClick));

    Node& label = *strip.AddChild(std::make_unique<Node>("Label"));
    auto* labelRect = label.AddComponent<RectTransform>();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->sizeDelta = {0, 0};
    auto* text = label.AddComponent<Text>();
    text->fontSize = 56;
    // Lets taps on the words fall through to the strip's button.
    text->raycastTarget = false;
    label_ = text;
}

void BannerAdView::SetLoaded(bool loaded) {
    if (Text* text = label_.Get())
        text->text = loaded ? "Test banner" : "";
}

bool BannerAdView::Exists() const {
    return bool(root_);
}

Node* BannerAdView::Root() const {
    return root_.Get();
}

} // namespace platform
