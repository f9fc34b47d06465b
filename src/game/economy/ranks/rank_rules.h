#pragma once
// Ranks and levels: the rules and saved keys shared by the menu's rank panel, the rank counter that
// accrues rank cash while the game runs, the level bar, and the match code that raises the rank and
// the level. Plain functions; the components around them read and write the store.
#include <string>

namespace fv::ranks {

inline constexpr int kHighestRank = 25;
inline constexpr int kBands = 6;
inline constexpr int kCollectAt = 50;       // rank cash can be collected from this sum
inline constexpr int kStartingPrize = 100;  // a new player starts with this much rank cash
inline constexpr float kTickSeconds = 2.0f;
inline constexpr int kTicksPerWrite = 30;

namespace keys {
inline constexpr const char* kRankType = "RankType";    // the rank, 0 to 25, kept by the match code
inline constexpr const char* kRankLevel = "RankLevel";  // the rank's band 0 to 5: its icon
inline constexpr const char* kRankPrize = "RankPrize";  // rank cash not yet collected
inline constexpr const char* kPlayerXP = "PlayerXP";    // float: experience within the level
inline constexpr const char* kPlayerLVL = "PlayerLVL";  // the player's level, 1 when missing
}  // namespace keys

/// The band of a rank: below 3 is 0, 3-6 is 1, 7-10 is 2, 11-15 is 3, 16-20 is 4, 21-25 is 5.
/// A rank above 25 keeps `previous`.
int BandOf(int rank, int previous);
/// Rank cash earned per tick: the band plus one (1 to 6).
inline int CashPerTick(int band) {
    return band + 1;
}
/// The rank's name key in the translations ("rank.0" .. "rank.25"); ranks outside clamp.
std::string NameKey(int rank);
/// The band's icon and colour (0xRRGGBB), for the rank panel and the match's scoreboard.
struct BandLook {
    const char* icon;
    unsigned colour;
};
BandLook LookOf(int band);

/// Experience needed to leave `level`: originXp + level * xpPerLevel.
inline int XpNeeded(int level, int originXp, int xpPerLevel) {
    return originXp + level * xpPerLevel;
}
inline constexpr int kOriginXp = 40;
inline constexpr int kXpPerLevel = 60;

}  // namespace fv::ranks
