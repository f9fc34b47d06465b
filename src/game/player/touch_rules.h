#pragma once
// The rules of the touch controls, as plain functions: how far the move stick's knob travelled
// becomes a stick axis, and how far the look finger moved in a frame becomes a look step.

namespace fv {

inline constexpr float kStickDeadZone = 19;  // pixels of travel that do nothing
inline constexpr float kStickTravel = 75;    // pixels of travel for full speed
inline constexpr float kLookPixelsPerUnit = 5.5f;
inline constexpr float kLookLimit = 5.5f;  // the most one frame can turn

/// One axis of the move stick, -1..1, from the knob's travel in pixels.
float StickAxis(float travelPixels);
/// One axis of the look step from the finger's movement in pixels this frame.
float LookAxis(float movedPixels);

}  // namespace fv
