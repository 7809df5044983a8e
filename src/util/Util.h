#pragma once
#include "platform/core/Handle.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <functional>

namespace platform {
class Node;
}

// The delayed-call singleton: a component on a node of its own, named "Util",
// made on first use and kept across scene loads. The delayed calls themselves
// run as routines of their owner components, not of this one.
class Util : public platform::Component {
public:
    // The singleton; adopts the one in the scene or makes one when there is none.
    static Util* Instance();
    static void SetInstance(Util* util);

    // Runs action once, seconds of game time from now, as a routine of owner:
    // it is dropped when owner is destroyed or its node deactivated first.
    static void DelayCall(platform::Component* owner, float time, std::function<void()> action);

    // Copies, by node name, the world pose of each node under source onto its
    // namesake under ragdollPart (each with its active descendants).
    static void ConfigureRagdollPosition(platform::Node& ragdollPart, platform::Node& source);

private:
    void StartDelayCall(platform::Component* owner, float time, std::function<void()> action);
    static platform::Routine OnDelayCall(float time, std::function<void()> action);
    static Util* Create();

    static platform::Handle<Util> instance;
};
