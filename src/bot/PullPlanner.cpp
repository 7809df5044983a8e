#include "bot/PullPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kForever = std::numeric_limits<double>::max();

double Toward(double value, double target, double step) {
    if (std::abs(target - value) <= step)
        return target;
    return value + (target > value ? step : -step);
}

} // namespace

bool PullPlanner::InTheWay(double distance, const std::vector<HazardWatch>& hazards) {
    return std::any_of(hazards.begin(), hazards.end(), [distance](const HazardWatch& h) {
        return h.kind == HazardWatch::Kind::Pass && h.Covers(distance);
    });
}

bool PullPlanner::DangerAt(const HazardWatch& h, double time, bool moving) {
    if (h.kind == HazardWatch::Kind::Still && !moving)
        return false;
    // The doll shoots at any motion, so the hand is stopped well before she turns.
    double margin = h.kind == HazardWatch::Kind::Still ? 2 * kTimeMargin : kTimeMargin;
    return h.Dangerous(time - margin) || h.Dangerous(time) || h.Dangerous(time + margin);
}

PullPlanner::Result PullPlanner::Follow(const Plan& plan, const HandNow& now, const HandFeel& feel,
                                        const std::vector<HazardWatch>& hazards, double home) {
    double s = now.distance, v = now.speed, coast = now.coast;
    double atHorizon = s;
    // Past the horizon the finger lets go: a plan must also leave the hand able to stop in time.
    for (double t = 0; t < kHorizon || v > 0; t += kStep) {
        double p = t - plan.lead;
        bool hold = t < plan.lead ? plan.leadHeld : t < kHorizon && p >= plan.holdFrom && p < plan.holdUntil;
        if (hold)
            v = Toward(v, feel.topSpeed, feel.acceleration * kStep);
        else if (coast > 0)
            v += (0 - v) * std::clamp(feel.coastBlend * kStep, 0.0, 1.0);
        else
            v = Toward(v, 0, feel.acceleration * kStep);
        if (coast > 0 && v < 0.01)
            v = 0;
        coast = std::max(0.0, coast - kStep);
        s -= v * kStep;
        if (t < kHorizon)
            atHorizon = s;
        if (s <= home)
            return {kForever, s, t};
        for (const HazardWatch& h : hazards)
            if (h.Covers(s) && DangerAt(h, now.time + t, v > 0))
                return {t, atHorizon, kForever};
    }
    // Left standing: not inside a stretch to run through, nor too near before one to run up to it.
    if (v == 0)
        for (const HazardWatch& h : hazards)
            if (h.kind == HazardWatch::Kind::Pass && s >= h.from &&
                s <= h.to + (now.impatient ? 0 : h.standoff))
                return {kHorizon, atHorizon, kForever};
    return {kForever, atHorizon, kForever};
}

PullPlanner::Result PullPlanner::Robust(const Plan& plan, const HandNow& now, const HandFeel& feel,
                                        const std::vector<HazardWatch>& hazards, double home) {
    Result r = Follow(plan, now, feel, hazards, home);
    Result late = Follow({plan.holdFrom, plan.holdUntil, kLag, now.held}, now, feel, hazards, home);
    r.onTime = r.firstDanger == kForever;
    r.firstDanger = std::min(r.firstDanger, late.firstDanger);
    return r;
}

PullPlanner::Outcome PullPlanner::Decide(const HandNow& now, const HandFeel& feel,
                                         const std::vector<HazardWatch>& hazards, double home) {
    static const double kHolds[] = {kHorizon, 3, 2, 1.5, 1.1, 0.8, 0.6, 0.45, 0.3, 0.2, 0.1, kStep};
    constexpr double kLongestWait = 3.0, kWaitStep = 0.1;
    // Ranked: safe even when the finger acts late, else safe when it acts on time (by cost), else the plan
    // whose danger comes latest.
    Outcome best;
    int bestRank = -1;
    double bestCost = kForever, latestDanger = -1;
    auto consider = [&](const Plan& plan, bool hold) {
        Result r = Robust(plan, now, feel, hazards, home);
        int rank = r.firstDanger == kForever ? 2 : r.onTime ? 1 : 0;
        bool better = rank > bestRank || (rank > 0 && rank == bestRank && r.Cost() < bestCost - 1e-6) ||
                      (rank == 0 && bestRank == 0 && r.firstDanger > latestDanger);
        if (!better)
            return;
        best = {hold, rank == 2};
        bestRank = rank;
        bestCost = r.Cost();
        latestDanger = r.firstDanger;
    };
    for (double h : kHolds)
        consider({0, h}, true);
    for (double w = 0; w <= kLongestWait; w += kWaitStep)
        consider({w + kStep, kForever}, false);
    int holdRank = bestRank;
    consider({kForever, kForever}, false);
    // Short of a plan safe against a late finger, letting go is the surer way when it is safe at all; and
    // when no plan is safe, a hand stopping short of a stretch comes to less harm than one driven into it,
    // unless it stands in the way already.
    if (holdRank < 2 && Robust({kForever, kForever}, now, feel, hazards, home).onTime)
        best = {false, false};
    else if (bestRank == 0 && !InTheWay(now.distance, hazards))
        best = {false, false};
    return best;
}
