#pragma once

namespace platform {

// Easings of the tween facility. The default is OutQuad.
enum class Ease {
    Linear,
    OutQuad,
    OutBack, // overshoot 1.70158
    InOutCubic,
    InCubic,
    OutCubic,
    InFlash, // t squared
};

// The eased share (0 at t = 0, 1 at t = 1) of a tween's normalised time t.
float Evaluate(Ease ease, float t);

} // namespace platform
