#pragma once
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/PropertyBinding.h"
#include "platform/data/LoadError.h"
#include "platform/reflect/TypeInfo.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class ContentLibrary;
class ReadContext;

// One keyframe track of a clip: a curve on a transform channel of the node at
// `path`, or on a number in a reflected field of a component on that node.
struct AnimationTrack {
    // Names from the animator's node down ("Arm/Hand"); empty for that node.
    std::string path;
    // None when the track drives a component field.
    TransformChannel channel = TransformChannel::None;
    // The axis of a transform channel, or the element of a vector field; -1 for a float or bool field.
    int axis = -1;
    // Reflected type name and field name of a field track.
    std::string component;
    std::string field;
    AnimationCurve curve;
};

// A call, at a clip time, of a bound operation of the components on the animator's node.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    // Only components of this reflected type receive it; empty: every component with the operation.
    std::string component;
    Argument argument;
};

// An animation asset (a file under content/animations/, format in
// docs/animation.md): a length, a loop flag, keyframe tracks and events.
class AnimationClip {
public:
    static std::string AssetKind() { return "an animation clip"; }
    static std::shared_ptr<AnimationClip> LoadAsset(const std::string& path, ContentLibrary& content,
                                                    LoadErrors& errors);

    const std::string& AssetPath() const { return path_; }
    // Seconds; always above 0.
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
    // In time order.
    const std::vector<AnimationEvent>& Events() const { return events_; }

    // Clip time of a playhead `time` seconds into playback: wrapped when looping, held at the ends otherwise.
    float SampleTime(float time, bool loop) const;
    // The events crossed when the playhead moves forward from `from` to `to`
    // (seconds since the state began, or since its last wrap): each event at
    // clip time e fires once per pass with from < e <= to, on every pass of a
    // loop; `fromStart` also takes events at `from` itself (the state's first step).
    void CrossedEvents(float from, float to, bool loop, bool fromStart,
                       std::vector<const AnimationEvent*>& out) const;

private:
    // Reads a clip from its JSON; nothing when there is any error.
    static std::shared_ptr<AnimationClip> Read(const nlohmann::json& j, const std::string& path,
                                               LoadErrors& errors);
    void ReadTrack(const nlohmann::json& j, ReadContext& context);
    void ReadEvent(const nlohmann::json& j, ReadContext& context);

    std::string path_;
    float length_ = 1;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

} // namespace platform
