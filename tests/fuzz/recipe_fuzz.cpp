// Any text as a recipe file: it is refused with a RecipeError or rendered, never anything worse.
// Seed it with data/sounds: build/asan/bin/recipe_fuzz -max_total_time=60 CORPUS data/sounds
#include "engine/audio/recipe.h"
#include "engine/audio/synth.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& recipe : fv::synth::ParseRecipes(text, "fuzz.json")) {
            // Long renders are correct but slow; the fuzzer looks for faults, not for patience.
            float extent = recipe.length;
            for (const auto& layer : recipe.layers) {
                float length = layer.length >= 0 ? layer.length : layer.env.NaturalLength();
                extent = std::max(extent, layer.at + length);
            }
            if (extent > 2 || recipe.layers.size() > 16) continue;
            auto pcm = fv::synth::RenderRecipe(recipe, recipe.variants - 1);
            for (float s : pcm) {
                if (!(s >= -1 && s <= 1)) __builtin_trap();
            }
        }
    } catch (const fv::synth::RecipeError&) {
    }
    return 0;
}
