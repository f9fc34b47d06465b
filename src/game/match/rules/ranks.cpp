/*
 * Maps ranks to tiers and moves a rank by one star per result, passing the saved rank through
 * Checked before the arithmetic.
 */
#include "game/match/rules/ranks.h"

#include <algorithm>

namespace fv::match {

RankTier TierOf(int rank) {
    rank = std::clamp(rank, 0, kTopRank);
    if (rank <= 2) return {0, 3};
    if (rank <= 6) return {1, 4};
    if (rank <= 10) return {2, 4};
    if (rank <= 15) return {3, 5};
    if (rank <= 20) return {4, 5};
    return {5, 5};
}

Rank Checked(Rank saved) {
    int type = std::clamp(saved.type, 0, kTopRank);
    // The star limit comes from the clamped type: {40, 9} becomes {25, 5}.
    return {type, std::clamp(saved.stars, 0, TierOf(type).stars)};
}

Rank AfterWin(Rank before) {
    Rank r = Checked(before);
    int full = TierOf(r.type).stars;
    if (r.stars < full) return {r.type, r.stars + 1};
    if (r.type == kTopRank) return r;
    return {r.type + 1, 1};
}

Rank AfterLoss(Rank before) {
    Rank r = Checked(before);
    if (r.stars > 0) return {r.type, r.stars - 1};
    if (r.type == 0) return r;
    int below = r.type - 1;
    // Rank 3 without stars drops to rank 2 with 3, but rank 1 drops to rank 0 with none.
    return {below, below == 0 ? 0 : TierOf(below).stars};
}

}  // namespace fv::match
