/*
 * Keeps one Util component reachable from anywhere, starts delayed actions through it and copies
 * poses between node trees. DelayCall goes through Instance, which finds or creates the component,
 * to StartDelayCall, which hands the OnDelayCall coroutine to the owner. The pose copy needs no
 * instance.
 */
#include "util/Util.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"

using namespace platform;

SR_REFLECT(Util) {}

Handle<Util> Util::instance;

Util* Util::Instance() {
    if (Util* live = instance.Get())
        return live;
    // Reached when the handle yields no live Util; the scene is searched before a new one is made.
    std::vector<Util*> found = World::FindObjectsOfType<Util>();
    if (found.size() == 1) {
        instance = found.front();
        World::DontDestroyOnLoad(found.front()->GetNode());
        return found.front();
    }
    if (found.size() > 1) {
        Log::Error("Have more that one Util in scene. But this is Singleton! Check project.");
        for (Util* u : found)
            World::Destroy(u->GetNode());
    }
    return Create();
}

Util* Util::Create() {
    Node* node = World::CreateNode("Util");
    Util* util = node->AddComponent<Util>();
    instance = util;
    World::DontDestroyOnLoad(*node);
    return util;
}

void Util::SetInstance(Util* util) {
    instance = util;
}

void Util::DelayCall(Component* owner, float time, std::function<void()> action) {
    Instance()->StartDelayCall(owner, time, std::move(action));
}

void Util::StartDelayCall(Component* owner, float time, std::function<void()> action) {
    // A null or destroyed owner drops the action silently.
    if (!owner || owner->IsDestroyed())
        return;
    owner->StartRoutine(OnDelayCall(time, std::move(action)));
}

Routine Util::OnDelayCall(float time, std::function<void()> action) {
    co_await WaitSeconds{time};
    if (action)
        action();
}

void Util::ConfigureRagdollPosition(Node& ragdollPart, Node& source) {
    std::vector<Node*> parts = ragdollPart.Subtree(false);
    std::vector<Node*> sources = source.Subtree(false);
    for (Node* part : parts) {
        for (Node* from : sources) {
            // The first source with the name wins; a part without a namesake keeps its pose.
            if (from->Name() != part->Name())
                continue;
            part->GetTransform().SetPosition(from->GetTransform().Position());
            part->GetTransform().SetRotation(from->GetTransform().Rotation());
            break;
        }
    }
}
