#pragma once
#include "platform/ads/BannerPosition.h"
#include "platform/core/Handle.h"

#include <functional>
#include <glm/vec4.hpp>

namespace platform {

class Node;
class Text;

// The banner of the local test network: a strip across the bottom (or top)
// of the screen in its background colour, drawn with the UI toolkit over the
// game, that reads "Test banner" once an ad has loaded. It survives scene
// loads; the network owns it.
class BannerAdView {
public:
    // Builds the strip; onClick runs for a press on it.
    void Build(BannerPosition position, const glm::vec4& background, std::function<void()> onClick);
    void SetLoaded(bool loaded);
    bool Exists() const;
    Node* Root() const;

private:
    Handle<Node> root_;
    Handle<Text> label_;
};

} // namespace platform
