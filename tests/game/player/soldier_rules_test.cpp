/*
 * Checks the rules a game applies to what other players send: which damage messages are well
 * formed, what a hit does to health and armor, whose word counts and which positions are
 * plausible. The last test covers the buffer that turns received states into smooth movement. The
 * rules are called directly with extreme numbers, so no network or scene is needed.
 */
#include "game/player/network/soldier_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace fv {
namespace {

TEST(SoldierRulesTest, OnlyWellFormedDamageMessagesPass) {
    struct Case {
        std::vector<int> slots;
        bool passes;
    };
    // A message has exactly four slots, and in these cases the last one passes as 1 or 2 but not
    // as 0, 3 or -2. The damage limit is inclusive: kMaxMessageDamage passes, while both ends of
    // the int range are refused.
    const Case cases[] = {
        {{100, 1, 1, 1}, true},
        {{100, 0, 2, 2}, true},
        {{-130, -35, -1, 1}, true},
        {{9999, 1, -1, 1}, true},
        {{100, 1, 1}, false},
        {{}, false},
        {{100, 1, 1, 1, 5}, false},
        {{100, 1, 1, 3}, false},
        {{100, 1, 1, 0}, false},
        {{100, 1, 1, -2}, false},
        {{INT_MAX, 0, 1, 2}, false},
        {{INT_MIN, 1, 1, 1}, false},
        {{kMaxMessageDamage, 0, 1, 2}, true},
    };
    for (auto& c : cases) EXPECT_EQ(CheckDamageMessage(c.slots).has_value(), c.passes) << c.slots.size();
}

TEST(SoldierRulesTest, TheMasterKeepsArmorAtZeroOrAboveAndNeverOverflows) {
    int computed = 0;
    // Armor takes half of this hit: 100 damage costs 50 armor and 50 health.
    Vitals v = MasterHit({1000, 150}, {100, 1, 1, 1}, &computed);
    EXPECT_EQ(computed, 100);
    EXPECT_EQ(v.health, 950);
    EXPECT_EQ(v.armor, 100);
    v = MasterHit({1000, 150}, {-130, -35, -1, 1}, &computed);
    EXPECT_EQ(computed, 130) << "a fall's fixed amount";
    EXPECT_LE(MasterHit({1000, 150}, {9999, 1, -1, 1}).health, 0);
    // Part 0 multiplies the damage by six, and the health already stands at the lowest int.
    // Subtracting further would wrap to a large positive number and revive the soldier, so the
    // result must stay negative.
    Vitals worst = MasterHit({INT_MIN, -50}, {kMaxMessageDamage, 0, 1, 2}, &computed);
    EXPECT_EQ(computed, 6 * kMaxMessageDamage);
    EXPECT_LT(worst.health, 0);
    EXPECT_EQ(worst.armor, 0);
    EXPECT_EQ(MasterHit({1000, 0}, {30, 30, 1, 1}).health, 980) << "a trap's damage stands in the body-part slot";
}

TEST(SoldierRulesTest, OnlyTheShooterVouchesForItsHit) {
    EXPECT_TRUE(BelieveDamageFrom(3, 3));
    EXPECT_FALSE(BelieveDamageFrom(3, 4));
}

TEST(SoldierRulesTest, AbsurdStatesAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(SaneState({10, 2, -30}, {0, 0, 0}));
    EXPECT_FALSE(SaneState({nan, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(SaneState({0, 0, 0}, {0, inf, 0}));
    // This position is finite, so a test for NaN and infinity alone would let it through; distance
    // has a limit too.
    EXPECT_FALSE(SaneState({1e9f, 0, 0}, {0, 0, 0}));
}

TEST(SoldierRulesTest, TheBufferPlaysBackBetweenTheStatesItHeard) {
    StateBuffer b;
    EXPECT_FALSE(b.At(5).has_value()) << "nothing heard: the copy stays where it was made";
    EXPECT_TRUE(b.Add(1.0, {0, 0, 0}));
    EXPECT_TRUE(b.Add(1.1, {1, 0, 0}));
    EXPECT_TRUE(b.Add(1.2, {2, 0, 0}));
    // 1.15 lies halfway between the states at 1.1 (x = 1) and 1.2 (x = 2), so x is 1.5.
    EXPECT_NEAR(b.At(1.15)->x, 1.5f, 1e-4f);
    EXPECT_NEAR(b.At(1.05)->x, 0.5f, 1e-4f);
    EXPECT_EQ(b.At(3.0)->x, 2) << "all older than the play-back time: the newest, no guessing ahead";
    EXPECT_EQ(b.At(0.5)->x, 0) << "before everything: the oldest";
    EXPECT_FALSE(b.Add(1.15, {9, 0, 0})) << "out of order is reported";
    StateBuffer close;
    close.Add(2.0, {4, 0, 0});
    close.Add(2.00005, {8, 0, 0});
    // With almost no time between two states there is no useful span to divide by, so no blending
    // takes place.
    EXPECT_EQ(close.At(2.00001)->x, 4) << "two states closer than 0.0001 s: the older one";
    // Fifty more states overfill the buffer. The count stops at kSize and index 0 is the newest
    // state, the one with z = 49.
    for (int i = 0; i < 50; ++i) close.Add(3.0 + i, {0, 0, static_cast<float>(i)});
    EXPECT_EQ(close.count(), StateBuffer::kSize);
    EXPECT_EQ(close[0].pos.z, 49);
}

}  // namespace
}  // namespace fv
