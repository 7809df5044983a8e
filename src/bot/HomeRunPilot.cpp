#include "bot/HomeRunPilot.h"

#include "bot/LevelSurvey.h"
#include "hand/Child.h"
#include "hand/Hand.h"
#include "platform/engine/Time.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

using namespace platform;

namespace {

// Just after a catch the hand coasts this long before the finger rules it again.
constexpr double kCoast = 1.0;
// Held back this long without coming this much nearer home, the bot stands closer before a hazard.
constexpr double kPatience = 6, kProgressStep = 0.5;
// The hand is home within this share of the track.
constexpr double kHome = 0.01;
// The tip is turned this far to sweep a star beside the track, within this distance ahead.
constexpr float kSweepTurn = 50;
constexpr double kStarAhead = 2.5;
constexpr double kHazardClear = 3.0;
// Pixels of drag per degree still to turn, and at most per frame.
constexpr float kDragGain = 2, kDragLimit = 12;

bool Carrying(const Hand& hand) {
    const Child* child = hand.child.Get();
    return child && child->IsAttach();
}

} // namespace

HomeRunPilot::HomeRunPilot(Node& level, Hand& hand, Style style) : style_(style) {
    if (SplineComputer* computer = hand.Computer())
        path_ = std::make_unique<PathTrace>(*computer);
    if (path_)
        hazards_ = LevelSurvey::Survey(level, *path_);
    int starLayer = LayerTable::NameToLayer("Star");
    for (Node* node : level.Subtree(false))
        if (node->Layer() == starLayer && node->Parent() == &level)
            stars_.push_back(node->GetHandle());
}

bool HomeRunPilot::HazardNear(double distance, double reach) const {
    for (const HazardWatch& h : hazards_)
        if (distance > h.from - reach && distance < h.to + reach)
            return true;
    return false;
}

float HomeRunPilot::SteerToStars(const Hand& hand, double distance) const {
    const Node* tip = hand.hand.Get();
    if (!tip || !path_)
        return 0;
    float target = 0;
    if (!HazardNear(distance, kHazardClear)) {
        for (const Handle<Node>& star : stars_) {
            if (!star || !star->ActiveInHierarchy())
                continue;
            glm::vec3 p = star->GetTransform().Position();
            double along = path_->Project(p);
            float aside = glm::distance(glm::vec2(p.x, p.z),
                                        glm::vec2(path_->PointAt(along).x, path_->PointAt(along).z));
            if (along < distance && along > distance - kStarAhead && aside > 0.3f)
                target = kSweepTurn;
        }
    }
    glm::vec3 forward = tip->GetTransform().Forward();
    glm::vec3 along = path_->PointAt(distance + 0.05) - path_->PointAt(distance - 0.05);
    float yaw = 0;
    if (glm::length(glm::vec2(along.x, along.z)) > 1e-5f) {
        glm::vec2 f = glm::normalize(glm::vec2(forward.x, forward.z)),
                  a = glm::normalize(glm::vec2(along.x, along.z));
        yaw = glm::degrees(std::atan2(a.x * f.y - a.y * f.x, glm::dot(a, f)));
    }
    // Either side sweeps as wide: keep turning the way the tip already leans.
    float want = yaw < 0 ? -target : target;
    return std::clamp((want - yaw) * kDragGain, -kDragLimit, kDragLimit);
}

void HomeRunPilot::Feel(double v, bool held) {
    // The rate and top speed of the pull, learnt from what the hand did while held.
    if (held && wasHeld_ && Time::GameTime() > coastUntil_) {
        double rate = (v - lastSpeed_) / std::max(1e-6, double(Time::DeltaTime()));
        if (rate > 0.5 && rate < 100) {
            rates_.push_back(rate);
            std::vector<double> sorted = rates_;
            std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
            feel_.acceleration = sorted[sorted.size() / 2];
        }
        feel_.topSpeed = std::max(feel_.topSpeed, v);
    }
    lastSpeed_ = v;
    wasHeld_ = held;
}

// Counts the hits (the child dropped on the way) and notes each catch.
void HomeRunPilot::Follow(const Hand& hand, double now, double distance) {
    bool carrying = Carrying(hand);
    if (carrying_ && !carrying && hand.State() != HandState::win)
        ++hits_;
    if (!carrying_ && carrying) {
        if (++catches_ > 1)
            coastUntil_ = now + kCoast;
        progress_ = distance;
        progressTime_ = now;
    }
    if (distance < progress_ - kProgressStep) {
        progress_ = distance;
        progressTime_ = now;
    }
    carrying_ = carrying;
}

HomeRunPilot::Touch HomeRunPilot::Frame(const Hand& hand) {
    double now = Time::GameTime();
    for (HazardWatch& h : hazards_)
        h.Observe(now);
    const Node* tip = hand.hand.Get();
    if (!tip || !path_)
        return {};
    double distance = path_->Project(tip->GetTransform().Position());
    double dt = std::max(1e-6, double(Time::DeltaTime()));
    double speed = lastDistance_ ? std::max(0.0, (*lastDistance_ - distance) / dt) : 0.0;
    lastDistance_ = distance;
    Follow(hand, now, distance);
    if (style_ == Style::Hold)
        return {true, 0};
    if (!carrying_ || hand.State() == HandState::win) {
        Feel(speed, false);
        return {};
    }
    HandNow state{
        now, distance, speed, std::max(0.0, coastUntil_ - now), wasHeld_, now - progressTime_ > kPatience};
    bool hold = PullPlanner::Decide(state, feel_, hazards_, path_->Length() * kHome).hold;
    Feel(speed, hold);
    return {hold, hold ? SteerToStars(hand, distance) : 0.0f};
}
