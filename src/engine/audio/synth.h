#pragma once
// Renders a recipe to mono PCM. The result never clips (its peak is the recipe's level), starts and
// ends without a click, and is the same for the same recipe, variant and seed. A loop's end runs
// into its start without a seam.
#include "engine/audio/recipe.h"

#include <cstdint>
#include <vector>

namespace fv {

inline constexpr int kSynthRate = 44100;

/// Longest render, tails included, in seconds.
inline constexpr float kLongestSound = 30;

std::vector<float> RenderRecipe(const Recipe& recipe, int variant, uint64_t seed = 0);

/// Figures for checking a render by ear's proxy: loudness, and whether its ends are clean.
struct PcmStats {
    float seconds = 0;
    float peak = 0;
    float rms = 0;
    float startStep = 0;   // the largest step between neighbours in the first and last 2 ms:
    float endStep = 0;     // a click shows as a large one
    float crossingHz = 0;  // half the zero crossings a second: a tone's pitch, a noise's brightness
};
PcmStats Measure(const std::vector<float>& samples, int rate = kSynthRate);

}  // namespace fv
