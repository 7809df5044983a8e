/*
 * Start draws the two lane lines and checks the wiring once, storing the result in broken. Update
 * relies on that check: it uses car, pointA and pointB without testing them, moves the car toward
 * pointB and puts it back at pointA on arrival.
 */
#include "hazards/Car.h"

#include "hazards/NodePath.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Node.h"

#include <glm/geometric.hpp>

using namespace platform;

SR_REFLECT(Car) {
    t.Field("speed", &Car::speed)
        .Field("car", &Car::car)
        .Field("pointA", &Car::pointA)
        .Field("pointB", &Car::pointB)
        .Field("lr1", &Car::lr1)
        .Field("lr2", &Car::lr2)
        .Field("p1", &Car::p1)
        .Field("p2", &Car::p2)
        .Field("p11", &Car::p11)
        .Field("p22", &Car::p22);
}

namespace {

// Distance to pointB, in local units, at which the lane starts over.
constexpr float kArrival = 1;

} // namespace

void Car::Start() {
    // The lines are drawn even for a car that fails the check; an incomplete line is left alone.
    Mark(lr1, p1, p11);
    Mark(lr2, p2, p22);
    broken = !Wired();
}

void Car::Mark(const Handle<LineRenderer>& line, const Handle<Node>& from, const Handle<Node>& to) {
    if (!line || !from || !to)
        return;
    line->SetPositionCount(2);
    line->SetPosition(0, from->GetTransform().Position());
    line->SetPosition(1, to->GetTransform().Position());
}

// Local positions are compared: points under other parents would send the car
// off its lane, so such a car is said once and stays where it stands.
bool Car::Wired() const {
    std::string fault;
    // The null test comes first because the next one reads the parents through these handles.
    if (!car || !pointA || !pointB)
        fault = "no car or lane point";
    else if (car->Parent() != pointA->Parent() || car->Parent() != pointB->Parent())
        fault = "the car and its lane points have different parents";
    if (fault.empty())
        return true;
    Log::Error("Car at " + NodePath::Of(GetNode()) + ": " + fault + "; it does not drive");
    return false;
}

void Car::Update() {
    if (broken)
        return;
    Transform& t = car->GetTransform();
    glm::vec3 a = pointA->GetTransform().LocalPosition();
    glm::vec3 b = pointB->GetTransform().LocalPosition();
    // After the jump the same frame still drives a step from pointA, so the car does not pause
    // there.
    if (glm::distance(t.LocalPosition(), b) <= kArrival)
        t.SetLocalPosition(a);
    glm::vec3 p = t.LocalPosition();
    float step = speed * Time::DeltaTime();
    float left = glm::distance(p, b);
    // With 10 units left and a step of 0.5 the car covers a twentieth of the gap. Taking pointB
    // when left <= step prevents overshoot and also covers left = 0, which would divide by zero.
    t.SetLocalPosition(left <= step ? b : p + (b - p) / left * step);
}
