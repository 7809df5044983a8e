#pragma once
#include "platform/core/Handle.h"

#include <functional>
#include <string>

namespace platform {

class Button;
class Node;
class Text;

// The full-screen ad of the local test network, drawn with the UI toolkit
// over the game: a cover that takes every press (a press on it is a click on
// the ad), a title, a countdown and a close control. Its nodes survive scene
// loads; the network owns the view and destroys it when the ad closes.
class FullscreenAdView {
public:
    // Builds the view; onClick runs for a press on the ad, onClose for the close control.
    void Build(const std::string& title, std::function<void()> onClick, std::function<void()> onClose);
    // Shows the countdown text and whether the close control can be pressed.
    void Update(const std::string& countdown, bool closeShown);
    void Destroy();
    // The view's nodes still exist (nothing destroyed them from outside).
    bool Exists() const;

    Node* Root() const;
    Button* CloseButton() const;
    const std::string& CountdownText() const;

private:
    Handle<Node> root_;
    Handle<Node> close_;
    Handle<Text> countdown_;
};

} // namespace platform
