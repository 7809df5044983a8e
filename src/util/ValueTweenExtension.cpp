/*
 * Runs value tweens as coroutines of an owner component. The three short Tween overloads fill in
 * defaults (no completion, linear easing) and pass on to the full one, which checks the owner and
 * starts Run on it. Run then feeds eased values to the action until the time is up.
 */
#include "util/ValueTweenExtension.h"

#include "platform/engine/Time.h"

#include <algorithm>

using namespace platform;

RoutineHandle ValueTweenExtension::Tween(Component* owner, float start, float end, float duration,
                                         ValueAction action) {
    return Tween(owner, start, end, duration, std::move(action), CompleteAction{}, Easing::Type::Linear);
}

RoutineHandle ValueTweenExtension::Tween(Component* owner, float start, float end, float duration,
                                         ValueAction action, Easing::Type easingType) {
    return Tween(owner, start, end, duration, std::move(action), CompleteAction{}, easingType);
}

RoutineHandle ValueTweenExtension::Tween(Component* owner, float start, float end, float duration,
                                         ValueAction action, CompleteAction onCompleteDelegate) {
    return Tween(owner, start, end, duration, std::move(action), std::move(onCompleteDelegate),
                 Easing::Type::Linear);
}

RoutineHandle ValueTweenExtension::Tween(Component* owner, float start, float end, float duration,
                                         ValueAction action, CompleteAction onCompleteDelegate,
                                         Easing::Type easingType) {
    // Without an owner neither action is called, and the caller gets an empty handle.
    if (!owner)
        return {};
    return owner->StartRoutine(
        Run(start, end, duration, std::move(action), std::move(onCompleteDelegate), easingType));
}

Routine ValueTweenExtension::Run(float start, float end, float duration, ValueAction action,
                                 CompleteAction onComplete, Easing::Type easingType) {
    if (!action)
        co_return;
    // The negated test also catches NaN, which duration <= 0 would let through.
    if (!(duration > 0.0f)) {
        // No time to ease over: the end value and the completion come at once.
        action(end);
        if (onComplete)
            onComplete();
        co_return;
    }
    Easing::Function curve =
        easingType == Easing::Type::Linear ? &Easing::Linear : Easing::interpolation().at(easingType);
    float elapsed = 0.0f;
    do {
        // A curve that overshoots is cut to 0..1, so values stay between start and end.
        float f = std::clamp(curve(elapsed / duration), 0.0f, 1.0f);
        action(start + (end - start) * f);
        // With a duration of 1 and frames of 0.25 s the curve sees 0, 0.25, 0.5 and 0.75; at 1 the
        // loop ends and the exact end value follows.
        elapsed += Time::DeltaTime();
        co_await NextFrame{};
    } while (elapsed < duration);
    action(end);
    if (onComplete)
        onComplete();
}
