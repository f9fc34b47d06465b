/*
 * Checks the quest and rank rules as plain functions, without an engine or a save store. Most
 * tests run a table of cases through one rule, with the values on both sides of each limit. The
 * random draw is passed into DealType, so a test can script it and see exactly how many draws were
 * taken.
 */
#include "game/economy/quests/quest_rules.h"
#include "game/economy/ranks/rank_rules.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>

namespace fv {
namespace {

using namespace quests;

TEST(QuestRules, DescriptionsAndTitlesKeepTheirExactText) {
    struct Case {
        int type;
        int goal;
        const char* text;
        const char* title;
    };
    for (const Case& c :
         {Case{kKill, 10, "KILL 10 ENEMIES !", "KILL"}, Case{kDoubleKill, 3, "3 Double Kills !", "DOUBLE KILL"},
          Case{kTripleKill, 2, " 2 Triple Kills !", "TRIPLE KILL"}, Case{kWin, 5, " 5 WINS !", "WIN"},
          Case{kHeadshot, 7, " 7 Headshot !", "HEADSHOT"},
          Case{kDamage, 500, "Deal 500 damage with any weapon !", "DEAL DAMAGE"}}) {
        EXPECT_EQ(Description(c.type, c.goal), c.text);
        EXPECT_STREQ(Title(c.type), c.title);
    }
    // Types run from 0 to 5. Asking for the text of type 6 throws, while TypeOf answers with an
    // empty result for a number outside that range.
    EXPECT_THROW(Description(6, 1), std::out_of_range);
    EXPECT_FALSE(TypeOf(-1));
    EXPECT_FALSE(TypeOf(6));
}

TEST(QuestRules, RewardTruncatesAndSaturates) {
    struct Case {
        float perUnit;
        int goal;
        int gold;
    };
    for (const Case& c :
         {Case{1.5f, 10, 15}, Case{0.25f, 5, 1}, Case{0.01f, 500, 5}, Case{-3, 10, 0},
          Case{std::numeric_limits<float>::quiet_NaN(), 10, 0}, Case{1e9f, 1000, std::numeric_limits<int>::max()}})
        EXPECT_EQ(Reward(c.perUnit, c.goal), c.gold) << c.perUnit << " x " << c.goal;
}

TEST(QuestRules, CompleteOnTheBoardButAnnouncedOnlyOnTheExactGoal) {
    struct Case {
        int count, goal;
        bool announced, complete, announce;
    };
    for (const Case& c :
         {Case{9, 10, false, false, false}, Case{10, 10, false, true, true}, Case{10, 10, true, true, false},
          Case{510, 500, false, true, false}, Case{0, 0, false, false, false}}) {
        EXPECT_EQ(Complete(c.count, c.goal), c.complete) << c.count << "/" << c.goal;
        EXPECT_EQ(Announce(c.count, c.goal, c.announced), c.announce) << c.count << "/" << c.goal;
    }
}

TEST(QuestRules, ADealtTypeDiffersFromBothOtherSlots) {
    // The draws come from a script; the deal keeps drawing past the other slots' types.
    std::deque<int> draws{0, 3, 3, 1};
    auto next = [&](int n) {
        EXPECT_EQ(n, kTypes);
        int d = draws.front();
        draws.pop_front();
        return d;
    };
    // 0 and 3 belong to the other slots, so the first three draws are refused and the fourth, 1,
    // is dealt. The empty queue shows that no further draw was made.
    EXPECT_EQ(DealType(kTypes, 0, 3, next), 1);
    EXPECT_TRUE(draws.empty());
    // Two types, both taken: nothing to deal, and no endless draw.
    EXPECT_FALSE(DealType(2, 0, 1, [](int) { return 0; }));
}

TEST(QuestRules, TheShippedTablesLoadAndAFaultyOneIsRefusedWithItsPlace) {
    const QuestTables& tables = Tables();
    for (const QuestTable& t : tables) {
        for (int goal : t.goals) EXPECT_GT(goal, 0);
        EXPECT_GT(t.odul, 0);
    }
    // The last argument is an index into the goals of the type, so 1 picks the second goal.
    Slot dealt = Dealt(tables, kKill, 1);
    EXPECT_TRUE(dealt.active);
    EXPECT_EQ(dealt.goal, tables[kKill].goals[1]);
    try {
        ParseTables(R"({"quests": [{"type": "kill", "goals": [1, 2], "odul": 1}]})", "quests.json");
        FAIL();
    } catch (const std::exception& e) {
        // The message must name the source it was given, so that a bad table can be found.
        EXPECT_NE(std::string(e.what()).find("quests.json"), std::string::npos) << e.what();
    }
}

TEST(RankRules, BandsFollowTheRank) {
    struct Case {
        int rank, band;
    };
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{6, 1}, Case{7, 2}, Case{10, 2},
                          Case{11, 3}, Case{15, 3}, Case{16, 4}, Case{20, 4}, Case{21, 5}, Case{25, 5}})
        EXPECT_EQ(ranks::BandOf(c.rank, 4), c.band) << c.rank;
    // The second argument is the band held before. It matters only for a rank past the last band;
    // the cases above pass 4 and still follow their rank.
    EXPECT_EQ(ranks::BandOf(26, 4), 4) << "a rank above 25 keeps the band it had";
    // Rank 12 falls in band 3 (ranks 11 to 15), which pays 4 a tick.
    EXPECT_EQ(ranks::CashPerTick(ranks::BandOf(12, 0)), 4);
    EXPECT_EQ(ranks::NameKey(99), "rank.25");
    EXPECT_EQ(ranks::XpNeeded(1, ranks::kOriginXp, 60), 100);
}

}  // namespace
}  // namespace fv
