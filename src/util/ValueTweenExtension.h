#pragma once
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "util/Easing.h"

#include <functional>

// Eases a float from start to end over a duration, feeding it to an action once
// a frame, as a routine of owner (stopped with owner->StopRoutine, dropped with
// the owner). The first value arrives within the call; the last is exactly end,
// followed by the completion action.
class ValueTweenExtension {
public:
    using ValueAction = std::function<void(float)>;
    using CompleteAction = std::function<void()>;

    static platform::RoutineHandle Tween(platform::Component* owner, float start, float end, float duration,
                                         ValueAction action);
    static platform::RoutineHandle Tween(platform::Component* owner, float start, float end, float duration,
                                         ValueAction action, Easing::Type easingType);
    static platform::RoutineHandle Tween(platform::Component* owner, float start, float end, float duration,
                                         ValueAction action, CompleteAction onCompleteDelegate);
    static platform::RoutineHandle Tween(platform::Component* owner, float start, float end, float duration,
                                         ValueAction action, CompleteAction onCompleteDelegate,
                                         Easing::Type easingType);

private:
    static platform::Routine Run(float start, float end, float duration, ValueAction action,
                                 CompleteAction onComplete, Easing::Type easingType);
};
