#pragma once
// Ways over the nav mesh for anyone who walks without an agent of their own.
#include "engine/base/math.h"

#include <optional>

namespace fv {

/// The next corner of the walkable way from `from` toward `to`: where to head for now. None when
/// no way is known (no mesh, or either end off it).
std::optional<Vec3> NextCorner(Vec3 from, Vec3 to);

}  // namespace fv
