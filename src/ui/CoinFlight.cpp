/*
 * Splits a payment into a few flying coins and hands the amount to the counter piece by piece. Pay
 * first has the counter hold back the whole sum, then Launch creates each coin, records its share
 * in flights and starts a tween that calls Place at each step and Land at the end. A share leaves
 * the counter's hold when its entry leaves flights, through Land, DropLost or OnDisable, so it is
 * released once. Paths are kept in viewport units and turned into pixels only in Place.
 */
#include "ui/CoinFlight.h"

#include "hand/HandEvents.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/CoinInformer.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

using namespace platform;

SR_REFLECT(CoinFlight) {
    t.Field("counter", &CoinFlight::counter)
        .Field("target", &CoinFlight::target)
        .Field("coin", &CoinFlight::coin)
        .Field("flightTime", &CoinFlight::flightTime);
}

namespace {

// A coin swells as it leaves and shrinks into the counter.
constexpr float kStartScale = 1.15f;
constexpr float kEndScale = 0.8f;
// How far a path bows out of the straight line, as a share of its length, and how far apart the coins of
// one payment start, in viewport units.
constexpr float kMinBow = 0.15f;
constexpr float kMaxBow = 0.35f;
constexpr float kSpread = 0.03f;

glm::vec2 ScreenSize() {
    return {float(Screen::Width()), float(Screen::Height())};
}

// Quadratic curve: s = 0 gives a, s = 1 gives b, and s = 0.5 gives a quarter of each end plus half
// of bend.
glm::vec2 Bezier(glm::vec2 a, glm::vec2 bend, glm::vec2 b, float s) {
    float u = 1 - s;
    return u * u * a + 2 * u * s * bend + s * s * b;
}

} // namespace

void CoinFlight::Awake() {
    HandEvents::OnStarPaid.AddListener(*this, [this](glm::vec3 world, int coins) { Pay(world, coins); });
    if (!Ready())
        Log::Error("CoinFlight on \"" + GetNode().Name() +
                   "\": counter, target, coin and a rect of its own must all be set; no coins will fly");
}

void CoinFlight::Update() {
    DropLost();
}

void CoinFlight::OnDisable() {
    // Without this the shares would stay held, since the entries are about to be cleared and Land
    // would no longer find them.
    for (const Flight& flight : flights) {
        if (CoinInformer* c = counter.Get())
            c->Release(flight.share);
        if (Node* node = flight.coin.Get())
            World::Destroy(*node);
    }
    flights.clear();
}

void CoinFlight::Pay(const glm::vec3& world, int coins) {
    // Refusing before Hold matters: a sum held with no coin on its way would stay missing from the
    // figure.
    if (coins <= 0 || !IsActiveAndEnabled() || !Ready())
        return;
    glm::vec2 from(0.5f);
    if (const Camera* camera = Camera::Main()) {
        glm::vec3 seen = camera->WorldToViewportPoint(world);
        // A point behind the camera has no place on the screen: the coins leave from its middle.
        if (seen.z > 0)
            from = glm::clamp(glm::vec2(seen), glm::vec2(0), glm::vec2(1));
    }
    // Must come before the launches: a failed Launch releases its share at once, and Release
    // cannot take back more than is held.
    counter->Hold(coins);
    int count = std::clamp(coins, kMinCoins, kMaxCoins);
    glm::vec2 to = TargetViewport();
    glm::vec2 along = to - from;
    // The drag line turned by 90 degrees and equally long, so bow below is a share of the path's
    // length.
    glm::vec2 across(-along.y, along.x);
    for (int i = 0; i < count; ++i) {
        glm::vec2 start =
            from + glm::vec2(Random::Range(-kSpread, kSpread), Random::Range(-kSpread, kSpread));
        // Odd coins bow to the other side. The curve passes half as far out as its bend point: a
        // bow of 0.3 leaves the line by 0.15 of its length.
        float bow = Random::Range(kMinBow, kMaxBow) * (i % 2 ? -1.0f : 1.0f);
        glm::vec2 bend = (start + to) * 0.5f + across * bow;
        // The remainder goes to the first coins, so the shares add up to the payment: 8 coins fly
        // as 2, 2, 1, 1, 1, 1. A payment of 2 still flies 3 coins, as 1, 1, 0.
        int share = coins / count + (i < coins % count ? 1 : 0);
        Launch(start, bend, flightTime + kStagger * float(i), share);
    }
}

