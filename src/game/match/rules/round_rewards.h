#pragma once
// The reward table of a round and the result it books. Each row shows one figure per count and
// pays another: the shown and paid factors are the designer's two sets and both stand.
#include <array>
#include <string>

namespace fv::match {

/// What the local player did in the round, as the reward counters hold it.
struct RoundCounts {
    int kills = 0, doubles = 0, triples = 0, quads = 0, pentas = 0, headshots = 0;
};

/// The local player's result: 0 none (nothing booked), 1 won, 2 lost, 3 draw.
enum VictoryState { kNoResult = 0, kWon = 1, kLost = 2, kDraw = 3 };

struct RewardRow {
    int count = 0;
    int shown = 0;  // the figure in the row's reward label
    int paid = 0;   // what the row adds to the total
};

struct RewardTable {
    static constexpr int kRows = 6;  // kills, double, triple, quad, penta, head shots
    std::array<RewardRow, kRows> rows;
    std::string victory;  // "100", "-", or empty: leave the label as it is
    std::string random;   // the random-map quarter, or "-"
    std::string manualFire;
    int total = 0;
};

inline constexpr int kVictoryReward = 100;

/// Rows first, then the victory, then a quarter for a random map, then manual fire doubles all.
RewardTable BuildRewardTable(const RoundCounts& counts, int victoryState, bool randomMode, bool autoFire);

/// The result of a team round for a player of `ourTeam`, from the room's game status (1 team A
/// won, 2 team B won, 3 draw). A player who did not play the round gets no result.
int VictoryStateOf(int gameStatus, int ourTeam, bool playedRound);

/// The saved counter a result raises ("Win_Stat" ...), or null for no result.
const char* ResultStatKey(int victoryState);

}  // namespace fv::match
