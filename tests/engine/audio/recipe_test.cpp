/*
 * Feeds JSON text to ParseRecipes and checks both outcomes. Faulty text must raise a RecipeError
 * that carries file, place and rule as separate fields, and a valid recipe must come back with its
 * short forms expanded into plain layers, envelopes and filters. No sound is made; only the parsed
 * values are compared.
 */
#include "engine/audio/recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace fv {
namespace {

TEST(RecipeTest, FaultyRecipesAreRefusedWithTheirPlaceAndRule) {
    struct Case {
        const char* json;
        const char* place;
        const char* rule;
    };
    // Place and rule are matched as parts of the reported text. A syntax error has no path yet, so
    // its place is a line and column; later faults give a path such as a.layers[0]. The notch case
    // also has a frequency below the allowed 20, and the type is the fault expected to be
    // reported.
    const Case cases[] = {
        {"{\n  \"a\": { \"layers\": [ ] ,, }\n}", "line 2, column", "syntax error"},
        {R"({"a": {"layers": []}})", "a.layers", "needs a list of layers"},
        {R"({"a": {"layers": [{"wave": "sine", "freq": 440, "env": [0, 0.1]}], "lenght": 1}})", "a.lenght",
         "is not a field here"},
        {R"({"a": {"layers": [{"wave": "sine", "freq": 440, "env": [0, 0.1], "filter": {"freq": 50000}}]}})",
         "a.layers[0].filter.freq", "between 20 and 20000"},
        {R"({"a": {"layers": [{"wave": "noise", "env": [0, 0.1]}, {"wave": "sine", "env": [0, 0.1]}]}})", "a.layers[1]",
         "exactly one of freq, note and notes"},
        {R"({"a": {"layers": [{"wave": "noise", "freq": 300, "env": [0, 0.1]}]}})", "a.layers[0]",
         "noise has no pitch"},
        {R"({"a": {"layers": [{"wave": "sine", "notes": ["C4", "H4"], "env": [0, 0.1]}]}})", "a.layers[0].notes[1]",
         "letter A-G"},
        {R"({"a": {"layers": [{"wave": "sine", "freq": 440}]}})", "a.layers[0]", "needs a length"},
        {R"({"a": {"loop": true, "layers": [{"wave": "sine", "freq": 440}]}})", "a.loop", "a loop needs a length"},
        {R"({"a": {"variants": 2.5, "layers": [{"wave": "sine", "freq": 440, "env": [0, 0.1]}]}})", "a.variants",
         "whole number"},
        {R"({"a": {"layers": [{"wave": "sine", "freq": 440, "env": [0, 0.1], "filter": {"type": "notch", "freq": 1}}]}})",
         "a.layers[0].filter.type", "one of lowpass, highpass, bandpass"},
        {R"({"a": {"layers": [{"wave": "sine", "freq": 440, "env": {"sustain": 0.5}}]}})", "a.layers[0].env.sustain",
         "needs a decay"},
        {R"(["a"])", "top", "must be an object"},
    };
    for (const Case& c : cases) {
        try {
            ParseRecipes(c.json, "sounds/test.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const RecipeError& e) {
            EXPECT_EQ(e.file, "sounds/test.json");
            EXPECT_NE(e.place.find(c.place), std::string::npos) << e.what();
            EXPECT_NE(e.rule.find(c.rule), std::string::npos) << e.what();
        }
    }
}

TEST(RecipeTest, NotesExpandIntoLayersAndShortFormsReadAsWritten) {
    auto recipes = ParseRecipes(R"({
        "about": "a note for the reader",
        "chime": {
            "variants": 3,
            "jitter": {"pitch": 0.05},
            "layers": [{"wave": "triangle", "notes": ["A4", "C#5", "Eb3"], "step": 0.1, "at": 0.05, "env": [0.002, 0.3],
                        "filter": [{"type": "highpass", "freq": 80}, {"freq": [4000, 500], "sweep": 0.2}]}]
        }
    })",
                                "sounds/test.json");
    // An assert, since recipes[0] below would be out of bounds on an empty list. The count is 1
    // because the top-level "about" text is not taken for a recipe.
    ASSERT_EQ(recipes.size(), 1u);
    const Recipe& r = recipes[0];
    EXPECT_EQ(r.name, "chime");
    EXPECT_EQ(r.variants, 3);
    EXPECT_GT(r.vary, 0) << "variants stray a little unless told not to";
    // One layer was written, but its three notes each become a layer of their own.
    ASSERT_EQ(r.layers.size(), 3u);
    EXPECT_FLOAT_EQ(r.layers[0].freq.from, 440);
    // Notes are tuned from A4 = 440 in equal semitones: C#5 lies 4 above, 440 * 2^(4/12) = 554.37,
    // and Eb3 lies 18 below, 440 * 2^(-18/12) = 155.56.
    EXPECT_NEAR(r.layers[1].freq.from, 554.37f, 0.01f);
    EXPECT_NEAR(r.layers[2].freq.from, 155.56f, 0.01f);
    // The third note starts two steps after the first: 0.05 + 2 * 0.1 = 0.25.
    EXPECT_FLOAT_EQ(r.layers[2].at, 0.25f);
    // The two numbers of the short envelope add up: 0.002 + 0.3.
    EXPECT_FLOAT_EQ(r.layers[0].env.NaturalLength(), 0.302f);
    ASSERT_EQ(r.layers[1].filters.size(), 2u);
    EXPECT_EQ(r.layers[1].filters[0].type, FilterType::HighPass);
    // 0.1 s is half of the 0.2 s sweep, where an exponential glide stands at the geometric mean,
    // about 1414; a linear one would be at 2250.
    EXPECT_FLOAT_EQ(r.layers[1].filters[1].freq.At(0.1f, 1), std::sqrt(4000.0f * 500.0f)) << "sweeps are exponential";
}

}  // namespace
}  // namespace fv
