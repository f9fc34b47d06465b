#pragma once
// AudioClip: a sound ready to play, rendered from its recipe when the library is loaded and kept by
// name for the rest of the run. A clip may hold several variants; each play draws one, and nudges
// its pitch and volume by the recipe's jitter. Clips are shared and never change once made.
#include "engine/audio/recipe.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

class AudioClip {
public:
    /// The clip of that name from the loaded library; throws std::out_of_range for an unknown name.
    static std::shared_ptr<const AudioClip> Find(std::string_view name);
    static bool Exists(std::string_view name);
    /// Parses every *.json in `folder` and renders each recipe; a faulty file throws synth::RecipeError and
    /// leaves the library as it was. Loading again replaces clips of the same name.
    static void LoadLibrary(const std::string& folder);
    static void Add(std::shared_ptr<const AudioClip> clip);
    static std::vector<std::string> Names();
    static void ClearLibrary();

    static std::shared_ptr<const AudioClip> FromRecipe(const synth::Recipe& recipe);
    /// A clip of given mono samples in -1..1.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, const std::vector<float>& samples,
                                                        int frequency = 44100);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int variantCount() const { return static_cast<int>(variants_.size()); }
    /// A variant's samples in -1..1, as the device gets them (16 bits), for tools and tests.
    std::vector<float> samples(int variant = 0) const;
    float length(int variant = 0) const;
    /// Whether the recipe is written to loop; a source's own `loop` decides how it plays.
    bool loops() const { return loops_; }
    float pitchJitter() const { return pitchJitter_; }
    float volumeJitter() const { return volumeJitter_; }

    /// The device's buffer for a variant, made on first use (0 when there is no device).
    unsigned Buffer(int variant) const;

private:
    AudioClip() = default;
    std::string name_;
    int frequency_ = 44100;
    // Kept at the device's 16 bits: half the memory of the rendered floats, and nothing to
    // convert when a sound first plays.
    std::vector<std::vector<int16_t>> variants_;
    bool loops_ = false;
    float pitchJitter_ = 0;
    float volumeJitter_ = 0;
    mutable std::vector<unsigned> buffers_;
    mutable int bufferGeneration_ = -1;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace fv
