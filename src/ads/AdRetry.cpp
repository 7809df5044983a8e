/*
 * Doubles the wait with each failure up to a cap: attempt 3 gives 2^3 = 8 seconds, attempt 9 is
 * clamped to 6 and gives 64.
 */
#include "ads/AdRetry.h"

#include <algorithm>
#include <cmath>

float AdRetry::Delay(int attempt) {
    return std::exp2(float(std::clamp(attempt, 0, 6)));
}
