#pragma once
#include "platform/core/Handle.h"
#include "platform/data/NodeTemplate.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace platform {
class Node;
class RectTransform;
} // namespace platform
class CoinInformer;

// Coins that fly from where a star paid, along a curve, to the coin counter.
// Its node is a rect over the whole canvas that the coins are drawn in. The
// counter holds the paid coins back and takes each coin's share in as it
// lands, so the figure rises with the landings; a coin lost on the way (its
// node gone, this component disabled) gives its share to the counter at once.
class CoinFlight : public platform::Component {
public:
    // The most coins that fly for one payment, and the fewest.
    static constexpr int kMaxCoins = 6;
    static constexpr int kMinCoins = 3;
    // Each later coin of a payment takes this much longer on its way.
    static constexpr float kStagger = 0.08f;

    platform::Handle<CoinInformer> counter;
    // Where the coins land: the counter's coin.
    platform::Handle<platform::RectTransform> target;
    // One flying coin: a UI node with a rect.
    std::shared_ptr<const platform::NodeTemplate> coin;
    // Seconds of the first coin's flight.
    float flightTime = 0.6f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Sends coins from a world position (seen by the main camera) to the counter.
    void Pay(const glm::vec3& world, int coins);
    int CoinsInFlight() const { return int(flights.size()); }

private:
    struct Flight {
        platform::Handle<platform::Node> coin;
        int share = 0;
    };

    // The curve's start and bend in viewport units (0 to 1 across the screen), so that the path holds on
    // any canvas size and through a resize.
    void Launch(glm::vec2 from, glm::vec2 bend, float seconds, int share);
    void Place(platform::RectTransform& rect, glm::vec2 from, glm::vec2 bend, float share) const;
    void Land(const platform::Handle<platform::Node>& coin);
    // Gives the counter the shares of coins that can no longer land.
    void DropLost();
    glm::vec2 TargetViewport() const;
    // The counter, the landing place, the coin's template and the flight's own rect are all there.
    bool Ready() const;

    std::vector<Flight> flights;
};
