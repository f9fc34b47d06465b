/*
 * Stateless conversions from finger travel and hit direction to bounded values, with non-finite
 * input caught.
 */
#include "game/player/touch_rules.h"

#include <algorithm>
#include <cmath>

namespace fv {

// The dead zone is a threshold, not subtracted: 19 pixels gives about 0.25 at once, 75 or more
// gives 1.
float StickAxis(float travel) {
    if (!std::isfinite(travel) || std::abs(travel) < kStickDeadZone) return 0;
    return std::clamp(travel / kStickTravel, -1.0f, 1.0f);
}

float LookAxis(float moved) {
    if (!std::isfinite(moved)) return 0;
    return std::clamp(moved / kLookPixelsPerUnit, -kLookLimit, kLookLimit);
}

Vec2 KnobOffset(Vec2 travel, float pixelsPerUnit, float reach) {
    // Written as a negated test so that a NaN scale is refused too.
    if (!(pixelsPerUnit > 0) || !std::isfinite(travel.x) || !std::isfinite(travel.y)) return Vec2(0);
    Vec2 offset = travel / pixelsPerUnit;
    float length = glm::length(offset);
    return length > reach ? offset * (reach / length) : offset;
}

HitEdges HitEdgesFrom(Vec3 localFrom) {
    float length = std::hypot(localFrom.x, localFrom.z);
    // Straight above or below, or no place at all: the whole frame flashes.
    if (!std::isfinite(length) || length < 1e-4f) return {1, 1, 1, 1};
    // Height is ignored: from x 3, z 4 the length is 5, so top gets 0.8 and right 0.6.
    float ahead = localFrom.z / length, side = localFrom.x / length;
    return {std::max(ahead, 0.0f), std::max(-ahead, 0.0f), std::max(-side, 0.0f), std::max(side, 0.0f)};
}

}  // namespace fv
