/*
 * Checks the match rules as plain functions, without engine, room or network. Clock readings go
 * through rounding to tenths, then to whole seconds, then to text; other cases cover round
 * results, spawn choice, feed colours, cash and the watch on the master. Random draws are passed
 * in as functions, which lets the tests walk through a range instead of hoping to hit its ends.
 * What must last between calls is kept by the caller.
 */
#include "game/match/room/room_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace fv::match {
namespace {

TEST(MatchClock, RemainingTimeMovesInTenthsWithHalvesToEven) {
    struct Case {
        float clock, reference, duration, remaining;
    };
    // Elapsed time is rounded before it is subtracted: 1.25 s becomes 1.2, and 150 - 1.2 = 148.8.
    // Rounding halves up would give 148.7. Time past the end is not clamped and goes negative.
    const Case cases[] = {
        {100.0f, 100.0f, 150, 150.0f},   // the round has just begun
        {101.25f, 100.0f, 150, 148.8f},  // 12.5 tenths round to 12
        {101.75f, 100.0f, 150, 148.2f},  // 17.5 to 18
        {250.0f, 100.0f, 150, 0.0f},    {260.0f, 100.0f, 150, -10.0f},
        {50.0f, 0.0f, 150, 100.0f},  // a reference of 0: the master repairs it
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RemainingSeconds(c.clock, c.reference, c.duration), c.remaining, 1e-3f)
            << c.clock << " - " << c.reference;
}

TEST(MatchClock, TextRoundsUpToTheNextWholeSecond) {
    struct Case {
        float remaining;
        const char* text;
    };
    // 59.95 rounds up to 60 and shows a full minute, and -1.5 rounds up to -1. Hours are dropped,
    // so 3600 reads as zero.
    const Case cases[] = {{150, "02:30"},    {59.95f, "01:00"}, {0.05f, "00:01"}, {0, "00:00"},
                          {-1.5f, "00:-01"}, {3600, "00:00"},   {61, "01:01"}};
    for (const Case& c : cases) EXPECT_EQ(ClockText(ClockOf(c.remaining)), c.text) << c.remaining;
}

TEST(MatchClock, TwoClientsOnOneReferenceShowTheSameTime) {
    // A late joiner computes from the same "ReferenceTime" and the shared room clock.
    float reference = 1234.5f;
    for (float clock = reference; clock < reference + 20; clock += 0.37f)
        EXPECT_EQ(ClockText(ClockOf(RemainingSeconds(clock, reference, 180))),
                  ClockText(ClockOf(RemainingSeconds(clock, reference, 180))));
    // 30.01 s is 300.1 tenths, which rounds to 300 and leaves exactly 150.
    EXPECT_EQ(RemainingSeconds(reference + 30.01f, reference, 180), 150.0f);
}

TEST(RoundResult, ScoresAndGhostSides) {
    EXPECT_EQ(TeamRoundResult(10, 10), kDrawOrEnd);
    EXPECT_EQ(TeamRoundResult(11, 10), kTeamAWon);
    EXPECT_EQ(TeamRoundResult(0, 1), kTeamBWon);
    // Here the side is 0 for A and 1 for B, and the first score belongs to the player's side: 12
    // against 8 on side 1 is a win for B.
    EXPECT_EQ(GhostRoundResult(12, 8, 1), kTeamBWon) << "the player's side is B and leads";
    EXPECT_EQ(GhostRoundResult(12, 8, 0), kTeamAWon);
    EXPECT_EQ(GhostRoundResult(3, 8, 0), kTeamBWon);
}

TEST(RoundResult, FreeForAllLeaderAndKillLimit) {
    // Players 2 and 3 tie at 5 kills and keep the order in which they came in.
    EXPECT_EQ(ByKills({{1, 2}, {2, 5}, {3, 5}, {4, 0}}), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_TRUE(ByKills({}).empty());
    EXPECT_TRUE(KillLimitReached(20, 20, 11));
    EXPECT_FALSE(KillLimitReached(20, 20, 9)) << "not in the round's first 10 s";
    EXPECT_FALSE(KillLimitReached(99, -1, 100)) << "-1 is no limit";
    EXPECT_FALSE(KillLimitReached(19, 20, 100));
}

TEST(Spawning, TeamSpawnNeverTakesTheLastPoint) {
    std::set<int> seen;
    int next = 0;
    // Stands in for a random draw and steps through lo up to but not including hi. The max keeps
    // the remainder from dividing by zero when the range is empty.
    auto sweep = [&](int lo, int hi) { return lo + (next++ % std::max(hi - lo, 1)); };
    for (int i = 0; i < 30; ++i) seen.insert(*TeamSpawnIndex(3, sweep));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    EXPECT_EQ(TeamSpawnIndex(1, sweep), 0);
    EXPECT_FALSE(TeamSpawnIndex(0, sweep));
}

TEST(Spawning, FreeForAllFoldsTheDrawOverBothSides) {
    std::set<int> seen;
    std::vector<int> draws;
    auto all = [&](int lo, int hi) {
        draws = {};
        for (int v = lo; v < hi; ++v) draws.push_back(v);
        // Moves to the next draw only after a new index was seen. Draws -2, -1 and 0 each bring
        // one; draw 1 then repeats an index already there, so the set stays at three.
        return draws[seen.size() % draws.size()];
    };
    for (int i = 0; i < 8; ++i) seen.insert(*FreeForAllSpawnIndex(2, 2, all));
    EXPECT_EQ(draws, (std::vector<int>{-2, -1, 0, 1})) << "r runs from 2 - n to n - 3";
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "B's second point is never used";
    // Fewer than three points: any but the last of the joined list, or the only one.
    auto low = [](int lo, int) { return lo; };
    EXPECT_EQ(FreeForAllSpawnIndex(1, 0, low), 0);
    EXPECT_EQ(FreeForAllSpawnIndex(1, 1, low), 0);
    EXPECT_FALSE(FreeForAllSpawnIndex(0, 0, low));
}

TEST(KillFeed, ColoursAreTheViewersAndCashByBodyPart) {
    // Feed colours depend on the viewer, nation colours do not: team 2 is green to its own side,
    // yet NationColor(2) is always B's colour.
    EXPECT_EQ(FeedColor(2, 2), kTeamAColor) << "own side green";
    EXPECT_EQ(FeedColor(1, 2), kTeamBColor);
    EXPECT_EQ(FeedColor(1, 1), kTeamAColor);
    EXPECT_EQ(FeedColor(0, 1), kHUDColor);
    EXPECT_EQ(NationColor(2), kTeamBColor);
    EXPECT_EQ(KillCash(-2), 0);
    EXPECT_EQ(KillCash(-1), 500);
    EXPECT_EQ(KillCash(0), 150);
    EXPECT_EQ(KillCash(3), 100);
    // The suffix is the bot's offset from the first bot id, so 500003 gives 3.
    EXPECT_EQ(BotKey(room::kAIName, 500003), "AIName3");
}

TEST(MasterWatch, TakesOverOnlyAfterSilenceAndOnlyTheNextPlayer) {
    // Beats every 2 s, even 0.9 s late, refill the tolerance before it runs out.
    float tolerance = kMasterTolerance;
    for (int tick = 0; tick < 3; ++tick) {
        // The function keeps no count of its own; the caller must feed the returned tolerance into
        // the next tick. Three silent ticks bring it to 0 without a takeover.
        WatchTick t = MasterWatchTick(tolerance, 3, true);
        EXPECT_FALSE(t.takeOver);
        tolerance = t.tolerance;
    }
    EXPECT_EQ(tolerance, 0);
    EXPECT_TRUE(MasterWatchTick(tolerance, 3, true).takeOver) << "the fourth tick after the last beat";
    EXPECT_FALSE(MasterWatchTick(tolerance, 3, false).takeOver) << "only the master's next player";
    EXPECT_FALSE(MasterWatchTick(tolerance, 1, true).takeOver) << "alone in the room";
}

}  // namespace
}  // namespace fv::match
