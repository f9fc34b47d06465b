/*
 * Renders a recipe to mono float samples and measures the result. RenderRecipe adds every layer
 * into one buffer, passes the mix through the recipe's drive and filters, then echo, reverb and
 * offset removal, and last scales the peak to the recipe's level. That order matters, since drive
 * reacts to loudness and the tails must ring on the finished mix. All randomness comes from one
 * generator seeded by name, seed and variant, so equal arguments give equal samples.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fv::synth {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr int kBlock = 16;  // samples between updates of envelopes, sweeps and filter coefficients
constexpr float kRate = static_cast<float>(kSynthRate);

// A small generator whose whole state is one integer, so its sequence depends on nothing but the
// seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 24 bits, as many as a float holds exactly, so the largest result is just under
    // 1 and never rounds up to it.
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }  // [0, 1)
    float Signed() { return Unit() * 2 - 1; }

private:
    uint64_t state_;
};

// The name feeds the seed of RenderRecipe, so renaming a recipe changes its noise and the spread
// of its variants. The cast keeps bytes above 127 from being sign-extended into the hash.
uint64_t HashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

class Noise {
public:
    Noise(NoiseColor color, uint64_t seed) : color_(color), rng_(seed) {}
    float Next() {
        float white = rng_.Signed();
        switch (color_) {
            case NoiseColor::White: return white;
            case NoiseColor::Pink: {
                // Rows of held random values, row k renewed every 2^k samples: the octaves of a 1/f spectrum.
                ++counter_;
                // The count of trailing zero bits picks the row: sample 12 is binary 1100 and
                // renews row 2, sample 13 renews row 0. Sample 256 would be row 8, past the last,
                // and renews none.
                int row = std::countr_zero(counter_);
                if (row < kRows) {
                    // The sum is corrected by the difference, which avoids adding up all rows for
                    // every sample.
                    sum_ += white - rows_[row];
                    rows_[row] = white;
                }
                return (sum_ + rng_.Signed()) / 3.0f;
            }
            case NoiseColor::Brown:
                // A running sum of white noise that leaks a little each step. The leak pulls it
                // back towards 0, but it can still wander beyond the range, hence the clamp.
                brown_ = brown_ * 0.995f + white * 0.05f;
                return std::clamp(brown_ * 2.0f, -1.0f, 1.0f);
        }
        return white;
    }

private:
    static constexpr int kRows = 8;
    NoiseColor color_;
    Rng rng_;
    uint32_t counter_ = 0;
    float rows_[kRows] = {};
    float sum_ = 0;
    float brown_ = 0;
};

// A second-order filter that, until Set is called, passes its input unchanged. Set replaces the
// coefficients but leaves the memory in z1_ and z2_ alone, so a gliding cut-off can be updated
// mid-sound without a restart.
class Biquad {
public:
    void Set(FilterType type, float freq, float q) {
        // Keeps the cut-off under half the sample rate. At that limit the sine, and alpha with it,
        // reaches 0, and beyond it turns negative.
        float w = kTwoPi * std::min(freq, kRate * 0.45f) / kRate;
        float c = std::cos(w), alpha = std::sin(w) / (2 * q);
        float a0 = 1 + alpha;
        switch (type) {
            case FilterType::LowPass: b0_ = (1 - c) / 2, b1_ = 1 - c, b2_ = (1 - c) / 2; break;
            case FilterType::HighPass: b0_ = (1 + c) / 2, b1_ = -(1 + c), b2_ = (1 + c) / 2; break;
            case FilterType::BandPass: b0_ = alpha, b1_ = 0, b2_ = -alpha; break;
        }
        // Dividing by a0 once here spares Process a division per sample.
        b0_ /= a0, b1_ /= a0, b2_ /= a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }
    float Process(float x) {
        float y = b0_ * x + z1_;
        // Must run before z2_ is overwritten, as it needs the value from the previous sample.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// A filter chain whose cut-offs may glide; `scale` moves every cut-off (a variant's colour).
class FilterChain {
public:
    // Holds a reference to the filter list, so the recipe must outlive the chain. `length` is the
    // span for sweeps that name no time of their own.
    FilterChain(const std::vector<Filter>& filters, float scale, float length)
        : filters_(filters), scale_(scale), length_(length), stages_(filters.size()) {}
    // Call this before the first Process; until then the stages let everything through. The clamp
    // comes after scaling, so a variant cannot push a cut-off out of range.
    void Update(float t) {
        for (size_t i = 0; i < filters_.size(); ++i) {
            auto& f = filters_[i];
            stages_[i].Set(f.type, std::clamp(f.freq.At(t, length_) * scale_, 20.0f, 20000.0f), f.q);
        }
    }
    float Process(float x) {
        for (auto& s : stages_) x = s.Process(x);
        return x;
    }
    bool empty() const { return stages_.empty(); }

private:
    const std::vector<Filter>& filters_;
    float scale_;
    float length_;
    std::vector<Biquad> stages_;
};

// A smooth saturating curve close to tanh, far cheaper: flat at +-1 from +-3 on.
float SoftClip(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    // At x = 3 this is 3 * 36 / 108 = 1, so the curve meets the clamped part without a step.
    return x * (27 + x * x) / (27 + 9 * x * x);
}

float Drive(float x, float drive) {
    if (drive <= 0) return x;
    float g = 1 + drive;
    // Dividing by the curve's value at full input keeps 1 at 1 while quieter samples rise: with
    // drive 1, an input of 0.5 becomes 0.778 / 0.984, about 0.79.
    return SoftClip(x * g) / SoftClip(g);
}

// The correction that takes the step out of a naive saw or square at a phase wrap.
float PolyBlep(float t, float dt) {
    // `t` is the phase in 0..1 and `dt` the phase step per sample. The result is non-zero only
    // within one step of the wrap: it climbs from 0 to 1 just before and from -1 to 0 just after.
    // Subtracted from a saw, it brings both sides of the jump to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float Oscillator(Wave wave, float phase, float dt, float duty) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Saw: return 2 * phase - 1 - PolyBlep(phase, dt);
        case Wave::Square: {
            float v = phase < duty ? 1.0f : -1.0f;
            // The phase as seen from the falling edge, so it wraps at `duty`. With duty 0.25,
            // phase 0.3 gives 0.05 and phase 0.1 gives 0.85. The rising edge at 0 and the falling
            // one here need corrections of opposite sign.
            float shifted = phase - duty + (phase < duty ? 1.0f : 0.0f);
            return v + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
        }
        // Runs from 1 at phase 0 to -1 at 0.5 and back. It has corners but no jump, so it needs no
        // correction.
        case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
        // RenderLayer draws noise from its own generator and does not come here for it.
        case Wave::Noise: return 0;
    }
    return 0;
}

// Multipliers for one layer of a variant; 1 leaves the recipe's value as it is.
struct Variation {
    float pitch = 1;
    float cutoff = 1;
    float gain = 1;
};

// Adds the layer to what `out` already holds, so layers mix in the order they are rendered.
// Slow-moving values are worked out once per block at both ends and interpolated between, except
// the filters, which hold one setting for the block. Whatever would run past the end of `out` is
// cut.
void RenderLayer(const SoundLayer& layer, const Variation& v, float length, uint64_t seed, std::vector<float>& out) {
    size_t start = static_cast<size_t>(layer.at * kRate);
    size_t count = static_cast<size_t>(length * kRate);
    if (start >= out.size()) return;
    count = std::min(count, out.size() - start);
    Noise noise(layer.color, seed);
    FilterChain filters(layer.filters, v.cutoff, length);
    float phase = 0, modPhase = 0;
    float gain = layer.gain * v.gain;
    for (size_t block = 0; block < count; block += kBlock) {
        float t0 = static_cast<float>(block) / kRate;
        float t1 = static_cast<float>(block + kBlock) / kRate;
        // Envelope::At is 0 at `length` itself. Sampling just before it keeps the last block of a
        // layer without release from sloping down to silence.
        float e0 = layer.env.At(t0, length), e1 = layer.env.At(std::min(t1, length - 1e-6f), length);
        float f0 = layer.freq.At(t0, length) * v.pitch, f1 = layer.freq.At(t1, length) * v.pitch;
        if (layer.vibratoRate > 0) {
            f0 *= 1 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t0);
            f1 *= 1 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t1);
        }
        if (!filters.empty()) filters.Update(t0);
        size_t end = std::min(count, block + kBlock);
        for (size_t i = block; i < end; ++i) {
            float k = static_cast<float>(i - block) / kBlock;
            float env = e0 + (e1 - e0) * k;
            float x;
            if (layer.wave == Wave::Noise) {
                x = noise.Next();
            } else {
                float freq = f0 + (f1 - f0) * k;
                float dt = freq / kRate;
                // Modulation shifts a copy of the phase, so the carrier advances at its own pitch
                // and does not drift.
                float p = phase;
                if (layer.fmRatio > 0) {
                    modPhase += dt * layer.fmRatio;
                    modPhase -= std::floor(modPhase);
                    // The depth is in radians and the phase in cycles, hence the division. A large
                    // depth can move the phase by several cycles either way, so it is wrapped with
                    // floor.
                    p += layer.fmDepth * std::sin(kTwoPi * modPhase) / kTwoPi;
                    p -= std::floor(p);
                }
                x = Oscillator(layer.wave, p, dt, layer.duty);
                phase += dt;
                if (phase >= 1) phase -= 1;
            }
            // The envelope comes before the drive, so a sound grows cleaner as it fades. The gain
            // is applied last and changes loudness without changing the distortion.
            x = Drive(x * env, layer.drive);
            out[start + i] += filters.Process(x) * gain;
        }
    }
}

void ApplyEcho(const Echo& echo, std::vector<float>& s) {
    if (echo.delay <= 0) return;
    // A ring buffer exactly one delay long, so the slot about to be overwritten holds the signal
    // from one delay ago. It needs at least one sample for the index to be valid.
    std::vector<float> line(std::max<size_t>(1, static_cast<size_t>(echo.delay * kRate)), 0.0f);
    size_t at = 0;
    for (float& x : s) {
        float delayed = line[at];
        // Stores the dry sample, so this has to happen before x gets its echo. With feedback and
        // mix both 0.3, a click of 1 repeats at 0.3, 0.09 and 0.027.
        line[at] = x + echo.feedback * delayed;
        x += echo.mix * delayed;
        if (++at == line.size()) at = 0;
    }
}

// A small room: parallel damped feedback combs into two all-passes. Each line runs over the whole
// sound in turn, which keeps its state in registers.
void ApplyReverb(const Reverb& reverb, std::vector<float>& s) {
    if (reverb.time <= 0) return;
    static const float kCombMs[] = {23.1f, 27.7f, 31.3f, 35.9f, 39.7f, 43.3f};
    static const float kAllPassMs[] = {5.1f, 1.9f};
    // Stretches the comb lines with the room: size 0.1 gives 0.52, 0.5 gives 1 and 1 gives 1.6.
    // The all-passes keep their lengths.
    const float scale = 0.4f + 1.2f * reverb.size;
    const float damp = reverb.damp;
    const float norm = 1.0f / static_cast<float>(std::size(kCombMs));
    std::vector<float> wet(s.size(), 0.0f);
    std::vector<float> line;
    for (float ms : kCombMs) {
        float seconds = ms * scale / 1000;
        line.assign(static_cast<size_t>(seconds * kRate), 0.0f);
        // Sets the loss per trip round the line so that all lines fall 60 dB in `time`, whatever
        // their length. A 39.7 ms line with a time of 1 s gets 10^-0.119, about 0.76.
        const float feedback = std::pow(10.0f, -3 * seconds / reverb.time);
        float damped = 0;
        size_t at = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            float out = line[at];
            // A low-pass inside the loop, so high frequencies lose more on each trip and die
            // first. With damp 0 it does nothing.
            damped = out * (1 - damp) + damped * damp;
            line[at] = s[i] + feedback * damped;
            if (++at == line.size()) at = 0;
            // The combs read the dry sound and write to a separate buffer, so none hears another;
            // `norm` averages them.
            wet[i] += out * norm;
        }
    }
    for (float ms : kAllPassMs) {
        line.assign(static_cast<size_t>(ms * kRate / 1000), 0.0f);
        size_t at = 0;
        for (float& w : wet) {
            float buffered = line[at];
            // An all-pass lets every frequency through at equal strength but spreads it in time,
            // which blurs the separate repeats of the combs. Both lines must use the same factor
            // of 0.5 for that to hold.
            float y = buffered - 0.5f * w;
            line[at] = w + 0.5f * y;
            if (++at == line.size()) at = 0;
            w = y;
        }
    }
    for (size_t i = 0; i < s.size(); ++i) s[i] += reverb.mix * wet[i];
}

float TailSeconds(const Recipe& r) {
    float tail = 0;
    if (r.echo.delay > 0) {
        // Solves feedback^n = 0.001 for the number of repeats until the echo is 60 dB down. With
        // feedback 0.3 that is about 5.7, so a delay of 0.2 s needs about 1.35 s. Near-zero
        // feedback takes the other branch, which avoids the logarithm of 0.
        float repeats = r.echo.feedback > 0.001f ? std::log(0.001f) / std::log(r.echo.feedback) : 1;
        tail += r.echo.delay * (repeats + 1);
    }
    // The times add up because the reverb runs on the echo's output.
    if (r.reverb.time > 0) tail += r.reverb.time;
    return std::min(tail, 6.0f);
}

// A high-pass at about 15 Hz. A steady offset cancels in x - lastIn, and what remains in lastOut
// decays away, while audible pitches pass almost unchanged.
void RemoveDc(std::vector<float>& s) {
    const float pole = 1 - kTwoPi * 15 / kRate;
    float lastIn = 0, lastOut = 0;
    for (float& x : s) {
        float y = x - lastIn + pole * lastOut;
        lastIn = x;
        lastOut = y;
        x = y;
    }
}

// Half-cosine ramps that bring the first and the last sample to exactly 0. In a sound shorter than
// a ramp, the ramp shrinks to fit and the two overlap.
void Fade(std::vector<float>& s, float inSeconds, float outSeconds) {
    size_t in = std::min(s.size(), static_cast<size_t>(inSeconds * kRate));
    size_t out = std::min(s.size(), static_cast<size_t>(outSeconds * kRate));
    for (size_t i = 0; i < in; ++i) s[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / in);
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / out);
}

}  // namespace

// Variant 0 is the recipe as written. Each rendered layer takes its noise seed from the shared
// generator in turn, so adding or moving a layer changes the random values of those after it.
std::vector<float> RenderRecipe(const Recipe& r, int variant, uint64_t seed) {
    Rng rng(HashName(r.name) ^ (seed * 0xD6E8FEB86659FD93ull) ^ (static_cast<uint64_t>(variant) << 32));

    // Each layer's length, and the body of the sound: everything before the tails.
    std::vector<float> lengths;
    float body = 0;
    for (auto& layer : r.layers) {
        float length = layer.length >= 0 ? layer.length : layer.env.NaturalLength();
        // A layer that holds runs to the end of the sound. ParseRecipe has made sure that r.length
        // is set in that case.
        if (length < 0) length = r.length - layer.at;
        lengths.push_back(length);
        body = std::max(body, layer.at + length);
    }
    // The recipe's own length wins over the layers, and anything longer is cut below.
    if (r.length >= 0) body = r.length;
    body = std::clamp(body, 1.0f / kRate, kLongestSound);

    // A loop renders a little past its end, and the overhang is cross-faded into its start.
    float crossfade = r.loop ? std::min(0.5f, body / 4) : 0;
    float tail = r.loop ? 0 : TailSeconds(r);
    std::vector<float> s(static_cast<size_t>(std::min(body + crossfade + tail, kLongestSound) * kRate) + 1, 0.0f);
    float dryEnd = body + crossfade;
    for (size_t i = 0; i < r.layers.size(); ++i) {
        Variation v;
        if (variant > 0) {
            v.pitch = 1 + r.vary * rng.Signed();
            v.cutoff = 1 + r.vary * rng.Signed();
            v.gain = 1 + 0.5f * r.vary * rng.Signed();
        }
        const SoundLayer& layer = r.layers[i];
        float length = std::min(lengths[i], dryEnd - layer.at);
        // A holding layer has to sound through the overhang too, or the cross-fade would have
        // nothing to blend.
        if (r.loop && layer.length < 0 && layer.env.NaturalLength() < 0) length = dryEnd - layer.at;
        // A layer that starts at or after the end has no length left and is skipped.
        if (length > 0) RenderLayer(layer, v, length, rng.Next(), s);
    }

    if (!r.filters.empty() || r.drive > 0) {
        // Sweeps in the sound's own filters span the body, not the tail.
        FilterChain master(r.filters, 1, body);
        for (size_t block = 0; block < s.size(); block += kBlock) {
            if (!master.empty()) master.Update(static_cast<float>(block) / kRate);
            size_t end = std::min(s.size(), block + kBlock);
            for (size_t i = block; i < end; ++i) s[i] = master.Process(Drive(s[i], r.drive));
        }
    }

    if (r.loop) {
        size_t n = static_cast<size_t>(body * kRate);
        size_t x = static_cast<size_t>(crossfade * kRate);
        for (size_t i = 0; i < x && n + i < s.size(); ++i) {
            // Sine and cosine squared add up to 1, which keeps the loudness even across the blend.
            // At i = 0 the result is purely s[n], the sample that followed s[n - 1], so the wrap
            // continues the sound.
            float a = std::numbers::pi_v<float> / 2 * static_cast<float>(i) / static_cast<float>(x);
            s[i] = s[i] * std::sin(a) + s[n + i] * std::cos(a);
        }
        s.resize(n);
        // The tails, and the filter that takes out any offset, run over the loop played twice: the
        // second round starts with what the first left ringing, as it will when it loops.
        std::vector<float> twice(s);
        twice.insert(twice.end(), s.begin(), s.end());
        ApplyEcho(r.echo, twice);
        ApplyReverb(r.reverb, twice);
        RemoveDc(twice);
        // Keeps the second round only. No trim or fade follows for a loop, as either would break
        // the join.
        s.assign(twice.begin() + static_cast<std::ptrdiff_t>(n), twice.end());
    } else {
        ApplyEcho(r.echo, s);
        ApplyReverb(r.reverb, s);
        RemoveDc(s);
        float peak = 0;
        for (float x : s) peak = std::max(peak, std::abs(x));
        // Trimming comes before the fade, which would otherwise fall on silence and leave the real
        // end abrupt. In an entirely silent sound nothing is below 0, so it keeps its length.
        size_t last = s.size();
        while (last > 0 && std::abs(s[last - 1]) < peak * 3e-4f) --last;  // below -70 dB is silence
        s.resize(std::max<size_t>(last, 1));
        Fade(s, 0.001f, 0.006f);
    }

    float peak = 0;
    for (float x : s) peak = std::max(peak, std::abs(x));
    // A silent sound stays as it is, since there is no peak to divide by.
    if (peak > 0) {
        float gain = r.level / peak;
        for (float& x : s) x *= gain;
    }
    // The buffer was made long enough for the longest tail; the clip keeps only what sounds.
    s.shrink_to_fit();
    return s;
}

// Figures for judging a rendered sound; an empty one returns the defaults.
PcmStats Measure(const std::vector<float>& s, int rate) {
    PcmStats stats;
    if (s.empty()) return stats;
    stats.seconds = static_cast<float>(s.size()) / static_cast<float>(rate);
    // Summed in double, so that small squares are not lost against a large total in a long sound.
    double sum = 0;
    for (float x : s) {
        stats.peak = std::max(stats.peak, std::abs(x));
        sum += static_cast<double>(x) * x;
    }
    stats.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    // A quarter of a millisecond, 12 samples at a rate of 48000, but never more than the sound
    // has, which keeps the indices below in range.
    size_t edge = std::min(s.size() - 1, static_cast<size_t>(rate / 4000));
    // The first and last samples count as steps from and to silence, and the loop looks for larger
    // jumps close by. A high value at either end would be heard as a click.
    stats.startStep = std::abs(s[0]);
    stats.endStep = std::abs(s.back());
    for (size_t i = 1; i <= edge; ++i) {
        stats.startStep = std::max(stats.startStep, std::abs(s[i] - s[i - 1]));
        stats.endStep = std::max(stats.endStep, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    size_t crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    // A wave crosses zero twice per cycle, so 880 crossings in 1 s mean 440 Hz. For noise or mixed
    // sounds this is only a rough measure of brightness.
    stats.crossingHz = static_cast<float>(crossings) / 2 / stats.seconds;
    return stats;
}

}  // namespace fv::synth
