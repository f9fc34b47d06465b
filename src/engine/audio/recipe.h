#pragma once
// A sound recipe: what data/sounds/*.json describe, as plain data. A recipe is a stack of layers
// (an oscillator or noise, shaped by an envelope, a pitch sweep, a drive and filters), mixed and then
// passed through the sound's own drive, filters, echo and reverb. Parsing checks every field; a
// faulty recipe is refused with its file, its place in the file and the rule it breaks.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

/// A refused recipe file. what() reads "FILE: PLACE: RULE", e.g.
/// "sounds/weapons.json: shot_pistol.layers[1].filter.freq: must be between 20 and 20000".
class RecipeError : public std::runtime_error {
public:
    RecipeError(std::string file, std::string place, std::string rule);
    const std::string file, place, rule;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class NoiseColor { White, Pink, Brown };
enum class FilterType { LowPass, HighPass, BandPass };

/// A value that may glide: `from` at the start, `to` after `time` seconds (exponentially), then stays.
/// time < 0 means "over the whole layer".
struct Sweep {
    float from = 0;
    float to = 0;
    float time = -1;
    float At(float t, float layerLength) const;
};

struct Filter {
    FilterType type = FilterType::LowPass;
    Sweep freq;
    float q = 0.707f;
};

/// attack (linear rise) -> hold at full -> decay (exponential, to `sustain`) -> release at the
/// layer's end. With no decay the level stays full until the release.
struct Envelope {
    float attack = 0.002f;
    float hold = 0;
    float decay = -1;  // seconds to fall 60 dB of the way to `sustain`; < 0: no decay
    float sustain = 0;
    float release = 0.01f;
    /// Length of the shape when the layer gives none: up to the end of the decay, or -1 when it holds.
    float NaturalLength() const;
    float At(float t, float length) const;
};

struct Layer {
    Wave wave = Wave::Sine;
    NoiseColor color = NoiseColor::White;
    Sweep freq{440, 440};
    float duty = 0.5f;       // square waves
    float fmRatio = 0;       // a sine modulator at freq * ratio; 0: none
    float fmDepth = 0;       // its index, in radians
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // fraction of the frequency
    float gain = 1;
    float at = 0;       // start, seconds after the sound's start
    float length = -1;  // < 0: the envelope's natural length, else the sound's
    Envelope env;
    float drive = 0;  // soft clipping; 0: none
    std::vector<Filter> filters;
};

struct Echo {
    float delay = 0;  // seconds; 0: none
    float feedback = 0.3f;
    float mix = 0.3f;
};

struct Reverb {
    float time = 0;  // seconds for the tail to fall 60 dB; 0: none
    float size = 0.5f;
    float damp = 0.4f;
    float mix = 0.25f;
};

struct Recipe {
    std::string name;
    std::string file;
    float length = -1;   // < 0: as long as the layers and tails need
    float level = 0.8f;  // peak after normalising, 0..1
    bool loop = false;
    int variants = 1;
    float vary = 0;          // how far the variants stray from the recipe, as a fraction
    float pitchJitter = 0;   // per play, a fraction of the pitch either way
    float volumeJitter = 0;  // per play, the most a play is turned down, as a fraction
    std::vector<Layer> layers;
    float drive = 0;
    std::vector<Filter> filters;
    Echo echo;
    Reverb reverb;
};

/// Parses one file of recipes: a JSON object of name -> recipe. `file` names it in errors.
std::vector<Recipe> ParseRecipes(std::string_view text, const std::string& file);

/// The frequency of a note name such as "A4", "C#5" or "Eb3"; throws std::invalid_argument.
float NoteFrequency(std::string_view note);

}  // namespace fv
