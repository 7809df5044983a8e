/*
 * Builds an animator controller from JSON and checks it so that playback can use plain indices.
 * Names are resolved to positions in the state and parameter lists while reading, which is why
 * those lists are filled before the default state and the transitions are read. Problems are
 * gathered in the context instead of stopping at the first, and one error is enough for the load
 * to yield null. Entries with errors are mostly still added, so that later references to them
 * don't cause further errors.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/data/ContentLibrary.h"
#include "platform/data/ContentValidator.h"
#include "platform/data/ObjectReader.h"

#include <cmath>

namespace platform {

// Controllers sit in animations/controllers/, clips in the rest of animations/.
static const bool kAnimationsValidated =
    (ContentValidator::Register("animations",
                                [](const std::string& path, ContentLibrary& content, LoadErrors& errors) {
                                    // The path prefix alone decides the type. The loaded asset is
                                    // not used here; the call is made for the errors it adds.
                                    if (path.starts_with("animations/controllers/"))
                                        content.Load<AnimatorController>(path, errors);
                                    else
                                        content.Load<AnimationClip>(path, errors);
                                }),
     true);

std::shared_ptr<AnimatorController>
AnimatorController::LoadAsset(const std::string& path, ContentLibrary& content, LoadErrors& errors) {
    auto document = content.ReadJson(path, errors);
    if (!document)
        return nullptr;
    ReadContext context(path, &content, errors);
    auto controller = std::make_shared<AnimatorController>();
    controller->path_ = path;
    ObjectReader reader(*document, context, {"parameters", "states", "defaultState", "transitions"});
    // Parameters and states first: transitions name them.
    reader.ForEach("parameters",
                   [&](const nlohmann::json& item) { controller->ReadParameter(item, context); });
    // Only for an object: a document of another type doesn't also get an error about a missing
    // member.
    if (reader.IsObject() && !reader.Has("states"))
        reader.Missing("states", "an array of states");
    reader.ForEach("states", [&](const nlohmann::json& item) { controller->ReadState(item, context); });
    // The empty list is reported only if nothing else has failed so far, since an earlier error
    // may be the reason that no state was read.
    if (reader.Has("states") && controller->states_.empty() && !context.HasErrors()) {
        PointerScope at(context, "states");
        context.Error("expected at least one state");
    }
    // Without this member the index stays 0, the first state in the file.
    if (reader.Has("defaultState")) {
        std::string name;
        reader.Optional("defaultState", name);
        controller->defaultState_ = controller->StateAt(name, "defaultState", context);
    }
    reader.ForEach("transitions",
                   [&](const nlohmann::json& item) { controller->ReadTransition(item, context); });
    return context.HasErrors() ? nullptr : controller;
}

// Returns the position in file order, which transitions and playbacks store in place of the name.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name)
            return int(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name)
            return int(i);
    return -1;
}

// An unknown name gives -1, which in a transition's source would mean any state. The error
// reported here makes the whole load fail, so a misspelt source can't pass for that.
int AnimatorController::StateAt(const std::string& name, const char* key, ReadContext& context) const {
    int index = FindState(name);
    if (index < 0) {
        PointerScope at(context, key);
        context.Error("no state \"" + name + "\" in this controller");
    }
    return index;
}

void AnimatorController::ReadParameter(const nlohmann::json& j, ReadContext& context) {
    AnimatorParameter parameter;
    std::string type;
    ObjectReader reader(j, context, {"name", "type", "default"});
    reader.Required("name", parameter.name);
    reader.Required("type", type);
    reader.Optional("default", parameter.defaultValue);
    parameter.trigger = type == "trigger";
    if (reader.Has("type") && type != "trigger" && type != "float") {
        PointerScope at(context, "type");
        context.Error("expected \"float\" or \"trigger\"");
    }
    if (parameter.trigger && reader.Has("default")) {
        PointerScope at(context, "default");
        context.Error("a trigger has no default value");
    }
    // The search runs before the parameter is added; afterwards it would find the parameter
    // itself.
    if (!parameter.name.empty() && FindParameter(parameter.name) >= 0) {
        PointerScope at(context, "name");
        context.Error("a second parameter named \"" + parameter.name + "\"");
    }
    parameters_.push_back(std::move(parameter));
}

void AnimatorController::ReadState(const nlohmann::json& j, ReadContext& context) {
    AnimatorState state;
    ObjectReader reader(j, context, {"name", "clip", "speed", "loop"});
    reader.Required("name", state.name);
    reader.Optional("clip", state.clip);
    reader.Optional("speed", state.speed);
    // The clip's own loop flag is the default and has to be set before "loop" is read, which may
    // override it: a looping clip with "loop": false is held at its end in this state.
    state.loop = state.clip && state.clip->Loop();
    reader.Optional("loop", state.loop);
    // Playback multiplies each step by this speed, so an infinite or NaN value would carry over
    // into the playhead.
    if (!std::isfinite(state.speed)) {
        PointerScope at(context, "speed");
        context.Error("expected a finite speed");
    }
    if (!state.name.empty() && FindState(state.name) >= 0) {
        PointerScope at(context, "name");
        context.Error("a second state named \"" + state.name + "\"");
    }
    states_.push_back(std::move(state));
}

void AnimatorController::ReadTransition(const nlohmann::json& j, ReadContext& context) {
    AnimatorTransition transition;
    std::string from, to;
    ObjectReader reader(j, context, {"from", "to", "duration", "conditions"});
    reader.Optional("from", from);
    reader.Required("to", to);
    reader.Optional("duration", transition.duration);
    // An absent "from" leaves -1, the mark for any state. Looking up its empty name instead would
    // report an unknown state.
    if (reader.Has("from"))
        transition.from = StateAt(from, "from", context);
    if (reader.Has("to"))
        transition.to = StateAt(to, "to", context);
    // Phrased as a negated range so that NaN fails too. A duration of 0 is valid and switches at
    // once, without a fade.
    if (!(transition.duration >= 0 && std::isfinite(transition.duration))) {
        PointerScope at(context, "duration");
        context.Error("expected a fraction of the state's length, 0 or more");
    }
    reader.ForEach("conditions",
                   [&](const nlohmann::json& item) { ReadCondition(item, transition, context); });
    // At least one condition is required because a test over an empty list succeeds: such a
    // transition would apply on every advance outside a fade.
    if (reader.IsObject() && !reader.Has("conditions"))
        reader.Missing("conditions", "at least one condition");
    else if (reader.Has("conditions") && reader.At("conditions").empty()) {
        PointerScope at(context, "conditions");
        context.Error("expected at least one condition");
    }
    transitions_.push_back(std::move(transition));
}

// Appends the condition only after every check has passed, so a faulty one is reported and left
// out.
void AnimatorController::ReadCondition(const nlohmann::json& j, AnimatorTransition& transition,
                                       ReadContext& context) {
    AnimatorCondition condition;
    std::string name;
    ObjectReader reader(j, context, {"parameter", "greater", "less"});
    reader.Required("parameter", name);
    if (!reader.Has("parameter"))
        return;
    condition.parameter = FindParameter(name);
    if (condition.parameter < 0) {
        PointerScope at(context, "parameter");
        return context.Error("no parameter \"" + name + "\" in this controller");
    }
    bool trigger = parameters_[size_t(condition.parameter)].trigger;
    // Counts the comparisons given, 0 to 2. A trigger needs 0 and a float exactly 1, so a range
    // such as above 1 and below 3 takes two conditions on the same parameter.
    int tests = int(reader.Has("greater")) + int(reader.Has("less"));
    if (trigger && tests > 0)
        return context.Error("a trigger condition has no \"greater\" or \"less\"");
    if (!trigger && tests != 1)
        return context.Error("a float condition has exactly one of \"greater\" and \"less\"");
    condition.mode = trigger ? ConditionMode::Trigger
                             : (reader.Has("greater") ? ConditionMode::Greater : ConditionMode::Less);
    // For a trigger neither member is present, so this reads nothing and the threshold keeps its
    // default.
    reader.Optional(reader.Has("greater") ? "greater" : "less", condition.threshold);
    transition.conditions.push_back(condition);
}

} // namespace platform
