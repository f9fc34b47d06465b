/*
 * Checks what a hit costs and how that cost is split between armor and health.
 */
#include "game/player/damage_rule.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

TEST(DamageRuleTest, CostByBodyPartAndMultiplier) {
    struct Case {
        int damage, part, multiplier, cost;
    };
    // Part 0 triples the damage and part 1 leaves it whole. Part 2 costs two thirds, dividing
    // first: 50 gives 16 * 2 = 32, not 33.
    for (auto c : {Case{100, 1, 1, 100}, Case{100, 0, 1, 300}, Case{100, 2, 1, 66}, Case{100, 1, 2, 200},
                   Case{100, 0, 2, 600}, Case{100, 2, 2, 132}, Case{-130, -35, 1, 130}, Case{50, 50, 1, 32},
                   Case{30, 30, 1, 20}, Case{1, 1, 1, 1}, Case{0, 0, 1, 0}}) {
        EXPECT_EQ(GetDMG(c.damage, c.part, c.multiplier), c.cost) << c.damage << " on " << c.part;
    }
}

TEST(DamageRuleTest, ArmorSoaksHalfWhileItLasts) {
    Vitals v{1000, 150};
    v = AfterHit(v, GetDMG(100, 1, 1));
    EXPECT_EQ(v.health, 950);
    EXPECT_EQ(v.armor, 100);
    int past = 0;
    // Half of 300 is 150, but just 100 armor is left, so 200 gets past it: 950 - 200 = 750.
    v = AfterHit(v, GetDMG(100, 0, 1), &past);
    EXPECT_EQ(v.health, 750);
    EXPECT_EQ(v.armor, 0);
    EXPECT_EQ(past, 200);
    v = AfterHit(v, GetDMG(100, 1, 1));
    EXPECT_EQ(v.health, 650);

    // An odd point is lost in the halving: 101 takes 50 from each.
    Vitals odd = AfterHit({1000, 150}, 101);
    EXPECT_EQ(odd.health, 950);
    EXPECT_EQ(odd.armor, 100);
    // Even if all 150 armor were spent, 9849 of the hit would remain.
    EXPECT_LE(AfterHit({1000, 150}, GetDMG(9999, 1, 1)).health, 0) << "the kill zone kills through armor";
}

}  // namespace
}  // namespace fv
