#pragma once
#include "platform/anim/AnimationClip.h"
#include "platform/data/LoadError.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class ContentLibrary;
class ReadContext;

// A named value an animator's transitions test: a float, or a trigger that
// stays set until a transition uses it or it is reset.
struct AnimatorParameter {
    std::string name;
    bool trigger = false;
    float defaultValue = 0;
};

enum class ConditionMode { Trigger, Greater, Less };

// One test of a transition: a trigger is set, or a float is above or below a threshold.
struct AnimatorCondition {
    // Index into the controller's parameters.
    int parameter = 0;
    ConditionMode mode = ConditionMode::Trigger;
    float threshold = 0;
};

// A named state: a clip played at a speed, looping or held at its end.
struct AnimatorState {
    std::string name;
    // May be empty: the state then poses nothing.
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    bool loop = false;
};

// A cross-fade that starts by itself when all its conditions hold.
struct AnimatorTransition {
    // Index of the state it leaves; -1 for any state but its destination.
    int from = -1;
    int to = 0;
    // Length of the fade as a fraction of the state it leaves.
    float duration = 0;
    std::vector<AnimatorCondition> conditions;
};

// An animator's states, parameters and transitions, read from a file under
// content/animations/ (format in docs/animation.md) and shared by every
// animator that names it.
class AnimatorController {
public:
    static std::string AssetKind() { return "an animator controller"; }
    static std::shared_ptr<AnimatorController> LoadAsset(const std::string& path, ContentLibrary& content,
                                                         LoadErrors& errors);

    const std::string& AssetPath() const { return path_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    // In the order of the file; the first that applies wins.
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    // Index of the state an animator starts in.
    int DefaultState() const { return defaultState_; }
    // Index of the state or parameter with the name, or -1.
    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;

private:
    void ReadParameter(const nlohmann::json& j, ReadContext& context);
    void ReadState(const nlohmann::json& j, ReadContext& context);
    void ReadTransition(const nlohmann::json& j, ReadContext& context);
    void ReadCondition(const nlohmann::json& j, AnimatorTransition& transition, ReadContext& context);
    // Index of a named state, reporting an unknown one at the member `key`.
    int StateAt(const std::string& name, const char* key, ReadContext& context) const;

    std::string path_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

} // namespace platform
