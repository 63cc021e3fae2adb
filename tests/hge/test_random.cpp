/** @file test_random.cpp The generator's formulas against values worked out by hand. */
#include "TestSupport.h"

namespace {

TEST_F(HeadlessTest, RandomFollowsTheLinearCongruentialFormulas)
{
    // seed 1 -> 2745024 -> 3357800067 -> ...
    hge->Random_Seed(1);
    // The same seed gives the same sequence, so each expected value depends on the calls before
    // it. Reordering these three calls changes every result.
    EXPECT_EQ(hge->Random_Int(0, 99), 79);
    EXPECT_FLOAT_EQ(hge->Random_Float(0.0f, 10.0f), 512350.0f / 65535.0f);
    EXPECT_EQ(hge->Random_Int(-5, 5), 0);
}

TEST_F(HeadlessTest, RandomEmptyOrInvertedRangeGivesItsMinimum)
{
    hge->Random_Seed(7);
    // A range with one value or with hi below lo returns lo, even at INT_MIN.
    for (auto [lo, hi] : {std::pair{3, 3}, {0, -1}, {10, 2}, {INT_MIN, INT_MIN}}) {
        EXPECT_EQ(hge->Random_Int(lo, hi), lo);
    }
    // hi minus lo does not fit in an int here, which makes this the widest range the call can be
    // asked for.
    int v = hge->Random_Int(INT_MIN, INT_MAX);  // the full range must not overflow
    (void)v;
    // Both bounds are inclusive, for integers and for floats alike.
    for (int i = 0; i < 1000; ++i) {
        int r = hge->Random_Int(-2, 2);
        EXPECT_GE(r, -2);
        EXPECT_LE(r, 2);
        float f = hge->Random_Float(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

TEST_F(HeadlessTest, RandomSameSeedSameSequence)
{
    hge->Random_Seed(12345);
    int a[5];
    for (int& x : a)
        x = hge->Random_Int(0, 1000000);
    // Seeding again with the same value replays the same five values.
    hge->Random_Seed(12345);
    for (int x : a)
        EXPECT_EQ(hge->Random_Int(0, 1000000), x);
}

}  // namespace
