/*
 * Tests three rules behind the menu's offers: when a free upgrade is offered, what its popup says,
 * and when the player is asked for a rating. All are called as functions on plain values, without
 * a scene or a save store, and the cases sit on both sides of each limit.
 */
#include "game/lobby/offer_rules.h"

#include <gtest/gtest.h>

namespace fv::lobby {
namespace {

// The first two numbers must match and the third is the weapon's level, so 14 still qualifies and
// 15 does not. Each refused row changes one thing from a row that is offered.
TEST(OfferRulesTest, TheFreeUpgradeIsOfferedForABoughtPrimaryBelowLevelFifteenWithAVideoReadyOnceAVisit) {
    struct Case {
        FreeUpgradeState state;
        bool offered;
    } cases[] = {
        {{3, 3, 0, true, true}, true},   {{3, 3, 14, true, true}, true},  // the upgrade makes level 15
        {{3, 3, 15, true, true}, false}, {{2, 3, 0, true, true}, false},  // the equipped primary is a rented one
        {{3, 3, 0, false, true}, false},                                  // no video ready
        {{3, 3, 0, true, false}, false},                                  // taken in this visit already
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfferFreeUpgrade(c.state), c.offered) << c.state.equipedGun << " " << c.state.level;
}

TEST(OfferRulesTest, ThePopupShowsTheDamageNowAndAfterAndKeepsItsTextAtTheTopLevel) {
    WeaponStats w;
    w.damage = 40;
    // Each level adds its own entry to the base damage: level 3 gives 40 + 3 * 1.5 = 44.5.
    w.upgradeDamage.assign(kMaxWeaponLevel, 1.5f);
    UpgradePreview first = PreviewUpgrade(w, 0);
    EXPECT_EQ(first.level, "0");
    EXPECT_EQ(first.nextLevel, "1");
    EXPECT_EQ(first.damage, "40");
    EXPECT_EQ(first.nextDamage, "41.5");
    EXPECT_EQ(PreviewUpgrade(w, 3).damage, "44.5");
    UpgradePreview top = PreviewUpgrade(w, kMaxWeaponLevel);
    // 40 + 50 * 1.5, the sum over the full table.
    EXPECT_EQ(top.damage, "115");
    EXPECT_FALSE(top.nextDamage);
    // A table shorter than the level does not read past its end.
    w.upgradeDamage.resize(2);
    // Only the two entries present are added, 40 + 2 * 1.5 = 43, and with none for the next level
    // there is no next damage.
    EXPECT_EQ(PreviewUpgrade(w, 5).damage, "43");
    EXPECT_FALSE(PreviewUpgrade(w, 5).nextDamage);
}

// The popup comes when the count leaves 4 after division by 5, so at 4, 9 and 14, while the button
// needs only a count of 4 or more.
TEST(OfferRulesTest, TheRatePromptComesAtEveryFifthMatchFromTheFourthAndTheButtonStaysFromThenOn) {
    struct Case {
        int matches;
        bool popup, button;
    } cases[] = {{0, false, false}, {3, false, false}, {4, true, true}, {5, false, true},
                 {9, true, true},   {13, false, true}, {14, true, true}};
    for (const Case& c : cases) {
        RatePrompt p = RatePromptFor(false, c.matches);
        EXPECT_EQ(p.popup, c.popup) << c.matches;
        EXPECT_EQ(p.button, c.button) << c.matches;
    }
    // Four matches would bring up both, so the rating already given is what hides them.
    RatePrompt rated = RatePromptFor(true, 4);
    EXPECT_FALSE(rated.popup || rated.button);
}

}  // namespace
}  // namespace fv::lobby
