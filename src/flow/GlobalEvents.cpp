/*
 * Changes the coin balance held in PublicParams. Both operations work out the new sum and end in
 * SetCoins, which stores it, tells the listeners and then saves.
 */
#include "flow/GlobalEvents.h"

#include "flow/PublicParams.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace platform;

void GlobalEvents::IncreaseCoins(int count) {
    SetCoins((long long)PublicParams::coins + count);
}

void GlobalEvents::DecreaseCoins(int count) {
    Log::Info(std::to_string(count));
    // With 30 coins, taking 50 gives -20, which is raised to 0.
    SetCoins(std::max(0LL, (long long)PublicParams::coins - count));
}

// Sums are taken in 64 bits and brought back into the balance's 32-bit range.
void GlobalEvents::SetCoins(long long value) {
    PublicParams::coins = int(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
    OnCoinsChanged.Invoke();
    if (PublicParams* params = PublicParams::instance.Get())
        params->SaveGame();
}
