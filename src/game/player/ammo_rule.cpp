/*
 * Computes new ammunition counts from old ones, without touching any weapon state.
 */
#include "game/player/ammo_rule.h"

#include <algorithm>

namespace fv {

Ammo AfterReload(Ammo before, int clipCapacity) {
    int c = before.clip, r = before.reserve, C = clipCapacity;
    if (c <= 0) {
        if (r > C) return {C, r - C};
        return {std::max(r, 0), 0};
    }
    // With a capacity of 30, 12 in the clip and 10 in reserve, 18 are missing and the result is 22
    // and 0.
    int missing = C - c;
    if (r >= missing) return {C, r - missing};
    return {c + std::max(r, 0), 0};
}

std::optional<int> AfterRefill(int reserve, int reserveCapacity, int clipCapacity) {
    if (reserve >= reserveCapacity) return std::nullopt;
    // Widened so that a huge capacity cannot wrap the sum.
    long long sum = static_cast<long long>(reserve) + clipCapacity;
    return static_cast<int>(std::min<long long>(sum, reserveCapacity));
}

}  // namespace fv
