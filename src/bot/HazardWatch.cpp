/*
 * Feeds the hazard's sign into its forecast and answers from that.
 */
#include "bot/HazardWatch.h"

void HazardWatch::Observe(double time) {
    if (sign)
        forecast_.Record(time, sign());
}

bool HazardWatch::Dangerous(double time) const {
    // Once settled, the forecast's present value serves for whatever time is asked.
    if (settled)
        return !settled() || forecast_.Now();
    return forecast_.At(time).value_or(true);
}
