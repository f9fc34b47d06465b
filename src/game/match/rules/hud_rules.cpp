/*
 * Turns match numbers into the labels, sprite indices, colours and angles the HUD shows. Each
 * function works from its arguments alone and keeps no state, so they can be called in any order.
 * Those returning bool leave their output untouched on false, which lets the caller keep what it
 * had.
 */
#include "game/match/rules/hud_rules.h"

#include <fmt/format.h>
#include <array>
#include <cmath>

namespace fv::match {

std::string AutoNextText(int seconds) {
    return fmt::format("Auto-next in {} secs.", seconds);
}

int CountUp(int from, int to, int step, int steps) {
    if (steps <= 0 || step >= steps) return to;
    if (step <= 0) return from;
    // The product is taken in long long so a large difference times step does not overflow.
    // Division drops the fraction: 0 to 50 at step 3 of 20 reads 7.
    return from + static_cast<int>(static_cast<long long>(to - from) * step / steps);
}

std::string AmmoText(int clip, int reserve) {
    return fmt::format("{} | {}", clip, reserve);
}

QuestSlotView QuestSlot(int current, int goal) {
    float ratio = goal != 0 ? static_cast<float>(current) / static_cast<float>(goal) : (current > 0 ? 1.0f : 0.0f);
    if (ratio >= 1) return {ratio, true, "COMPLETED !"};
    return {ratio, false, fmt::format("{}/{}", current, goal)};
}

bool ComboBannerOf(int combo, ComboBanner& out) {
    if (combo < 0) return false;
    if (combo == 0) {
        out = {true, -1, ""};
        return true;
    }
    int sprite = combo >= 9 ? 7 : combo - 2;  // 2 double ... 9 and up the top one
    // A streak of 1 shows its count without a sprite, 2 to 5 show both, and 6 up only the sprite.
    out = {false, combo >= 2 ? sprite : -1, combo <= 5 ? std::to_string(combo) : std::string()};
    return true;
}

float IndicatorAngle(Vec3 localTarget) {
    // x comes before z so that straight ahead is 0; a hit from the left gives a negative angle.
    return std::atan2(localTarget.x, localTarget.z) * 57.29578f;
}

std::string PrivateRoomTitle(const std::string& roomName) {
    // A room made on the create panel carries the typed name alone, and shows it whole.
    constexpr std::string_view kPrefix = "RilP_";
    return roomName.starts_with(kPrefix) ? roomName.substr(kPrefix.size()) : roomName;
}

bool CrosshairColor(int index, Color& out) {
    static constexpr std::array<Color, 6> kColors{Color{1, 1, 1, 1}, Color{1, 0.92156863f, 0.015686275f, 1},
                                                  Color{1, 0, 1, 1}, Color{0, 1, 1, 1},
                                                  Color{1, 0, 0, 1}, Color{0, 1, 0, 1}};
    if (index < 0 || index >= static_cast<int>(kColors.size())) return false;
    out = kColors[static_cast<size_t>(index)];
    return true;
}

float SensitivityFromSlider(float slider) {
    float s = slider * 3;
    // The test is on the tripled value: 0.02 gives 0.06 and becomes 0.3, while 0.04 stays 0.12.
    return s < 0.1f ? 0.3f : s;
}

}  // namespace fv::match
