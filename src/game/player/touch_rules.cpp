#include "game/player/touch_rules.h"

#include <algorithm>
#include <cmath>

namespace fv {

float StickAxis(float travel) {
    if (!std::isfinite(travel) || std::abs(travel) < kStickDeadZone) return 0;
    return std::clamp(travel / kStickTravel, -1.0f, 1.0f);
}

float LookAxis(float moved) {
    if (!std::isfinite(moved)) return 0;
    return std::clamp(moved / kLookPixelsPerUnit, -kLookLimit, kLookLimit);
}

}  // namespace fv
