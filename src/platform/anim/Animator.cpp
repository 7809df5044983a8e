/*
 * Runs a controller's state machine and turns it into poses and event calls. Each Advance syncs
 * with the controller, may take one transition, moves the playheads, poses the node and fires the
 * crossed events last. The current and next playbacks hold state indices, so they mean something
 * only for the controller last synced. Methods that change playback or parameters therefore call
 * Sync first, while the const getters compare the controller pointers instead. A fade keeps both
 * playbacks moving until the next one replaces the current one.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"

#include <algorithm>

SR_REFLECT_NAMED(platform::Animator, "Animator") {
    t.Field("controller", &platform::Animator::controller).Field("speed", &platform::Animator::speed);
}

namespace platform {

void Animator::OnEnable() {
    Engine::Current().GetOrAddSystem<AnimatorSystem>().Add(*this);
}

// Looks the system up without creating it, since an absent system has nothing to remove.
void Animator::OnDisable() {
    if (auto* system = Engine::Current().FindSystem<AnimatorSystem>())
        system->Remove(*this);
}

void Animator::Warn(const std::string& what) const {
    Log::Warning("Animator on \"" + GetNode().Name() + "\": " + what);
}

// Compares pointers, so assigning the same controller again keeps the playback, while a different
// one or none resets everything. The old indices and values must go because they refer to the old
// controller's lists.
void Animator::Sync() {
    if (synced_ == controller.get())
        return;
    synced_ = controller.get();
    values_.clear();
    if (controller)
        for (const AnimatorParameter& p : controller->Parameters())
            values_.push_back(p.defaultValue);
    current_ = {};
    next_ = {};
    fading_ = false;
}

int Animator::StateIndex(const std::string& name) const {
    int index = controller ? controller->FindState(name) : -1;
    if (index < 0)
        Warn(controller ? "no state \"" + name + "\" in " + controller->AssetPath() : "no controller");
    return index;
}

// A parameter of the other kind counts as unknown: SetFloat on a trigger warns and changes
// nothing.
int Animator::ParameterIndex(const std::string& name, bool trigger) const {
    int index = controller ? controller->FindParameter(name) : -1;
    if (index >= 0 && controller->Parameters()[size_t(index)].trigger == trigger)
        return index;
    Warn(std::string("no ") + (trigger ? "trigger" : "float") + " parameter \"" + name + "\"");
    return -1;
}

// Unlike CrossFade, this restarts the state even when it is already playing.
void Animator::Play(const std::string& state) {
    Sync();
    int index = StateIndex(state);
    if (index < 0)
        return;
    Begin(current_, index);
    next_ = {};
    fading_ = false;
}

void Animator::CrossFade(const std::string& state, float normalizedTransition, int layer) {
    if (layer != 0 && layer != -1)
        return Warn("no layer " + std::to_string(layer) + "; an animator has layer 0 only");
    Sync();
    int index = StateIndex(state);
    if (index >= 0)
        FadeTo(index, normalizedTransition);
}

void Animator::FadeTo(int state, float normalizedTransition) {
    // During a fade the destination is what counts, so going back is possible: while A fades into
    // B, a request for A makes B the source and starts A from its beginning.
    if ((fading_ ? next_.state : current_.state) == state)
        return;
    // A fade that is cut short leaves its destination as the new source.
    if (fading_)
        current_ = std::move(next_);
    fading_ = false;
    // Starts the state at once when there is nothing to fade from, when the fraction is 0,
    // negative or NaN, or when the current state has no length. Advance divides by that length and
    // Pose by the fraction, so both must be above 0 once fading_ is set.
    if (current_.state < 0 || !(normalizedTransition > 0) || StateLength(current_) <= 0)
        return Begin(current_, state);
    Begin(next_, state);
    fading_ = true;
    fadeElapsed_ = 0;
    fadeLength_ = normalizedTransition;
}

void Animator::SetTrigger(const std::string& name) {
    Sync();
    if (int i = ParameterIndex(name, true); i >= 0)
        values_[size_t(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    Sync();
    if (int i = ParameterIndex(name, true); i >= 0)
        values_[size_t(i)] = 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    Sync();
    if (int i = ParameterIndex(name, false); i >= 0)
        values_[size_t(i)] = value;
}

float Animator::GetFloat(const std::string& name) const {
    int i = ParameterIndex(name, false);
    if (i < 0)
        return 0;
    // Before the first use of this controller its parameters hold their defaults.
    return synced_ == controller.get() ? values_[size_t(i)]
                                       : controller->Parameters()[size_t(i)].defaultValue;
}

// Before Sync has taken up a new controller, current_ still indexes the old one's states, hence
// the pointer check ahead of StateOf.
std::string Animator::CurrentState() const {
    const AnimatorState* s = synced_ == controller.get() ? StateOf(current_) : nullptr;
    return s ? s->name : std::string();
}

std::string Animator::NextState() const {
    const AnimatorState* s = fading_ && synced_ == controller.get() ? StateOf(next_) : nullptr;
    return s ? s->name : std::string();
}

float Animator::NormalizedTime() const {
    float length = CurrentState().empty() ? 0 : StateLength(current_);
    return length > 0 ? current_.time / length : 0;
}

// The index is not checked against the size of the list, so callers must know that the playback
// belongs to the present controller.
const AnimatorState* Animator::StateOf(const Playback& playback) const {
    if (!controller || playback.state < 0)
        return nullptr;
    return &controller->States()[size_t(playback.state)];
}

float Animator::StateLength(const Playback& playback) const {
    const AnimatorState* s = StateOf(playback);
    return s && s->clip ? s->clip->Length() : 0;
}

// Needs a controller and a valid state index. Bindings are resolved once here and kept while the
// state plays, and the rest values are read now, before this state has written anything.
void Animator::Begin(Playback& playback, int state) {
    playback.state = state;
    playback.time = 0;
    playback.fresh = true;
    playback.bindings.clear();
    playback.rest.clear();
    const AnimatorState& s = controller->States()[size_t(state)];
    if (!s.clip)
        return;
    const auto& tracks = s.clip->Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::string why;
        // A track that fails to resolve still gets an entry in both lists, because AddSamples uses
        // one index for bindings, rest values and tracks. The reference is used only before the
        // next emplace_back, which may move the elements.
        const auto& binding =
            playback.bindings.emplace_back(PropertyBinding::Resolve(GetNode(), tracks[i], why));
        playback.rest.push_back(binding ? binding->Read() : 0.0f);
        if (!binding)
            Warn(s.clip->AssetPath() + ", track " + std::to_string(i) + ": " + why);
    }
}

// Comparisons are strict: a value equal to the threshold satisfies neither Greater nor Less.
bool Animator::Holds(const AnimatorCondition& condition) const {
    float value = values_[size_t(condition.parameter)];
    switch (condition.mode) {
    case ConditionMode::Trigger:
        return value != 0;
    case ConditionMode::Greater:
        return value > condition.threshold;
    case ConditionMode::Less:
        return value < condition.threshold;
    }
    return false;
}

// The first transition in file order whose source and conditions fit wins. Advance calls this only
// outside a fade, so a trigger set during one stays set until the fade is over.
void Animator::TakeTransition() {
    for (const AnimatorTransition& t : controller->Transitions()) {
        if ((t.from >= 0 && t.from != current_.state) ||
            !std::all_of(t.conditions.begin(), t.conditions.end(),
                         [&](const AnimatorCondition& c) { return Holds(c); }))
            continue;
        // A transition uses up the triggers it tested, even one from any state
        // into the state playing, which starts nothing: such a trigger must not
        // linger and pull the animator back later.
        for (const AnimatorCondition& c : t.conditions)
            if (c.mode == ConditionMode::Trigger)
                values_[size_t(c.parameter)] = 0;
        // An any-state transition into the state already playing does not end the search: later
        // transitions are still tried, but they see its triggers as used up.
        if (t.from >= 0 || t.to != current_.state)
            return FadeTo(t.to, t.duration);
    }
}

void Animator::Step(Playback& playback, float step, std::vector<const AnimationEvent*>& crossed) {
    const AnimatorState* s = StateOf(playback);
    if (!s || !s->clip)
        return;
    float from = playback.time;
    float to = from + step * s->speed;
    // Events are collected over the unwrapped range before the time is wrapped. In a looping clip
    // 2 seconds long, going from 1.9 to 2.1 passes both the end and the start, and the playhead is
    // then stored as about 0.1.
    s->clip->CrossedEvents(from, to, s->loop, playback.fresh, crossed);
    playback.fresh = false;
    playback.time = s->clip->SampleTime(to, s->loop);
}

void Animator::Advance(float dt) {
    Sync();
    if (!controller)
        return;
    // Assets are shared: keep this one alive while its events may swap the field.
    std::shared_ptr<const AnimatorController> keep = controller;
    if (current_.state < 0)
        Begin(current_, controller->DefaultState());
    if (!fading_)
        TakeTransition();
    // The fade clock counts fractions of the source state's length and ignores that state's own
    // speed. With a length of 2 seconds, a step of 0.1 adds 0.05, so a fade of 0.25 takes about
    // 0.5 seconds.
    float step = dt * speed;
    // These point into events owned by the clips, which the controller's states hold; the
    // reference kept above keeps them valid through Fire.
    std::vector<const AnimationEvent*> crossed;
    // FadeTo only fades out of states with a length.
    if (fading_)
        fadeElapsed_ += step / StateLength(current_);
    Step(current_, step, crossed);
    if (fading_) {
        Step(next_, step, crossed);
        // Checked before posing, so the step that completes a fade already poses the destination
        // alone at full weight.
        if (fadeElapsed_ >= fadeLength_) {
            current_ = std::move(next_);
            next_ = {};
            fading_ = false;
        }
    }
    // Posing comes before the events, so receivers see this step's pose, and a state they start is
    // first stepped by a later Advance.
    Pose();
    Fire(crossed);
}

void Animator::Pose() {
    pose_.Clear();
    // The weights add up to 1: at 0.05 of a 0.25 fade, w is 0.2 and the states weigh 0.8 and 0.2.
    // A property driven by both then gets 0.8 of one sample plus 0.2 of the other.
    float w = fading_ ? std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f) : 0.0f;
    AddSamples(current_, 1 - w);
    if (fading_)
        AddSamples(next_, w);
    pose_.Apply();
}

// Skips tracks that never found a target and those whose target is no longer alive, so the
// remaining tracks keep playing.
void Animator::AddSamples(const Playback& playback, float weight) {
    const AnimatorState* s = StateOf(playback);
    if (!s || !s->clip)
        return;
    const auto& tracks = s->clip->Tracks();
    for (size_t i = 0; i < playback.bindings.size(); ++i)
        if (const auto& b = playback.bindings[i]; b && b->Alive())
            pose_.Add(*b, playback.rest[i], tracks[i].curve.Evaluate(playback.time), weight);
}

void Animator::Fire(const std::vector<const AnimationEvent*>& crossed) {
    for (const AnimationEvent* event : crossed) {
        // A receiver may have switched this animator off or destroyed its node.
        if (!IsActiveAndEnabled())
            return;
        const TypeInfo* only =
            event->component.empty() ? nullptr : TypeRegistry::Instance().Find(event->component);
        // Receivers are gathered before any is called, because an operation may change the node's
        // components during the loop. Each handle is resolved again just before its call, in case
        // an earlier receiver destroyed that component.
        std::vector<std::pair<Handle<Component>, const Operation*>> receivers;
        for (const auto& c : GetNode().Components())
            if (const Operation* op = c->Type().FindOperation(event->operation);
                op && !c->IsDestroyed() && (!only || c->Type().IsA(*only)))
                receivers.push_back({Handle<Component>(c.get()), op});
        if (receivers.empty())
            Warn("no component has the operation \"" + event->operation + "\" of an event");
        for (auto& [target, op] : receivers)
            if (Component* c = target.Get())
                op->Call(*c, event->argument);
    }
}

} // namespace platform
