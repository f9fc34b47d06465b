#pragma once
// The one look of every screen: dark translucent panels, one amber accent for the main action,
// green for our side and red for theirs, one typeface, an 8-unit spacing grid and targets a
// fingertip large. Sizes are in reference units: the screen is 720 of them high.
#include "engine/base/math.h"

namespace fv::ui::theme {

inline constexpr float kReferenceHeight = 720;
inline constexpr float kGrid = 8;
inline constexpr float kTarget = 88;  // the smallest thing a thumb should have to hit
inline constexpr float kRadius = 14;
inline constexpr float kSmallRadius = 10;

inline const Color kPanel = Color::Hex(0x121821D9);
inline const Color kPanelEdge = Color::Hex(0xFFFFFF1A);
inline const Color kCard = Color::Hex(0x1E2733E6);
inline const Color kBlocker = Color::Hex(0x05080CB3);
inline const Color kShadow = Color::Hex(0x00000073);
inline const Color kControl = Color::Hex(0x2B3644F2);
inline const Color kControlPressed = Color::Hex(0x1A222CF2);
inline const Color kTrack = Color::Hex(0x0B0F14B3);
inline const Color kAccent = Color::Hex(0xFFB020FF);
inline const Color kAccentPressed = Color::Hex(0xD98E0CFF);
inline const Color kOurs = Color::Hex(0x5FD34AFF);
inline const Color kTheirs = Color::Hex(0xE5484DFF);
inline const Color kText = Color::Hex(0xF2F4F7FF);
inline const Color kTextDim = Color::Hex(0x9AA6B5FF);
inline const Color kTextOnAccent = Color::Hex(0x1B1406FF);

inline constexpr float kTitleSize = 34;
inline constexpr float kBodySize = 26;
inline constexpr float kSmallSize = 20;
inline constexpr float kHugeSize = 52;

inline constexpr float kDisabledAlpha = 0.42f;
inline constexpr float kPressedScale = 0.95f;

}  // namespace fv::ui::theme
