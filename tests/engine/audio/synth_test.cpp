/*
 * Checks that JSON recipes render to samples with the pitch, length, peak and tail they ask for.
 * The small tests wrap layer text into a one-sound library, parse it, hand the recipe to
 * RenderRecipe with a variant number and judge the samples by what Measure reports. The shipped
 * sounds come through AudioClip instead, whose library is shared state and is emptied before and
 * after use. Pitch is judged by crossingHz, which for a plain sine comes out as its frequency.
 */
#include "engine/audio/synth.h"
#include "engine/audio/clip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fv {
namespace {

// The extra keys are spliced in ahead of "layers", so a non-empty extra has to end with a comma.
// Several layers can be passed in one string, separated by commas.
Recipe One(const std::string& layerJson, const std::string& extra = "") {
    return ParseRecipes(R"({"t": {)" + extra + R"("layers": [)" + layerJson + "]}}", "test.json").at(0);
}

float Crossings(const std::vector<float>& s, size_t from, size_t to) {
    std::vector<float> part(s.begin() + static_cast<std::ptrdiff_t>(from), s.begin() + static_cast<std::ptrdiff_t>(to));
    return Measure(part).crossingHz;
}

// Every sound the game ships: rendered without a clip or a click, at its level, each variant its own.
TEST(SynthTest, TheShippedLibraryRendersCleanly) {
    AudioClip::ClearLibrary();
    AudioClip::LoadLibrary(FRONTVEIL_SOUNDS_DIR);
    auto names = AudioClip::Names();
    // An empty or half-loaded library would let the loop below pass with little or nothing
    // checked.
    ASSERT_GT(names.size(), 60u);
    for (auto& name : names) {
        auto clip = AudioClip::Find(name);
        for (int v = 0; v < clip->variantCount(); ++v) {
            const auto& s = clip->samples(v);
            PcmStats stats = Measure(s);
            SCOPED_TRACE(name + " variant " + std::to_string(v));
            EXPECT_LE(stats.peak, 0.95f + 1e-4f);
            EXPECT_GT(stats.rms, 0.01f) << "silent";
            if (clip->loops()) {
                // A loop jumps from its last sample back to its first, so the gap between those
                // two is the click a listener would hear.
                float seam = std::abs(s.front() - s.back());
                EXPECT_LT(seam, 0.05f) << "the loop's end does not meet its start";
            } else {
                EXPECT_LT(stats.startStep, 0.1f) << "clicks as it starts";
                EXPECT_LT(stats.endStep, 0.01f) << "clicks as it ends";
            }
            if (v > 0) EXPECT_NE(s, clip->samples(0)) << "a variant that is a copy";
        }
    }
    AudioClip::ClearLibrary();
}

TEST(SynthTest, RecipesBecomeTheSoundTheyDescribe) {
    auto tone = RenderRecipe(One(R"({"wave": "sine", "freq": 440, "length": 0.5})"), 0);
    EXPECT_NEAR(static_cast<float>(tone.size()) / kSynthRate, 0.5f, 0.01f);
    EXPECT_NEAR(Measure(tone).crossingHz, 440, 5);
    EXPECT_NEAR(Measure(tone).peak, 0.8f, 1e-4f) << "normalised to the default level";

    auto sweep = RenderRecipe(One(R"({"wave": "saw", "freq": [200, 2000], "length": 1, "env": {"release": 0.01}})"), 0);
    EXPECT_LT(Crossings(sweep, 0, 4410), 400);
    EXPECT_GT(Crossings(sweep, sweep.size() - 4410, sweep.size()), 1500);

    // A printf pattern: %s takes the filter type, so any other percent sign added here would have
    // to be doubled.
    const char* noise = R"({"wave": "noise", "length": 0.5, "filter": {"type": "%s", "freq": 1000}})";
    auto filtered = [&](const char* type) {
        char json[200];
        std::snprintf(json, sizeof json, noise, type);
        return Measure(RenderRecipe(One(json), 0)).crossingHz;
    };
    // Unfiltered noise is the yardstick, which keeps the limits below relative and free of an
    // absolute figure for noise.
    float white = Measure(RenderRecipe(One(R"({"wave": "noise", "length": 0.5})"), 0)).crossingHz;
    EXPECT_LT(filtered("lowpass"), white / 4);
    EXPECT_GT(filtered("highpass"), filtered("lowpass") * 3);
    // Both tones go in equally loud and the recipe's own filter picks one. The tolerance is an
    // integer division: 100 Hz at 1000 and 400 Hz at 4000.
    for (int centre : {1000, 4000}) {
        auto pair = RenderRecipe(One(R"({"wave": "sine", "freq": 1000, "length": 0.5},
                                        {"wave": "sine", "freq": 4000, "length": 0.5})",
                                     fmt::format(R"("filter": {{"type": "bandpass", "freq": {}, "q": 4}},)", centre)),
                                 0);
        EXPECT_NEAR(Measure(pair).crossingHz, centre, centre / 10) << "a band-pass keeps the tone at its centre";
    }

