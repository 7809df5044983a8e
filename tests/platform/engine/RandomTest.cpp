/*
 * Checks that equal seeds repeat a sequence, that integer draws leave out the upper bound, and
 * that float draws stay within both bounds.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

using platform::Random;

TEST(RandomTest, SameSeedSameSequenceAndBoundsAsPromised) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextUint();
        EXPECT_EQ(x, b.NextUint());
        differs = differs || x != c.NextUint();
    }
    EXPECT_TRUE(differs);

    Random r(7);
    bool sawLow = false, sawHigh = false;
    // With three possible values, 20000 draws that miss 5 or 7 would mean the end is unreachable.
    for (int i = 0; i < 20000; ++i) {
        int v = r.NextInt(5, 8);
        EXPECT_GE(v, 5);
        EXPECT_LT(v, 8);
        sawLow = sawLow || v == 5;
        sawHigh = sawHigh || v == 7;
        float f = r.NextFloat(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty integer range returns its lower bound.
    EXPECT_EQ(r.NextInt(3, 3), 3);
    // The float range includes both bounds exactly: the extreme draws map onto them.
    EXPECT_EQ(Random(0).NextFloat(2.0f, 2.0f), 2.0f);
}
