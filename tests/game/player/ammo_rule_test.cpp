/*
 * Checks the arithmetic of moving rounds between clip and reserve on plain values, with no engine
 * or weapon involved.
 */
#include "game/player/ammo_rule.h"

#include <gtest/gtest.h>

#include <climits>

namespace fv {
namespace {

TEST(AmmoRuleTest, ReloadFillsTheClipAsFarAsTheReserveAllows) {
    struct Case {
        Ammo before;
        int capacity;
        Ammo after;
    };
    // The clip takes what it lacks or what the reserve has, whichever is less: 12/90 lacks 18 and
    // becomes 30/72, while 10/5 gets just 5 and becomes 15/0. A negative reserve counts as none
    // and comes back as 0.
    for (auto c : {Case{{10, 5}, 30, {15, 0}}, Case{{0, 20}, 30, {20, 0}}, Case{{0, 50}, 30, {30, 20}},
                   Case{{0, 30}, 30, {30, 0}}, Case{{12, 90}, 30, {30, 72}}, Case{{29, 1}, 30, {30, 0}},
                   Case{{0, -3}, 30, {0, 0}}, Case{{5, -3}, 30, {5, 0}}}) {
        Ammo a = AfterReload(c.before, c.capacity);
        EXPECT_EQ(a.clip, c.after.clip) << c.before.clip << "/" << c.before.reserve;
        EXPECT_EQ(a.reserve, c.after.reserve) << c.before.clip << "/" << c.before.reserve;
    }
}

TEST(AmmoRuleTest, RefillAddsAClipUpToTheCapacity) {
    EXPECT_EQ(AfterRefill(80, 90, 30), 90);
    // A full reserve gives nullopt rather than the same number, so a caller can tell that nothing
    // was added.
    EXPECT_EQ(AfterRefill(90, 90, 30), std::nullopt);
    EXPECT_EQ(AfterRefill(0, 90, 30), 30);
    EXPECT_EQ(AfterRefill(INT_MAX - 5, INT_MAX, 30), INT_MAX) << "no overflow near the top";
    int reserve = 0;
    // The reserve runs 30, 60, 90, 120; the fifth call finds it full, and value_or keeps the 120.
    for (int i = 0; i < 5; ++i) reserve = AfterRefill(reserve, 120, 30).value_or(reserve);
    EXPECT_EQ(reserve, 120) << "five refills after a reset fill the reserve";
}

}  // namespace
}  // namespace fv