    // No length is given here, so the 0.2 s decay has to set it.
    auto struck = RenderRecipe(One(R"({"wave": "sine", "freq": 300, "env": [0.001, 0.2]})"), 0);
    EXPECT_NEAR(static_cast<float>(struck.size()) / kSynthRate, 0.2f, 0.03f) << "as long as its decay";
}

TEST(SynthTest, HotLayersAreTamedAndTailsRingOn) {
    auto hot = RenderRecipe(One(R"({"wave": "square", "freq": 100, "gain": 4, "length": 0.3},
                                   {"wave": "noise", "gain": 4, "drive": 20, "length": 0.3})",
                                R"("level": 0.7,)"),
                            0);
    EXPECT_NEAR(Measure(hot).peak, 0.7f, 1e-4f);

    auto dry = RenderRecipe(One(R"({"wave": "noise", "env": [0.001, 0.05]})"), 0);
    auto wet = RenderRecipe(
        One(R"({"wave": "noise", "env": [0.001, 0.05]})", R"("echo": {"delay": 0.2, "feedback": 0.4, "mix": 0.5}, )"),
        0);
    EXPECT_GT(wet.size(), dry.size() + kSynthRate / 5) << "the echo's repeats are kept";
    float energyAtEcho = 0;
    // The window opens 0.2 s in, where the first repeat falls and the 0.05 s burst has decayed. A
    // sum above 1 over 2000 samples means an rms above about 0.022.
    for (size_t i = kSynthRate / 5; i < kSynthRate / 5 + 2000; ++i) energyAtEcho += wet[i] * wet[i];
    EXPECT_GT(energyAtEcho, 1.0f);
}

TEST(SynthTest, RendersRepeatAndVariantsStrayOnlyAsFarAsAsked) {
    Recipe r = One(R"({"wave": "sine", "freq": 1000, "length": 0.3}, {"wave": "noise", "gain": 0.1, "length": 0.3})",
                   R"("variants": 4, "vary": 0.1, )");
    // Rendering the same variant twice has to give identical samples, so whatever varies must
    // follow from the recipe and the variant number.
    EXPECT_EQ(RenderRecipe(r, 2), RenderRecipe(r, 2));
    for (int v = 1; v < 4; ++v) {
        float hz = Measure(RenderRecipe(r, v)).crossingHz;
        // A vary of 0.1 allows 900 to 1100 Hz; the extra 20 Hz on both sides leaves room for the
        // quiet noise layer to shift the crossings.
        EXPECT_GT(hz, 880);
        EXPECT_LT(hz, 1120);
    }
    EXPECT_NE(RenderRecipe(r, 1), RenderRecipe(r, 2));
}

}  // namespace
}  // namespace fv
