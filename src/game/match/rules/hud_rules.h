#pragma once
// Small rules of the match HUD: what a label reads and which of a set is shown, as values.
#include "engine/base/math.h"

#include <string>

namespace fv::match {

/// "Auto-next in 5 secs."
std::string AutoNextText(int seconds);

/// What a counting label reads after `step` of `steps` on its way from `from` to `to`: whole
/// numbers, never past `to`, and `to` itself at the last step.
int CountUp(int from, int to, int step, int steps);

/// The ammo label: "clip | reserve".
std::string AmmoText(int clip, int reserve);

/// A quest slot's bar and label. A goal of 0 counts as complete once there is any progress.
struct QuestSlotView {
    float ratio;
    bool complete;
    std::string label;  // "3/10", or "COMPLETED !"
};
QuestSlotView QuestSlot(int current, int goal);

/// The kill-streak banner for a streak: which of the eight streak sprites shows (-1 none) and the
/// count it reads ("" from six kills up, where the sprite says it all).
struct ComboBanner {
    bool headshot;  // streak 0: the head-shot banner alone
    int sprite;     // 0 double ... 7 the top one; -1 none
    std::string count;
};
/// Nothing for a negative streak: the banner keeps what it showed.
bool ComboBannerOf(int combo, ComboBanner& out);

/// The damage indicator's turn in degrees for a hit from `localTarget`, the hit's source in the
/// player's own space: 0 in front, 90 to the right, 180 behind.
float IndicatorAngle(Vec3 localTarget);

/// A private room's title: its name without the private prefix "RilP_"; a name without the
/// prefix shows as it is.
std::string PrivateRoomTitle(const std::string& roomName);

/// The colour of crosshair `index` 0..5; false for any other index, which tints nothing.
bool CrosshairColor(int index, Color& out);

/// The sensitivity a slider position 0..1 saves: three times it, and 0.3 below 0.1.
float SensitivityFromSlider(float slider);

}  // namespace fv::match
