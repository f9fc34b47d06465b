// frontveil-sound: listen to and look at the sound recipes without starting the game.
//
//   frontveil-sound [--sounds DIR] check                   load every recipe; status 1 on the first fault
//   frontveil-sound [--sounds DIR] list                    one line per sound: length, peak, loudness, brightness
//   frontveil-sound [--sounds DIR] render NAME OUT.wav [--variant N]   a 16-bit mono WAV of one sound
//   frontveil-sound [--sounds DIR] picture NAME OUT.png [--variant N]  its spectrogram: time across, 40 Hz-16 kHz up
//   frontveil-sound [--sounds DIR] play NAME...              through the sound device, one after another
//
// DIR defaults to the sounds beside the program (<prefix>/share/frontveil/sounds).
#include "engine/audio/audio.h"
#include "engine/audio/clip.h"
#include "engine/audio/recipe.h"
#include "engine/audio/source.h"
#include "engine/audio/synth.h"
#include "engine/base/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

// Relies on Linux's /proc/self/exe link to find the running program. Two parent steps drop the
// file name and its directory, so /opt/x/bin/tool yields /opt/x/share/frontveil/sounds. If the
// link can't be read, the result is relative to the working directory.
std::string DefaultFolder() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "data/sounds";
    return (exe.parent_path().parent_path() / "share" / "frontveil" / "sounds").string();
}

