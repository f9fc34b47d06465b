// What sound costs: rendering the library at load, its memory, and a frame's work with a full pool.
#include "engine/audio/audio.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/scene/scene.h"
#include "tools/bench/bench.h"

#include <chrono>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

FV_BENCH("sound_library", "parse and render every recipe in data/sounds, and the PCM it keeps", [] {
    // Empties the library first, so that the names and samples counted below come from this load
    // alone.
    fv::AudioClip::ClearLibrary();
    auto start = Clock::now();
    fv::AudioClip::LoadLibrary(fv::bench::DataFolder() + "/sounds");
    double ms = fv::bench::MsSince(start);
    double samples = 0, seconds = 0;
    auto names = fv::AudioClip::Names();
    for (auto& name : names) {
        auto clip = fv::AudioClip::Find(name);
        // Samples are summed over all variants of a sound, while its length is added once. The
        // memory figure can therefore be larger than the seconds of audio suggest.
        for (int v = 0; v < clip->variantCount(); ++v) samples += static_cast<double>(clip->samples(v).size());
        seconds += clip->length();
    }
    // Counts two bytes a sample: 524288 samples make 1 MiB.
    return std::vector<fv::bench::Figure>{{"load_ms", ms, "ms"},
                                          {"sounds", static_cast<double>(names.size()), ""},
                                          {"audio_seconds", seconds, "s"},
                                          {"pcm_mib", samples * 2 / (1 << 20), "MiB"}};
});

FV_BENCH("sound_mix", "32 moving 3D voices: the engine's per-frame placement, and mixing one second", [] {
    fv::Engine engine(std::make_unique<fv::SimulatedClock>());
    // Opens as many voices as there are sources below, so that each source can hold one.
    fv::Audio::OpenLoopback(44100, 32);
    fv::Object::Create("camera")->Add<fv::AudioListener>();
    std::vector<float> tone(44100);
    // 0.0627 radians a sample over 44100 samples is about 440 cycles, in one second of sound at
    // the loopback's rate.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(0.0627f * static_cast<float>(i));
    auto clip = fv::AudioClip::FromSamples("tone", tone);
    std::vector<fv::AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto object = fv::Object::Create("source");
        // Source 13, for example, gets row 1 and column 5 and stands at x 1, z 2.
        int row = i / 8, column = i % 8;  // four rows of eight in front of the listener
        object->transform().SetPosition({static_cast<float>(column) - 4, 0, static_cast<float>(row) + 1});
        auto& s = object->AddWith<fv::AudioSource>([&](fv::AudioSource& a) {
            a.clip = clip;
            // Looping keeps the one-second tone sounding through both measurements.
            a.loop = true;
            a.spatialBlend = 1;
        });
        s.Play();
        sources.push_back(&s);
    }
    const int frames = 2000;
    auto start = Clock::now();
    for (int f = 0; f < frames; ++f) {
        // Moves every source before each update, so that no frame finds the positions unchanged.
        // Over 2000 frames each drifts 20 units along x.
        for (auto* s : sources) s->transform().Translate({0.01f, 0, 0});
        fv::Audio::Update();
    }
    // Milliseconds for all frames become microseconds for one: 100 ms over 2000 frames is 50 us.
    double updateUs = fv::bench::MsSince(start) * 1000 / frames;
    start = Clock::now();
    fv::Audio::Render(44100);
    double mixMs = fv::bench::MsSince(start);
    // Read before Close, while the voices are still held. A number below 32 would mean that the
    // timings cover a smaller load.
    int busy = fv::Audio::voicesInUse();
    fv::Audio::Close();
    return std::vector<fv::bench::Figure>{
        {"update_us", updateUs, "us"}, {"mix_one_second_ms", mixMs, "ms"}, {"voices", static_cast<double>(busy), ""}};
});

}  // namespace
