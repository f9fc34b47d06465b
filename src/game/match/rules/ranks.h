#pragma once
// Ranked stars. Ranks run 0 to 25 in six tiers; the tier sets how many stars fill a rank. A win
// adds a star, and a win on a full rank promotes with one star; at the top rank a full rank stays
// full. A loss takes a star, and a loss with none demotes to the rank below with its stars full
// (rank 0 has none to give).
namespace fv::match {

inline constexpr int kTopRank = 25;

struct RankTier {
    int tier;   // the icon and "RankLevel", 0..5
    int stars;  // stars that fill a rank of this tier
};

/// The tier of a rank; ranks outside 0..25 count as the nearest end.
RankTier TierOf(int rank);

struct Rank {
    int type = 0;   // "RankType"
    int stars = 0;  // "RankStar"
};

/// A saved rank made sound: the rank within 0..25 and the stars within what it holds.
Rank Checked(Rank saved);

Rank AfterWin(Rank before);
Rank AfterLoss(Rank before);

}  // namespace fv::match
