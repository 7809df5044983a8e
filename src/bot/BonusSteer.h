#pragma once
#include <glm/vec3.hpp>
#include <vector>

// Where to steer in a bonus level: of the places across the field, the one
// that runs through the most stars just ahead and keeps clear of every danger
// ahead, without a needless swerve. The field runs along +z.
class BonusSteer {
public:
    static constexpr float kFieldHalfWidth = 2.6f;
    // How far ahead stars and dangers count, and how near across they are in the way.
    static constexpr float kLookAhead = 9;
    static constexpr float kStarReach = 0.6f;
    // Half the tip's width and the room kept besides, beyond a danger's own half width.
    static constexpr float kDangerReach = 0.75f;

    // Something in the way: where it is and half its width across the field.
    struct Danger {
        glm::vec3 at;
        float halfWidth = 0.5f;
    };

    // The x to steer the tip to.
    static float Aim(const glm::vec3& tip, const std::vector<glm::vec3>& stars,
                     const std::vector<Danger>& dangers);
};
