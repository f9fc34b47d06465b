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

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

std::string SoundsFolder() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "share" / "frontveil" / "sounds").string();
}

FV_BENCH("sound_library", "parse and render every recipe in data/sounds, and the PCM it keeps", [] {
    fv::AudioClip::ClearLibrary();
    auto start = Clock::now();
    fv::AudioClip::LoadLibrary(SoundsFolder());
    double ms = Ms(start);
    double samples = 0, seconds = 0;
    auto names = fv::AudioClip::Names();
    for (auto& name : names) {
        auto clip = fv::AudioClip::Find(name);
        for (int v = 0; v < clip->variantCount(); ++v) samples += static_cast<double>(clip->samples(v).size());
        seconds += clip->length();
    }
    return std::vector<fv::bench::Figure>{{"load_ms", ms, "ms"},
                                          {"sounds", static_cast<double>(names.size()), ""},
                                          {"audio_seconds", seconds, "s"},
                                          {"pcm_mib", samples * 2 / (1 << 20), "MiB"}};
});

FV_BENCH("sound_mix", "32 moving 3D voices: the engine's per-frame placement, and mixing one second", [] {
    fv::Engine engine(std::make_unique<fv::SimulatedClock>());
    fv::Audio::OpenLoopback(44100, 32);
    fv::Object::Create("camera")->Add<fv::AudioListener>();
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(0.0627f * static_cast<float>(i));
    auto clip = fv::AudioClip::FromSamples("tone", tone);
    std::vector<fv::AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto object = fv::Object::Create("source");
        object->transform().SetPosition({static_cast<float>(i % 8) - 4, 0, static_cast<float>(i / 8) + 1});
        auto& s = object->AddWith<fv::AudioSource>([&](fv::AudioSource& a) {
            a.clip = clip;
            a.loop = true;
            a.spatialBlend = 1;
        });
        s.Play();
        sources.push_back(&s);
    }
    const int frames = 2000;
    auto start = Clock::now();
    for (int f = 0; f < frames; ++f) {
        for (auto* s : sources) s->transform().Translate({0.01f, 0, 0});
        fv::Audio::Update();
    }
    double updateUs = Ms(start) * 1000 / frames;
    start = Clock::now();
    fv::Audio::Render(44100);
    double mixMs = Ms(start);
    int busy = fv::Audio::voicesInUse();
    fv::Audio::Close();
    return std::vector<fv::bench::Figure>{
        {"update_us", updateUs, "us"}, {"mix_one_second_ms", mixMs, "ms"}, {"voices", static_cast<double>(busy), ""}};
});

}  // namespace