// Emits the lowest byte first whatever the host's byte order, as WAV requires: 0x1234 in two bytes
// goes out as 34 12. Bits above the requested width are dropped.
void WriteLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    WriteLe(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    WriteLe(out, 16, 4);
    WriteLe(out, 1, 2);  // PCM
    WriteLe(out, 1, 2);  // mono
    WriteLe(out, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame below; both follow from one channel of 2-byte samples
    // and must change with the format.
    WriteLe(out, static_cast<uint32_t>(rate * 2), 4);
    WriteLe(out, 2, 2);
    WriteLe(out, 16, 2);
    out.write("data", 4);
    WriteLe(out, data, 4);
    for (float s : samples) {
        // Clamping comes before scaling so that a peak above 1 flattens instead of wrapping to the
        // opposite sign. Full scale is symmetric, so -1 becomes -32767.
        auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        WriteLe(out, static_cast<uint16_t>(v), 2);
    }
    return static_cast<bool>(out);
}

// In-place forward transform without scaling. The size must be a power of two, because both the
// reordering and the merging halve or double by whole steps.
void Fft(std::vector<std::complex<float>>& a) {
    size_t n = a.size();
    // Puts the input in bit-reversed order. j counts up from the top bit as i counts up from the
    // bottom: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from
    // being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Merges neighbouring transforms of len / 2 into ones of len. Both u and v are read before
    // either slot is overwritten, which is what lets this work without a second buffer.
    for (size_t len = 2; len <= n; len <<= 1) {
        float angle = -2 * std::numbers::pi_v<float> / static_cast<float>(len);
        std::complex<float> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Columns of 5 ms, rows from 40 Hz to 16 kHz on a log scale, brightness in dB from -90 to 0; a dark-to-amber ramp.
bool WriteSpectrogram(const std::string& path, const std::vector<float>& s, int rate) {
    // At 48000 Hz the hop is 240 samples, so successive windows overlap heavily.
    const size_t window = 1024, hop = static_cast<size_t>(rate / 200);
    const int height = 256;
    // A clip shorter than one hop still gets a column.
    int width = std::max(1, static_cast<int>(s.size() / hop));
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3), 0);
    std::vector<std::complex<float>> bins(window);
    for (int x = 0; x < width; ++x) {
        for (size_t i = 0; i < window; ++i) {
            size_t at = static_cast<size_t>(x) * hop + i;
            // The Hann taper fades the window's edges so that cutting the signal there doesn't
            // smear energy across bins. Past the clip's end the window is filled with zeros.
            float hann = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * static_cast<float>(i) / window);
            bins[i] = at < s.size() ? s[at] * hann : 0.0f;
        }
        Fft(bins);
        for (int y = 0; y < height; ++y) {
            // Equal steps in y are equal frequency ratios: y = 0 is 40 Hz and y = 128 is 800 Hz.
            float hz = 40.0f * std::pow(400.0f, static_cast<float>(y) / height);
            // At 48000 Hz, 800 Hz falls in bin 17. Low rows share bins, since these are about 47
            // Hz apart. The cap stays below half the sample rate when a clip's rate is low.
            size_t bin = std::min(window / 2 - 1, static_cast<size_t>(hz / rate * window));
            // A full-scale sine peaks near window / 4 under the Hann taper, so it reads about 0
            // dB. The tiny addend keeps silence from taking the log of zero.
            float db = 20 * std::log10(std::abs(bins[bin]) / (static_cast<float>(window) / 4) + 1e-9f);
            float t = std::clamp((db + 90) / 90, 0.0f, 1.0f);
            // Image rows run downwards, so y is flipped to put high frequencies at the top.
            unsigned char* p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
            // Red saturates at t = 0.625 while green climbs late: t = 0.5 gives 204, 63, 22.
            p[0] = static_cast<unsigned char>(255 * std::min(1.0f, t * 1.6f));
            p[1] = static_cast<unsigned char>(255 * t * t);
            p[2] = static_cast<unsigned char>(90 * t * (1 - t));
        }
    }
    return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

// Status 2 separates a bad command line from the 1 returned for failures.
int Usage() {
    std::fprintf(stderr,
                 "usage: frontveil-sound [--sounds DIR] check | list | render NAME OUT.wav [--variant N] |"
                 " picture NAME OUT.png [--variant N] | play NAME...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = DefaultFolder();
    int variant = 0;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value falls through to the dash test and prints the
        // usage. Options may stand anywhere among the words, and a repeated one overrides the
        // earlier.
        if (std::strcmp(argv[i], "--sounds") == 0 && i + 1 < argc)
            folder = argv[++i];
        else if (std::strcmp(argv[i], "--variant") == 0 && i + 1 < argc)
            variant = std::atoi(argv[++i]);
        else if (argv[i][0] == '-')
            return Usage();
        else
            words.emplace_back(argv[i]);
    }
    if (words.empty()) return Usage();
    fv::log::SetLevel(fv::log::Level::Warn);
    // Every command loads the whole library first, so this is where "check" does its real work,
    // and a faulty recipe stops the other commands too.
    try {
        fv::AudioClip::LoadLibrary(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const std::string& command = words[0];
    if (command == "check" && words.size() == 1) {
        std::printf("ok %zu sounds\n", fv::AudioClip::Names().size());
        return 0;
    }
    if (command == "list" && words.size() == 1) {
        std::printf("%-24s %8s %6s %7s %7s %8s\n", "sound", "variants", "sec", "peak", "rms_db", "zc_hz");
        for (auto& name : fv::AudioClip::Names()) {
            auto clip = fv::AudioClip::Find(name);
            // Only variant 0 is measured, so the figures don't describe a sound's other variants.
            auto stats = fv::synth::Measure(clip->samples(0), clip->frequency());
            std::printf("%-24s %8d %6.2f %7.3f %7.1f %8.0f%s\n", name.c_str(), clip->variantCount(), stats.seconds,
                        stats.peak, 20 * std::log10(stats.rms + 1e-9f), stats.crossingHz,
                        clip->loops() ? "  loop" : "");
        }
        return 0;
    }
    if (command == "play" && words.size() >= 2) {
        if (!fv::Audio::Open()) {
            std::fprintf(stderr, "no sound device to play on\n");
            return 1;
        }
        for (size_t i = 1; i < words.size(); ++i) {
            // Names are checked as they come up, so sounds before an unknown one have already
            // played.
            if (!fv::AudioClip::Exists(words[i])) {
                std::fprintf(stderr, "no sound named \"%s\"\n", words[i].c_str());
                return 1;
            }
            auto clip = fv::AudioClip::Find(words[i]);
            fv::PlayClipAtPoint(clip, {0, 0, 0});
            // Waiting out the clip plus a quarter second keeps sounds from overlapping and the
            // program from exiting during the last one.
            std::this_thread::sleep_for(std::chrono::duration<double>(clip->length() + 0.25));
        }
        return 0;
    }
    if ((command == "render" || command == "picture") && words.size() == 3) {
        if (!fv::AudioClip::Exists(words[1])) {
            std::fprintf(stderr, "no sound named \"%s\"\n", words[1].c_str());
            return 1;
        }
        auto clip = fv::AudioClip::Find(words[1]);
        // Variants count from 0, and atoi turns text that isn't a number into 0, which selects the
        // first.
        if (variant < 0 || variant >= clip->variantCount()) {
            std::fprintf(stderr, "%s has variants 0 to %d\n", words[1].c_str(), clip->variantCount() - 1);
            return 1;
        }
        bool ok = command == "render" ? WriteWav(words[2], clip->samples(variant), clip->frequency())
                                      : WriteSpectrogram(words[2], clip->samples(variant), clip->frequency());
        if (!ok) std::fprintf(stderr, "could not write %s\n", words[2].c_str());
        return ok ? 0 : 1;
    }
    // Unknown commands and wrong word counts end here, after the library has loaded.
    return Usage();
}
