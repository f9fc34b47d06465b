#pragma once
// How rounds move between the reserve and the clip, in plain counts. The weapon holds its counters
// offset by the run's masking constant and converts at its edges; these rules never see it.
#include <optional>

namespace fv {

struct Ammo {
    int clip;
    int reserve;
};

/// A reload fills the clip from the reserve as far as the reserve allows.
Ammo AfterReload(Ammo before, int clipCapacity);

/// A refill adds one clip's worth to the reserve, up to its capacity; nothing when it is full.
std::optional<int> AfterRefill(int reserve, int reserveCapacity, int clipCapacity);

}  // namespace fv
