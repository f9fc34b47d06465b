/*
 * Turns a round's counters and outcome into the figures and texts of the reward table, and maps
 * the room's status to a result and its saved counter. VictoryStateOf yields the state that the
 * other two functions take.
 */
#include "game/match/rules/round_rewards.h"

#include "game/match/rules/save_keys.h"

namespace fv::match {

namespace {

struct Factors {
    int shown, paid;
};
// Rows stand in the order of the counts in BuildRewardTable, as one index reads both.
constexpr std::array<Factors, RewardTable::kRows> kFactors{{{4, 3}, {5, 4}, {15, 10}, {20, 15}, {25, 20}, {5, 5}}};

}  // namespace

RewardTable BuildRewardTable(const RoundCounts& counts, int victoryState, bool randomMode, bool autoFire) {
    RewardTable table;
    const std::array<int, RewardTable::kRows> c{counts.kills, counts.doubles, counts.triples,
                                                counts.quads, counts.pentas,  counts.headshots};
    int total = 0;
    // With kNoResult neither branch runs: the text stays empty and nothing is added.
    if (victoryState == kWon) {
        table.victory = std::to_string(kVictoryReward);
        total += kVictoryReward;
    } else if (victoryState == kLost || victoryState == kDraw) {
        table.victory = "-";
    }
    for (int i = 0; i < RewardTable::kRows; ++i) {
        table.rows[i] = {c[i], c[i] * kFactors[i].shown, c[i] * kFactors[i].paid};
        total += table.rows[i].paid;
    }
    if (randomMode) {
        // Integer division drops the remainder: a win with 3 kills makes 100 + 9 = 109, a quarter
        // of 27 and a new total of 136.
        int quarter = total / 4;
        table.random = std::to_string(quarter);
        total += quarter;
    } else {
        table.random = "-";
    }
    if (!autoFire) {
        // Written before the doubling, because the label shows the amount added: 136 is shown and
        // the total becomes 272.
        table.manualFire = std::to_string(total);
        total += total;
    } else {
        table.manualFire = "-";
    }
    table.total = total;
    return table;
}

int VictoryStateOf(int gameStatus, int ourTeam, bool playedRound) {
    if (!playedRound) return kNoResult;
    switch (gameStatus) {
        case 1: return ourTeam == 1 ? kWon : kLost;
        case 2: return ourTeam == 2 ? kWon : kLost;
        case 3: return kDraw;
        default: return kNoResult;
    }
}

const char* ResultStatKey(int victoryState) {
    switch (victoryState) {
        case kWon: return keys::kWinStat;
        case kLost: return keys::kLoseStat;
        case kDraw: return keys::kDrawStat;
        default: return nullptr;
    }
}

}  // namespace fv::match
