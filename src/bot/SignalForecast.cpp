/*
 * Keeps the samples of one sign in time order and foretells it by folding a future time back by
 * whole cycles onto a moment already seen. One rise alone gives no forecast; a sign that never
 * rose is foretold only after a long unchanged stretch.
 */
#include "bot/SignalForecast.h"

#include <algorithm>
#include <cmath>

void SignalForecast::Record(double t, bool on) {
    if (!samples_.empty() && t <= samples_.back().t)
        return;
    if (samples_.empty() || on != samples_.back().on)
        lastChange_ = t;
    // A first sample that is already on is no rise, since its beginning was not seen.
    if (!samples_.empty() && on && !samples_.back().on)
        rises_.push_back(t);
    samples_.push_back({t, on});
}

std::optional<double> SignalForecast::Period() const {
    if (rises_.size() < 2)
        return std::nullopt;
    return rises_.back() - rises_[rises_.size() - 2];
}

// The sign at a time already seen: the last sample at or before it.
bool SignalForecast::Seen(double t) const {
    auto after = std::upper_bound(samples_.begin(), samples_.end(), t,
                                  [](double time, const Sample& s) { return time < s.t; });
    return after == samples_.begin() ? samples_.front().on : std::prev(after)->on;
}

std::optional<bool> SignalForecast::At(double t) const {
    if (samples_.empty())
        return std::nullopt;
    double now = samples_.back().t;
    if (t <= now)
        return Seen(t);
    if (auto period = Period(); period && *period > 0) {
        // With rises at 3 and 8, now at 10 and t at 16, the period is 5, ceil(6 / 5) is 2 and back
        // is 6, a time already seen.
        double back = t - *period * std::ceil((t - now) / *period);
        if (back >= samples_.front().t)
            return Seen(back);
        return std::nullopt;
    }
    // Never risen: steady once it has held long enough.
    if (rises_.empty() && now - lastChange_ >= kSteadySpan)
        return samples_.back().on;
    return std::nullopt;
}
