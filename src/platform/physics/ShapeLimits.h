#pragma once

namespace platform {

// Bounds that keep Bullet's shapes sound when data gives zero or tiny sizes.
struct ShapeLimits {
    // Smallest half extent or radius a shape is given, in world units.
    static constexpr float kMinExtent = 0.0005f;
};

} // namespace platform
