/*
 * Reads animation clips from JSON and answers the two questions playback asks: which clip time to
 * sample, and which events a step passed. LoadAsset fetches the document and Read checks it,
 * handing each track and event to its own reader. Errors gather in one context and reading goes
 * on, so a file can report several at once; a clip is returned only if there were none. The length
 * is read first because the event check, the wrapping and the pass count depend on it.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/data/ContentLibrary.h"
#include "platform/data/ObjectReader.h"
#include "platform/reflect/ArgumentTraits.h"
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// "x", "y", "z", "w" or "r", "g", "b", "a" as an index; -1 otherwise.
int AxisIndex(const std::string& letter) {
    // Both spellings share an index, so "z" and "b" are each 2.
    static const char* const xyzw[] = {"x", "y", "z", "w"};
    static const char* const rgba[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i)
        if (letter == xyzw[i] || letter == rgba[i])
            return i;
    return -1;
}

// "name.x" into "name" and 0; a name without a dot keeps -1.
std::pair<std::string, int> SplitElement(const std::string& text) {
    auto dot = text.rfind('.');
    if (dot == std::string::npos)
        return {text, -1};
    int axis = AxisIndex(text.substr(dot + 1));
    // An unknown element becomes -2, which keeps it apart from a name with no element: "speed"
    // gives -1, "tint.g" gives 1 and "tint.q" gives -2.
    return {text.substr(0, dot), axis < 0 ? -2 : axis};
}

TransformChannel ChannelNamed(const std::string& name) {
    if (name == "position")
        return TransformChannel::Position;
    if (name == "rotation")
        return TransformChannel::Rotation;
    if (name == "scale")
        return TransformChannel::Scale;
    return TransformChannel::None;
}

// Checks that a field track names an animatable field of a registered component type.
void CheckField(const AnimationTrack& track, ReadContext& context) {
    const TypeInfo* type = TypeRegistry::Instance().Find(track.component);
    if (!type || !type->IsComponent()) {
        PointerScope at(context, "component");
        return context.Error("no component type \"" + track.component + "\"");
    }
    // Opened ahead of the lookup so that both errors below fall under the field key.
    PointerScope at(context, "field");
    const Field* field = type->FindField(track.field);
    if (!field)
        return context.Error(track.component + " has no field \"" + track.field + "\"");
    if (!PropertyBinding::CanAnimate(*field, track.axis))
        context.Error(
            "a track drives a float or bool field, or one element (.x/.y/.z/.w or .r/.g/.b/.a) of a "
            "vector field; " +
            track.component + "." + track.field + " is " + field->codec->Expected());
}

} // namespace

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const std::string& path, ContentLibrary& content,
                                                        LoadErrors& errors) {
    auto document = content.ReadJson(path, errors);
    return document ? Read(*document, path, errors) : nullptr;
}

std::shared_ptr<AnimationClip> AnimationClip::Read(const nlohmann::json& j, const std::string& path,
                                                   LoadErrors& errors) {
    ReadContext context(path, nullptr, errors);
    auto clip = std::make_shared<AnimationClip>();
    clip->path_ = path;
    ObjectReader reader(j, context, {"length", "loop", "tracks", "events"});
    reader.Required("length", clip->length_);
    reader.Optional("loop", clip->loop_);
    // Written as a negated condition so that NaN fails along with zero, negative and infinite
    // lengths. A positive length is what lets SampleTime and CrossedEvents divide by it.
    if (reader.Has("length") && !(clip->length_ > 0 && std::isfinite(clip->length_))) {
        PointerScope at(context, "length");
        context.Error("expected a length in seconds above 0");
    }
    reader.ForEach("tracks", [&](const nlohmann::json& item) { clip->ReadTrack(item, context); });
    reader.ForEach("events", [&](const nlohmann::json& item) { clip->ReadEvent(item, context); });
    // CrossedEvents reports events in this order; the stable sort keeps events of equal time in
    // the order of the file.
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return context.HasErrors() ? nullptr : clip;
}

void AnimationClip::ReadTrack(const nlohmann::json& j, ReadContext& context) {
    AnimationTrack track;
    ObjectReader reader(j, context, {"path", "property", "component", "field", "curve"});
    reader.Optional("path", track.path);
    reader.Required("curve", track.curve);
    // The two are equal when both keys are present or both are missing; a track needs exactly one
    // of them.
    if (reader.Has("property") == reader.Has("component")) {
        if (reader.IsObject())
            context.Error("a track has either \"property\" (position.x, rotation.y, scale.z, ...) or "
                          "\"component\" and \"field\"");
        return;
    }
    if (reader.Has("property")) {
        std::string property;
        reader.Optional("property", property);
        auto [name, axis] = SplitElement(property);
        track.channel = ChannelNamed(name);
        track.axis = axis;
        // Transform channels have three elements, so a missing or unknown element and index 3 (.w
        // or .a) are refused.
        if (track.channel == TransformChannel::None || axis < 0 || axis > 2) {
            PointerScope at(context, "property");
            return context.Error("expected position, rotation or scale with .x, .y or .z");
        }
    } else {
        std::string field;
        reader.Optional("component", track.component);
        reader.Required("field", field);
        std::tie(track.field, track.axis) = SplitElement(field);
        if (!track.component.empty() && !track.field.empty())
            CheckField(track, context);
    }
    // A track that failed CheckField is added too, but its error makes Read drop the whole clip.
    tracks_.push_back(std::move(track));
}

void AnimationClip::ReadEvent(const nlohmann::json& j, ReadContext& context) {
    AnimationEvent event;
    ObjectReader reader(j, context, {"time", "operation", "component", "argument"});
    reader.Required("time", event.time);
    reader.Required("operation", event.operation);
    reader.Optional("component", event.component);
    reader.Optional("argument", event.argument);
    // Both ends are allowed, so an event may sit at 0 or exactly at the length. length_ has to be
    // set before events are read.
    if (reader.Has("time") && !(event.time >= 0 && event.time <= length_)) {
        PointerScope at(context, "time");
        context.Error("expected a time within the clip, 0 to " + std::to_string(length_));
    }
    // Without a component there is no type to look the operation up in, so its name goes unchecked
    // here.
    if (!event.component.empty()) {
        const TypeInfo* type = TypeRegistry::Instance().Find(event.component);
        PointerScope at(context, type ? "operation" : "component");
        if (!type)
            context.Error("no component type \"" + event.component + "\"");
        else if (!type->FindOperation(event.operation))
            context.Error(event.component + " has no bound operation \"" + event.operation + "\"");
    }
    events_.push_back(std::move(event));
}

float AnimationClip::SampleTime(float time, bool loop) const {
    if (!loop)
        return std::clamp(time, 0.0f, length_);
    // fmod keeps the sign of the time, so a negative result is moved up by one length. For a
    // length of 2, time 5 gives 1, -0.5 gives 1.5 and 2 gives 0; without looping, 5 is held at 2.
    float wrapped = std::fmod(time, length_);
    return wrapped < 0 ? wrapped + length_ : wrapped;
}

// Collects the events after from and up to to, so consecutive steps report an event on their
// shared border once. Looping takes unwrapped times: with length 2 and an event at 0.5, a step
// from 1.5 to 4.6 covers passes 0 to 2 and reports the event at 2.5 and at 4.5. The pointers refer
// into events_ and last only as long as the clip.
void AnimationClip::CrossedEvents(float from, float to, bool loop, bool fromStart,
                                  std::vector<const AnimationEvent*>& out) const {
    // Once from lies beyond the end, this puts to below it, and the next check stops the call.
    if (!loop)
        to = std::min(to, length_);
    // A step of no length counts only with fromStart, which lets an event at the very start be
    // reported.
    if (events_.empty() || to < from || (to == from && !fromStart))
        return;
    auto crossed = [&](double at) { return (at > from || (fromStart && at == from)) && at <= to; };
    if (!loop) {
        for (const AnimationEvent& e : events_)
            if (crossed(e.time))
                out.push_back(&e);
        return;
    }
    // Each pass of the loop that the playhead touches, in clip time.
    for (double pass = std::floor(from / length_); pass * length_ <= to; pass += 1)
        for (const AnimationEvent& e : events_)
            if (crossed(pass * length_ + e.time))
                out.push_back(&e);
}

} // namespace platform
