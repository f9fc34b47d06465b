/*
 * Pure lookups from rank to band, name key and look, with no state kept.
 */
#include "game/economy/ranks/rank_rules.h"

#include <algorithm>
#include <array>

namespace fv::ranks {

// The tests run upward, so each needs only its upper bound: 12 fails 10, passes 15 and gives 3.
int BandOf(int rank, int previous) {
    if (rank < 3) return 0;
    if (rank <= 6) return 1;
    if (rank <= 10) return 2;
    if (rank <= 15) return 3;
    if (rank <= 20) return 4;
    if (rank <= kHighestRank) return 5;
    return previous;
}

std::string NameKey(int rank) {
    return "rank." + std::to_string(std::clamp(rank, 0, kHighestRank));
}

BandLook LookOf(int band) {
    static constexpr std::array<BandLook, kBands> kLooks{{
        {"shield", 0x9AA4AE},
        {"military_tech", 0xC98B4B},
        {"military_tech", 0xD9DEE4},
        {"workspace_premium", 0xF2C14E},
        {"stars", 0x5FD3F3},
        {"emoji_events", 0xFF6A3D},
    }};
    // Band 9 reads the last entry and -1 the first, never past the table.
    return kLooks[static_cast<size_t>(std::clamp(band, 0, kBands - 1))];
}

}  // namespace fv::ranks
