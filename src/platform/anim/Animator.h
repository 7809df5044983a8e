#pragma once
#include "platform/anim/AnimationPose.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/PropertyBinding.h"
#include "platform/scene/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Plays the states of its controller on its node and the node's descendants:
// one state at a time, or two blended during a cross-fade, with transitions
// on triggers and float parameters. The AnimatorSystem advances it once a
// frame after the tweens; while disabled it neither advances nor poses.
// There is one layer, layer 0.
class Animator final : public Component {
public:
    // The states, parameters and transitions; set in data.
    std::shared_ptr<const AnimatorController> controller;
    // Playback rate of every state; 0 holds the pose.
    float speed = 1;

    // Starts the named state from its beginning, ending any cross-fade.
    void Play(const std::string& state);
    // Fades from the current state into the named one over a fraction of the
    // current state's length; nothing when that state is already the one
    // playing (or being faded into).
    void CrossFade(const std::string& state, float normalizedTransition, int layer = 0);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    // The parameter's value, or 0 for an unknown name.
    float GetFloat(const std::string& name) const;

    // The state playing (the one being left during a cross-fade); empty before any.
    std::string CurrentState() const;
    // The state a cross-fade leads to; empty when none runs.
    std::string NextState() const;
    bool IsInTransition() const { return fading_; }
    // Position of the current state in its clip, 0 to 1.
    float NormalizedTime() const;

    // Advances playback by dt seconds, poses the node and fires the events crossed.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playback {
        int state = -1;
        float time = 0;
        // One per track of the state's clip; empty where the target was missing.
        std::vector<std::optional<PropertyBinding>> bindings;
        // Each bound property's value when the state began.
        std::vector<float> rest;
        // No step taken yet: events at the very start are still due.
        bool fresh = true;
    };

    // Takes up a new controller: default parameter values, no state yet.
    void Sync();
    int StateIndex(const std::string& name) const;
    int ParameterIndex(const std::string& name, bool trigger) const;
    const AnimatorState* StateOf(const Playback& playback) const;
    float StateLength(const Playback& playback) const;
    void Begin(Playback& playback, int state);
    void FadeTo(int state, float normalizedTransition);
    void TakeTransition();
    bool Holds(const AnimatorCondition& condition) const;
    void Step(Playback& playback, float step, std::vector<const AnimationEvent*>& crossed);
    void Pose();
    void AddSamples(const Playback& playback, float weight);
    void Fire(const std::vector<const AnimationEvent*>& crossed);
    void Warn(const std::string& what) const;

    const AnimatorController* synced_ = nullptr;
    std::vector<float> values_;
    Playback current_;
    Playback next_;
    bool fading_ = false;
    float fadeElapsed_ = 0;
    float fadeLength_ = 0;
    AnimationPose pose_;
};

} // namespace platform
