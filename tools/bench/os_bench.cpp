// What a save costs, and what the input step adds to a frame.
#include "engine/input/input.h"
#include "engine/os/files.h"
#include "engine/scene/scene.h"
#include "tools/bench/bench.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

FV_BENCH("save_replace", "ReplaceFile of a 20 kB profile, whole, synced to disk", [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "frontveil-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, which is why the pattern is a mutable
    // string; from here on it holds the real folder name.
    if (!::mkdtemp(pattern.data())) return std::vector<fv::bench::Figure>{{"failed", 1, ""}};
    const std::string& folder = pattern;
    std::string profile(static_cast<size_t>(20) * 1024, 'x');
    const int saves = 40;
    auto start = Clock::now();
    // The path stays the same, so each save after the first replaces an existing file. The mean is
    // over all 40, the first included.
    for (int i = 0; i < saves; ++i) fv::ReplaceFile(folder + "/UserProfile_bench.json", profile);
    double ms = fv::bench::MsSince(start) / saves;
    std::filesystem::remove_all(folder);
    return std::vector<fv::bench::Figure>{{"ms_per_save", ms, "ms"}};
});

FV_BENCH("input_step", "frame cost of an empty world, without and with the input step and ten fingers down", [] {
    // Each call builds an engine of its own, so the two runs differ only in the input work, and
    // the gap between the two figures is its cost.
    auto perFrame = [](bool withInput) {
        fv::Engine engine(std::make_unique<fv::SimulatedClock>());
        if (withInput) {
            fv::InstallInput(engine, {.systemEvents = false});
            for (int f = 0; f < 10; ++f) {
                fv::Input::Push({.kind = fv::InputEvent::Kind::TouchDown, .id = f, .position = {10.0f * f, 10}});
            }
        }
        const int frames = 20000;
        auto start = Clock::now();
        for (int i = 0; i < frames; ++i) {
            // One move a frame, going round the ten ids put down above: finger 3 moves in frames
            // 3, 13, 23 and so on. The cost of the push itself is in the figure.
            if (withInput) fv::Input::Push({.kind = fv::InputEvent::Kind::TouchMove, .id = i % 10, .position = {1, 1}});
            engine.Frame();
        }
        double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
        // Input is reached through static calls and not through the engine object, so it is
        // cleared here rather than left to the next run.
        fv::Input::Reset();
        return us;
    };
    return std::vector<fv::bench::Figure>{{"frame_us_without", perFrame(false), "us"},
                                          {"frame_us_with", perFrame(true), "us"}};
});

}  // namespace
