/*
 * Builds the node tree of a full-screen ad and keeps handles to the parts that change later. Build
 * makes a root canvas that outlives scene loads and hangs the cover, the texts and the close
 * control under it; Update then refreshes the countdown and the close control, and Destroy takes
 * the tree down. Each later access goes through a handle first, so a tree that has vanished yields
 * null or empty text.
 */
#include "platform/ads/FullscreenAdView.h"

#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Above every screen of the game.
constexpr int kSortingOrder = 1000;

Node& AddUiChild(Node& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                 glm::vec2 position, glm::vec2 size) {
    Node& node = *parent.AddChild(std::make_unique<Node>(name));
    auto* rect = node.AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return node;
}

Text& AddText(Node& node, const std::string& text, int fontSize) {
    auto* label = node.AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    // Labels let presses through, so a press on the title still counts as a click on the ad.
    label->raycastTarget = false;
    return *label;
}

} // namespace

void FullscreenAdView::Build(const std::string& title, std::function<void()> onClick,
                             std::function<void()> onClose) {
    Node& root = *World::CreateNode("LocalAd");
    World::DontDestroyOnLoad(root);
    root.AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root_ = root.GetHandle();

    Node& cover = AddUiChild(root, "Cover", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    cover.AddComponent<Image>()->color = {0.08f, 0.09f, 0.14f, 1};
    cover.AddComponent<Button>()->AddListener(std::move(onClick));
    AddText(AddUiChild(root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 300}), title, 80);
    countdown_ = &AddText(AddUiChild(root, "Countdown", {0, 1}, {0, 1}, {260, -110}, {440, 120}), "", 56);

    Node& close = AddUiChild(root, "Close", {1, 1}, {1, 1}, {-110, -110}, {140, 140});
    auto* icon = close.AddComponent<Image>();
    std::string error;
    icon->sprite = Sprite::Builtin("icon/cross", error);
    close.AddComponent<Button>()->AddListener(std::move(onClose));
    // Hidden until Update is told to show it, so Build has to be followed by an Update.
    close.SetActive(false);
    close_ = close.GetHandle();
}

void FullscreenAdView::Update(const std::string& countdown, bool closeShown) {
    if (Text* text = countdown_.Get())
        text->text = countdown;
    if (Node* close = close_.Get(); close && close->ActiveSelf() != closeShown)
        close->SetActive(closeShown);
}

void FullscreenAdView::Destroy() {
    if (Node* root = root_.Get())
        World::Destroy(*root);
    // Reset at once, so Exists is false as soon as Destroy returns.
    root_.Reset();
}

bool FullscreenAdView::Exists() const {
    return bool(root_);
}

Node* FullscreenAdView::Root() const {
    return root_.Get();
}

Button* FullscreenAdView::CloseButton() const {
    Node* close = close_.Get();
    // Hidden counts as absent: callers get a button only while it can be pressed.
    return close && close->ActiveInHierarchy() ? close->GetComponent<Button>() : nullptr;
}

const std::string& FullscreenAdView::CountdownText() const {
    // Gives the returned reference something to point at that outlives the call when the label is
    // gone.
    static const std::string none;
    Text* text = countdown_.Get();
    return text ? text->text : none;
}

} // namespace platform
