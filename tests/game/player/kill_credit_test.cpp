/*
 * Checks the bookkeeping of a death with plain values and no engine or room: facts about the death
 * go in, and the counters to publish come out. One table takes CountDeath through kills, falls and
 * killers who have left, with an empty optional kept distinct from a zero. A second test pins what
 * RewardFor pays for a head shot and for a plain kill.
 */
#include "game/player/network/kill_credit.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

TEST(KillCreditTest, CountsDeathsKillsAndTeamScores) {
    struct Case {
        const char* what;
        DeathFacts facts;
        DeathCount want;
    };
    // The actors are fixed at victim 1 and killer 2, so a row for a self-inflicted death has to
    // set the killer back to 1.
    auto kill = [](bool tdm, bool present, int killerTeam, int victimTeam) {
        DeathFacts f;
        f.victim = 1;
        f.killer = 2;
        f.killerPresent = present;
        f.killerTeam = killerTeam;
        f.victimTeam = victimTeam;
        f.teamMatch = tdm;
        return f;
    };
    // Each total is the held value plus one: deaths 4 to 5, kills 6 to 7 and, with the killer on
    // team 2, team B 9 to 10.
    DeathFacts counted = kill(true, true, 2, 1);
    counted.victimDeaths = 4;
    counted.killerKills = 6;
    counted.teamBScore = 9;
    DeathFacts fall = kill(true, false, 0, 2);
    fall.killer = 1;
    DeathFacts fallWithScore = fall;
    fallWithScore.teamBScore = 3;
    DeathFacts fallFfa = fallWithScore;
    fallFfa.teamMatch = false;
    Case cases[] = {
        {"a first kill in a team match", kill(true, true, 1, 2), {1, 1, 1, std::nullopt}},
        {"counters go on from what is held", counted, {5, 7, std::nullopt, 10}},
        {"free-for-all scores no team", kill(false, true, 1, 2), {1, 1, std::nullopt, std::nullopt}},
        {"a killer who left scores for the victim's opponents", kill(true, false, 0, 1), {1, {}, std::nullopt, 1}},
        {"even in free-for-all", kill(false, false, 0, 2), {1, {}, 1, std::nullopt}},
        {"a fall never takes a team below 0", fall, {1, {}, std::nullopt, 0}},
        {"a fall costs the own team a point", fallWithScore, {1, {}, std::nullopt, 2}},
        {"outside a team match a fall costs nothing", fallFfa, {1, {}, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        DeathCount got = CountDeath(c.facts);
        EXPECT_EQ(got.victimDeaths, c.want.victimDeaths) << c.what;
        EXPECT_EQ(got.killerKills, c.want.killerKills) << c.what;
        EXPECT_EQ(got.teamAScore, c.want.teamAScore) << c.what;
        EXPECT_EQ(got.teamBScore, c.want.teamBScore) << c.what;
    }
}

TEST(KillCreditTest, AHeadShotPaysMore) {
    KillReward head = RewardFor(true), plain = RewardFor(false);
    EXPECT_EQ(head.experience, 5);
    EXPECT_EQ(head.cash, 15);
    EXPECT_EQ(head.comboText, "HEADSHOT !");
    EXPECT_EQ(plain.experience, 3);
    EXPECT_EQ(plain.cash, 10);
    EXPECT_TRUE(plain.comboText.empty());
}

}  // namespace
}  // namespace fv
