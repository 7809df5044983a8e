#pragma once

// The wait before the next load after a run of failed loads: 2, 4, 8, 16,
// 32 and 64 seconds, then 64 seconds for every further failure.
class AdRetry {
public:
    // attempt: consecutive failures, counted after the latest one (1 for the first).
    static float Delay(int attempt);
};
