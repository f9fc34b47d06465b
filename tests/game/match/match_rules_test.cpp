// The match's rules as tables of cases: the round's reward table and its result, experience and
// levels, ranked stars, the owner's health and armor raises, and the rental offers.
#include "game/match/rules/experience.h"
#include "game/match/rules/hud_rules.h"
#include "game/match/rules/ranks.h"
#include "game/match/rules/rental_offers.h"
#include "game/match/rules/round_rewards.h"
#include "game/match/rules/vitals_rules.h"
#include "game/player/weapon_table.h"

#include <gtest/gtest.h>

namespace fv::match {
namespace {

// The total is built in a fixed order: the paid rows, then the victory's 100, then a quarter for
// the random map, then manual fire doubling it all. Another order would change the sums.
TEST(RoundRewardsTest, TotalsFollowThePaidFactorsWhileTheLabelsShowTheirOwn) {
    struct Case {
        const char* what;
        // The counts run in the order of the table's rows: kills first, double kills second and
        // head shots last.
        RoundCounts counts;
        int victoryState;
        bool randomMode, autoFire;
        int total;
        const char* victory;
        const char* random;
        const char* manual;
    };
    // In the draw, 3 + 4 = 7 is paid and its quarter is cut from 1.75 to 1, giving 8. With manual
    // fire, 100 + 25 = 125 is doubled to 250. A missing result leaves the victory label empty,
    // while a loss or a draw shows a dash.
    const Case cases[] = {
        {"nothing done", {}, kNoResult, false, true, 0, "", "-", "-"},
        {"three kills pay 9", {3}, kLost, false, true, 9, "-", "-", "-"},
        {"the worked example", {6, 1, 0, 0, 0, 2}, kWon, true, true, 165, "100", "33", "-"},
        {"a quarter of 7 is 1", {1, 1}, kDraw, true, true, 8, "-", "1", "-"},
        {"manual fire doubles after the quarter", {}, kWon, true, false, 250, "100", "25", "125"},
        {"every streak row", {1, 1, 1, 1, 1, 1}, kLost, false, true, 57, "-", "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RewardTable t = BuildRewardTable(c.counts, c.victoryState, c.randomMode, c.autoFire);
        EXPECT_EQ(t.total, c.total);
        EXPECT_EQ(t.victory, c.victory);
        EXPECT_EQ(t.random, c.random);
        EXPECT_EQ(t.manualFire, c.manual);
    }
    RewardTable rows = BuildRewardTable({3, 2, 1, 1, 1, 4}, kNoResult, false, true);
    // Shown and paid factors differ in every row but the last: three kills show 12 and pay 9,
    // while four head shots show and pay 20.
    const int shown[] = {12, 10, 15, 20, 25, 20}, paid[] = {9, 8, 10, 15, 20, 20};
    for (int i = 0; i < RewardTable::kRows; ++i) {
        EXPECT_EQ(rows.rows[i].shown, shown[i]) << "row " << i;
        EXPECT_EQ(rows.rows[i].paid, paid[i]) << "row " << i;
    }
}

// Status 1 or 2 is the winning team, 3 a draw and 0 no result yet. Team 0 loses when team 2 wins,
// and a round not played has no result whatever its status.
TEST(RoundRewardsTest, ResultByStatusTeamAndWhetherTheRoundWasPlayed) {
    struct Case {
        int status, team;
        bool played;
        int state;
        const char* stat;
    };
    for (auto c :
         {Case{1, 1, true, kWon, "Win_Stat"}, Case{1, 2, true, kLost, "Lose_Stat"}, Case{2, 2, true, kWon, "Win_Stat"},
          Case{2, 1, true, kLost, "Lose_Stat"}, Case{2, 0, true, kLost, "Lose_Stat"},
          Case{3, 1, true, kDraw, "Draw_Stat"}, Case{0, 1, true, kNoResult, nullptr},
          Case{1, 1, false, kNoResult, nullptr}, Case{3, 2, false, kNoResult, nullptr}}) {
        int state = VictoryStateOf(c.status, c.team, c.played);
        EXPECT_EQ(state, c.state) << c.status << " for team " << c.team << (c.played ? "" : " not played");
        const char* stat = ResultStatKey(state);
        // ResultStatKey gives null when there is nothing to book. Null becomes an empty string
        // here, since a std::string cannot be built from it, and the keys are compared by text
        // instead of by address.
        EXPECT_EQ(stat ? std::string(stat) : "", c.stat ? std::string(c.stat) : "");
    }
}

// A level is gained when the experience reaches its full need, and what is left over counts
// towards the next one.
TEST(ExperienceTest, LevelsRiseAtTheFullNeedAndCarryTheRest) {
    LevelCurve curve{40, 100};  // level 1 needs 140, level 2 240, level 3 340
    struct Case {
        const char* what;
        Experience before;
        float gained;
        int level;
        float xp;
        int levels;
    };
    // From 130 a gain of 20 makes 150, which passes 140 and leaves 10. A gain of 725 uses up 140,
    // 240 and 340 and leaves 5 at level 4. A saved 300 at level 2 moves up even without a gain,
    // and a broken save is first raised to level 1 with 0.
    const Case cases[] = {
        {"inside the level", {1, 25}, 20, 1, 45, 0},
        {"past the need carries the rest", {1, 130}, 20, 2, 10, 1},
        {"99 percent is not a level", {1, 100}, 38.6f, 1, 138.6f, 0},
        {"exactly the need", {1, 100}, 40, 2, 0, 1},
        {"a large gain takes every level it reaches", {1, 0}, 140 + 240 + 340 + 5, 4, 5, 3},
        {"a saved value past its need", {2, 300}, 0, 3, 60, 1},
        {"a broken save", {0, -50}, 10, 1, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExperienceGain g = GainExperience(c.before, c.gained, curve);
        EXPECT_EQ(g.after.level, c.level);
        EXPECT_FLOAT_EQ(g.after.xp, c.xp);
        EXPECT_EQ(g.levelsGained, c.levels);
        // The bar has a stretch for each level filled and one for the rest, so it is never empty.
        // The assertion stops the test before back() could read an empty list.
        ASSERT_FALSE(g.bar.empty());
        EXPECT_EQ(static_cast<int>(g.bar.size()), c.levels + 1);
        EXPECT_FLOAT_EQ(g.bar.back().to, c.xp);
    }
    // The bar runs each level it fills to its end, then the next from 0.
    ExperienceGain two = GainExperience({1, 130}, 20, curve);
    EXPECT_FLOAT_EQ(two.bar[0].from, 130);
    EXPECT_FLOAT_EQ(two.bar[0].to, 140);
    EXPECT_TRUE(two.bar[0].levelUp);
    EXPECT_FLOAT_EQ(two.bar[1].from, 0);
    EXPECT_FLOAT_EQ(two.bar[1].need, 240);
}

// A win with full stars promotes to one star. A loss without stars demotes to the full stars of
// the rank below, so 7 falls to 6 with 4. Falling from rank 1 to rank 0 is different and leaves no
// stars.
TEST(RanksTest, StarsPromoteDemoteAndHoldAtTheEnds) {
    struct Case {
        Rank before;
        bool win;
        Rank after;
    };
    // Values out of range are brought into it before the result counts: 40 with 9 stars becomes 25
    // with 5 and stays there, -3 with 7 becomes 0 with 3 and is promoted to 1 with 1, and 5 with
    // 99 becomes 4 stars and loses one.
    const Case cases[] = {
        {{0, 0}, false, {0, 0}},  {{0, 3}, true, {1, 1}},    {{0, 2}, true, {0, 3}},   {{3, 0}, false, {2, 3}},
        {{7, 0}, false, {6, 4}},  {{11, 0}, false, {10, 4}}, {{1, 0}, false, {0, 0}},  {{2, 0}, false, {1, 3}},
        {{25, 5}, true, {25, 5}}, {{25, 4}, true, {25, 5}},  {{10, 4}, true, {11, 1}}, {{16, 3}, false, {16, 2}},
        {{40, 9}, true, {25, 5}}, {{-3, 7}, true, {1, 1}},   {{5, 99}, false, {5, 3}},
    };
    for (const Case& c : cases) {
        Rank r = c.win ? AfterWin(c.before) : AfterLoss(c.before);
        EXPECT_EQ(r.type, c.after.type) << c.before.type << "/" << c.before.stars << (c.win ? " win" : " loss");
        EXPECT_EQ(r.stars, c.after.stars) << c.before.type << "/" << c.before.stars << (c.win ? " win" : " loss");
    }
    // The pairs 2 and 3, and 10 and 11, lie on either side of a tier's border, where the number of
    // stars changes as well.
    for (auto [rank, tier, stars] : {std::tuple{0, 0, 3}, {2, 0, 3}, {3, 1, 4}, {10, 2, 4}, {11, 3, 5}, {21, 5, 5}}) {
        EXPECT_EQ(TierOf(rank).tier, tier) << rank;
        EXPECT_EQ(TierOf(rank).stars, stars) << rank;
    }
}

TEST(VitalsRulesTest, KitsRegenerationAndLifeSteal) {
    // A kit at 100 pulses 300, 500, 700, 900 and then tops out; at 900 it ends at once.
    std::vector<int> pulses;
    // The loop ends on the pulse's own last flag, which comes with the pulse that reaches 1000.
    for (int hp = 100;;) {
        KitPulse p = KitPulseOn(hp);
        pulses.push_back(p.health);
        hp = p.health;
        if (p.last) break;
    }
    EXPECT_EQ(pulses, (std::vector<int>{300, 500, 700, 900, 1000}));
    EXPECT_TRUE(KitPulseOn(900).last);

    struct Case {
        std::optional<int> got, want;
        const char* what;
    };
    // An empty result means there is nothing to write, so regeneration neither revives the dead
    // nor touches a full value. Its step of 25 is not cut at the top, so 995 gives 1020 and armor
    // of 130 out of 150 gives 155. Life steal is cut at its cap.
    for (const Case& c : {
             Case{HealthRegenerationStep(0), std::nullopt, "dead"},
             Case{HealthRegenerationStep(1000), std::nullopt, "full"},
             Case{HealthRegenerationStep(995), 1020, "one step past the top"},
             Case{ArmorRegenerationStep(150, 150), std::nullopt, "armor full"},
             Case{ArmorRegenerationStep(130, 150), 155, "armor"},
             Case{LifeStealStep(990, 25, 1000), 1000, "capped"},
             Case{LifeStealStep(1000, 25, 1000), std::nullopt, "at the cap"},
             Case{LifeStealStep(100, 25, 150), 125, "armor steal"},
         }) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
}

// Without a primary weapon the player still has one kit, and the kit skill adds a second.
// SkillKeys is checked by position, so changing the order of its entries breaks this test.
TEST(VitalsRulesTest, SkillsComeFromTheEquippedPrimaryOnly) {
    EXPECT_EQ(SkillsOf(nullptr).HealthKits(), 1);
    WeaponStats w;
    w.skills.extraHeathKitSkill = true;
    w.skills.healthRegenerationSkill = true;
    MatchSkills s = SkillsOf(&w);
    EXPECT_EQ(s.HealthKits(), 2);
    EXPECT_TRUE(s.healGenerationAktif);
    EXPECT_FALSE(s.vampireMode);
    auto keys = SkillKeys(s);
    EXPECT_STREQ(keys[1].key, "healthRegenerationSkill");
    EXPECT_TRUE(keys[1].value);
    EXPECT_STREQ(keys[10].key, "extraHeathKitSkill");
    EXPECT_TRUE(keys[10].value);
}

// The offer's index and the weapon it grants are different numbers, so ownership has to be asked
// about the weapon.
TEST(RentalOffersTest, AnOfferTestsTheWeaponItGrants) {
    // Offer 9 grants primary 13; owning 12 does not hide it, owning 13 does.
    auto always9 = [](int) { return 9; };
    EXPECT_EQ(ChooseRentalOffer(12, always9, [](int p) { return p == 12; }), 9);
    EXPECT_EQ(ChooseRentalOffer(12, always9, [](int p) { return p == 13; }), std::nullopt);
    EXPECT_EQ(RentalOfferAt(0)->primaryIndex, 3);
    EXPECT_EQ(RentalOfferAt(0)->matches, 3);
    EXPECT_EQ(RentalOfferAt(12), nullptr);

    int draws = 0;
    // Draws run through 0 to 11 in turn, so 30 of them try all 12 offers at least twice. The limit
    // is what ends the search when everything is owned.
    auto counting = [&](int n) { return draws++ % n; };
    EXPECT_EQ(ChooseRentalOffer(12, counting, [](int) { return true; }), std::nullopt) << "everything owned";
    EXPECT_EQ(draws, 30);
}

TEST(HudRulesTest, LabelsAndPicks) {
    EXPECT_EQ(AutoNextText(7), "Auto-next in 7 secs.");
    struct Quest {
        int current, goal;
        bool complete;
        const char* label;
    };
    // A goal of 0 counts as complete once there is any progress, but 0 of 0 does not.
    for (auto q : {Quest{9, 10, false, "9/10"}, Quest{10, 10, true, "COMPLETED !"}, Quest{3, 0, true, "COMPLETED !"},
                   Quest{0, 0, false, "0/0"}}) {
        QuestSlotView v = QuestSlot(q.current, q.goal);
        EXPECT_EQ(v.complete, q.complete) << q.current << "/" << q.goal;
        EXPECT_EQ(v.label, q.label);
    }
    struct Combo {
        int combo;
        bool headshot;
        int sprite;
        const char* count;
    };
    // Combo 0 stands for a head shot and has no sprite. From 2 on the sprite is the combo less 2,
    // held at 7, so 9 and 25 share one. The count is written up to 5 and left empty from 6.
    for (auto c : {Combo{0, true, -1, ""}, Combo{1, false, -1, "1"}, Combo{2, false, 0, "2"}, Combo{5, false, 3, "5"},
                   Combo{6, false, 4, ""}, Combo{9, false, 7, ""}, Combo{25, false, 7, ""}}) {
        ComboBanner b;
        ASSERT_TRUE(ComboBannerOf(c.combo, b));
        EXPECT_EQ(b.headshot, c.headshot) << c.combo;
        EXPECT_EQ(b.sprite, c.sprite) << c.combo;
        EXPECT_EQ(b.count, c.count) << c.combo;
    }
    ComboBanner untouched{false, 3, "x"};
    EXPECT_FALSE(ComboBannerOf(-1, untouched));

    EXPECT_NEAR(IndicatorAngle({0, 0, 5}), 0, 1e-3);
    EXPECT_NEAR(IndicatorAngle({5, 0, 0}), 90, 1e-3);
    // Straight behind may come out as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::abs(IndicatorAngle({0, 0, -5})), 180, 1e-3);
    EXPECT_EQ(PrivateRoomTitle("RilP_Friends"), "Friends");
    EXPECT_EQ(PrivateRoomTitle("Ril"), "Ril");
    EXPECT_EQ(PrivateRoomTitle("rounds"), "rounds") << "a custom room's own name is shown whole";
    // The result is three times the slider, so 0.04 gives 0.12, but 0.02 gives 0.3 instead of
    // 0.06.
    EXPECT_FLOAT_EQ(SensitivityFromSlider(0.02f), 0.3f);
    EXPECT_FLOAT_EQ(SensitivityFromSlider(0.04f), 0.12f);
    EXPECT_FLOAT_EQ(SensitivityFromSlider(1), 3);
    struct Count {
        int from, to, step, steps, shows;
    };
    // The difference is split evenly: 165 over 15 steps is 11 a step, so step 14 shows 1154. Steps
    // past the end, or a count of 0 steps, show the target. The last case stays within an int,
    // although its two ends added together would not.
    for (auto k : {Count{1000, 1165, 0, 15, 1000}, Count{1000, 1165, 1, 15, 1011}, Count{1000, 1165, 14, 15, 1154},
                   Count{1000, 1165, 15, 15, 1165}, Count{1000, 1165, 20, 15, 1165}, Count{5, 2, 1, 3, 4},
                   Count{0, 7, 1, 0, 7}, Count{2000000000, 2100000000, 1, 2, 2050000000}})
        EXPECT_EQ(CountUp(k.from, k.to, k.step, k.steps), k.shows) << k.from << "->" << k.to << " " << k.step;
    Color c;
    EXPECT_FALSE(CrosshairColor(7, c));
    ASSERT_TRUE(CrosshairColor(1, c));
    EXPECT_FLOAT_EQ(c.g, 0.92156863f);
}

}  // namespace
}  // namespace fv::match
