/*
 * Tries places 0.1 apart across the field, scores each by the stars and dangers just ahead, and
 * returns the best; nothing is kept between calls.
 */
#include "bot/BonusSteer.h"

#include <cmath>
#include <limits>

float BonusSteer::Aim(const glm::vec3& tip, const std::vector<glm::vec3>& stars,
                      const std::vector<Danger>& dangers) {
    float bestX = tip.x;
    float bestScore = std::numeric_limits<float>::lowest();
    // The slack of 1e-4 keeps the right edge in the loop, since repeated steps of 0.1 add up with
    // rounding error.
    for (float x = -kFieldHalfWidth; x <= kFieldHalfWidth + 1e-4f; x += 0.1f) {
        // Breaks ties towards going straight: a star 4 ahead adds 1 / 5 = 0.2, which pays for a
        // swerve of up to 4.
        float score = -0.05f * std::abs(x - tip.x);
        for (const glm::vec3& s : stars) {
            float ahead = s.z - tip.z;
            if (ahead > 0 && ahead < kLookAhead && std::abs(s.x - x) < kStarReach)
                score += 1 / (1 + ahead);
        }
        for (const Danger& d : dangers) {
            float ahead = d.at.z - tip.z;
            // Nearer dangers weigh far more than any star: the run ends at one.
            if (ahead > -1 && ahead < kLookAhead && std::abs(d.at.x - x) < d.halfWidth + kDangerReach)
                score -= 100 / (1 + std::max(0.0f, ahead));
        }
        if (score > bestScore) {
            bestScore = score;
            bestX = x;
        }
    }
    return bestX;
}
