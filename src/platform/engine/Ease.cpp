/*
 * Maps a tween's normalised time to its eased share, one closed formula per Ease value.
 */
#include "platform/engine/Ease.h"

namespace platform {

float Evaluate(Ease ease, float t) {
    constexpr float kOvershoot = 1.70158f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::OutBack: {
        float u = t - 1.0f;
        // Passes the target before settling: at t = 0.58, u is -0.42 and the result about 1.10; t
        // = 1 gives exactly 1.
        return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f)
            return 4.0f * t * t * t;
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InFlash:
        return t * t;
    }
    return t;
}

} // namespace platform
