#pragma once

namespace platform {

// Which way a follower moves along its path: toward percent 1 or toward 0.
enum class SplineDirection { forward = 0, backward = 1 };

} // namespace platform
