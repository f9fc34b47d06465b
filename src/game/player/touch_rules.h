#pragma once
// The rules of the touch controls, as plain functions: how far the move stick's knob travelled
// becomes a stick axis, how far the look finger moved in a frame becomes a look step, and where a
// hit came from lights the screen's edges.
#include "engine/base/math.h"

namespace fv {

inline constexpr float kStickDeadZone = 19;  // pixels of travel that do nothing
inline constexpr float kStickTravel = 75;    // pixels of travel for full speed
inline constexpr float kLookPixelsPerUnit = 5.5f;
inline constexpr float kLookLimit = 5.5f;  // the most one frame can turn

/// One axis of the move stick, -1..1, from the knob's travel in pixels.
float StickAxis(float travelPixels);
/// One axis of the look step from the finger's movement in pixels this frame.
float LookAxis(float movedPixels);
/// Where the drawn knob sits, from its place at rest, for the stick's travel in pixels: it follows
/// the finger (screen y up) until the most it may stray, `reach`, in the knob's own units, each
/// `pixelsPerUnit` pixels.
Vec2 KnobOffset(Vec2 travelPixels, float pixelsPerUnit, float reach);

inline constexpr float kHitEdgeSeconds = 0.6f;  // a lit edge fades out over this long

/// How brightly each screen edge lights for a hit from `localFrom`, the attacker's place in the
/// player's own space (x right, z ahead): a shot from ahead lights the top, from behind the bottom,
/// from a side that side, and one from between two of them both, in proportion.
struct HitEdges {
    float top = 0, bottom = 0, left = 0, right = 0;
};
HitEdges HitEdgesFrom(Vec3 localFrom);

}  // namespace fv