void CoinFlight::Launch(glm::vec2 from, glm::vec2 bend, float seconds, int share) {
    Node* node = World::Instantiate(*coin, GetNode());
    RectTransform* rect = node ? node->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        if (node)
            World::Destroy(*node);
        counter->Release(share);
        return;
    }
    Handle<Node> handle(node);
    flights.push_back({handle, share});
    // Puts the coin at its start now, rather than leaving it at the template's position until the
    // tween's first step.
    Place(*rect, from, bend, 0);
    // The tween's callbacks hold a handle instead of this, because the component may be gone
    // before the coin arrives.
    Handle<CoinFlight> self(this);
    Tweens::To<RectTransform, float>(*rect, 0.0f, 1.0f, seconds,
                                     [self, from, bend](RectTransform& r, const float& s) {
                                         if (const CoinFlight* flight = self.Get())
                                             flight->Place(r, from, bend, s);
                                     })
        .SetEase(Ease::InCubic)
        .OnComplete([self, handle] {
            if (CoinFlight* flight = self.Get())
                flight->Land(handle);
        });
}

// The end of the curve is read again at every step, so a coin lands on the counter wherever it now is.
void CoinFlight::Place(RectTransform& rect, glm::vec2 from, glm::vec2 bend, float share) const {
    const RectTransform* area = GetNode().GetComponent<RectTransform>();
    if (!area)
        return;
    glm::vec2 screen = Bezier(from, bend, TargetViewport(), share) * ScreenSize();
    if (auto local = area->ScreenPointToLocalPoint(screen))
        rect.anchoredPosition = *local;
    // Runs from 1.15 at the start through 0.975 halfway to 0.8 at the landing.
    float scale = kStartScale + (kEndScale - kStartScale) * std::clamp(share, 0.0f, 1.0f);
    rect.GetNode().GetTransform().SetLocalScale(glm::vec3(scale, scale, 1));
}

void CoinFlight::Land(const Handle<Node>& coin) {
    // Matched by id. No entry means the share was already released elsewhere, and releasing it
    // again would eat into other coins' hold.
    auto it = std::find_if(flights.begin(), flights.end(),
                           [&](const Flight& f) { return f.coin.Id() == coin.Id(); });
    if (it == flights.end())
        return;
    int share = it->share;
    flights.erase(it);
    if (Node* node = coin.Get())
        World::Destroy(*node);
    if (CoinInformer* c = counter.Get())
        c->Release(share);
}

void CoinFlight::DropLost() {
    // Moves flights whose node still exists to the front in their old order; the tail is released,
    // then erased.
    auto lost =
        std::stable_partition(flights.begin(), flights.end(), [](const Flight& f) { return bool(f.coin); });
    for (auto it = lost; it != flights.end(); ++it)
        if (CoinInformer* c = counter.Get())
            c->Release(it->share);
    flights.erase(lost, flights.end());
}

bool CoinFlight::Ready() const {
    return counter && target && coin && GetNode().GetComponent<RectTransform>();
}

glm::vec2 CoinFlight::TargetViewport() const {
    const RectTransform* landing = target.Get();
    glm::vec2 size = ScreenSize();
    // Also keeps a screen without area from causing a division by zero below.
    if (!landing || size.x <= 0 || size.y <= 0)
        return glm::vec2(1);
    return (landing->ScreenMin() + landing->ScreenMax()) * 0.5f / size;
}
