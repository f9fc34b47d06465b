// A quick match as a player has it: the real game, drawn at 1280x720 in a window of its own, goes
// from the menu into a round with the six bots and fights it by touches, as the driver's autoplay
// does. It runs in a fresh process, so the peak resident memory is the match's and not what the
// bench's other cases left. Frame times are the wall time between frames over the whole fight,
// from the first frame with the soldier armed, each frame drawn and finished, so that whatever the
// fight meets for the first time (a side's first bot, a shader, an effect) counts; the
// processor time that each frame took in all of the process's threads (`cpu_*`), the software
// driver's among them; and the processor time of the game's own thread alone (`thread_*`), which
// holds the game's work and not the waits for a core that a busy machine adds to the wall time.
// With FRONTVEIL_BENCH_FRAMES=FILE it also writes each measured frame there, one a line.
#include "apps/boot.h"
#include "apps/game_entry.h"
#include "engine/input/input.h"
#include "engine/input/window.h"
#include "engine/os/platform.h"
#include "engine/render/particle_drawing.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "tools/bench/bench.h"
#include "tools/drive/driver.h"
#include "tools/drive/quiet_desktop.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <ctime>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fv::bench {
namespace {

constexpr const char* kInner = "FRONTVEIL_BENCH_MATCH";

// The first start's screens, then quick play into a round and a fight with the bots.
const std::string kScript = std::string(kFirstStartScript) + R"(tap GameSelectEkraniAc
until shown QuickJoinTDM
tap QuickJoinTDM
until shown AmmoText 60
measure
autoplay 60
)";

double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

/// Processor time of all the process's threads (the driver's among them), which other programs on
/// the machine do not inflate as they do the wall time.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// Processor time of the calling thread alone.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    auto at = static_cast<size_t>(std::llround(p * static_cast<double>(values.size() - 1)));
    return values[std::min(at, values.size() - 1)];
}

/// The match itself, in the fresh process: prints its figures as `name value`, one a line.
int RunMatch() {
    char folder[] = "/tmp/frontveil-bench-match-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    Launch launch;
    launch.driven = true;
    launch.width = 1280;
    launch.height = 720;
    launch.seed = 4;
    launch.dataDir = folder;
    if (apps::Prepare("frontveil-bench", launch)) return 1;
    auto window = Window::Open({.width = launch.width, .height = launch.height, .offscreen = true});
    auto clock = std::make_unique<SimulatedClock>();
    SimulatedClock* simulated = clock.get();
    Platform::Use(drive::QuietDesktop());
    Engine engine(std::move(clock));
    Renderer renderer(*window);
    renderer.Attach(engine, true);
    DrawParticlesWith(renderer, engine);
    InstallInput(engine, {.systemEvents = false,
                          .touchDevice = false,
                          .screenSize = {static_cast<float>(launch.width), static_cast<float>(launch.height)}});
    drive::Driver driver(engine, simulated);
    SetupGame(launch);
    AddGameCommands(driver);

    // `measure` in the script starts the count of the frames.
    bool fighting = false;
    std::vector<double> frames, cpuFrames, threadFrames;
    auto last = std::chrono::steady_clock::now();
    double lastCpu = ProcessCpuMs(), lastThread = ThreadCpuMs();
    driver.Add("measure", "measure", [&](drive::Driver&, const drive::Args&) {
        fighting = true;
        return drive::Reply::Ok();
    });
    engine.AddHook(Step::EndOfFrame, "bench frame time", [&] {
        renderer.Finish();
        auto now = std::chrono::steady_clock::now();
        double cpu = ProcessCpuMs(), thread = ThreadCpuMs();
        if (fighting) {
            frames.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            cpuFrames.push_back(cpu - lastCpu);
            threadFrames.push_back(thread - lastThread);
        }
        last = now;
        lastCpu = cpu;
        lastThread = thread;
    });
    Scenes::Load(0);
    std::istringstream script(kScript);
    std::ostringstream replies;
    int status = driver.RunScript(script, replies);
    std::filesystem::remove_all(folder);
    if (status != 0 || frames.empty()) {
        std::fprintf(stderr, "frontveil-bench: the match did not run:\n%s", replies.str().c_str());
        return 1;
    }
    double median = Percentile(frames, 0.5), worst = Percentile(frames, 0.99);
    double cpuMedian = Percentile(cpuFrames, 0.5), cpuWorst = Percentile(cpuFrames, 0.99);
    std::printf("peak_rss_mib %.3f\nframe_median_ms %.3f\nframe_p99_ms %.3f\np99_over_median %.3f\nframes %zu\n",
                PeakMiB(), median, worst, worst / median, frames.size());
    std::printf("cpu_median_ms %.3f\ncpu_p99_ms %.3f\ncpu_p99_over_median %.3f\n", cpuMedian, cpuWorst,
                cpuWorst / cpuMedian);
    double threadMedian = Percentile(threadFrames, 0.5), threadWorst = Percentile(threadFrames, 0.99);
    std::printf("thread_median_ms %.3f\nthread_p99_ms %.3f\nthread_p99_over_median %.3f\n", threadMedian, threadWorst,
                threadWorst / threadMedian);
    if (const char* path = std::getenv("FRONTVEIL_BENCH_FRAMES")) {
        std::ofstream each(path);
        each.precision(6);
        each << "frame wall_ms cpu_ms thread_ms\n";
        for (size_t i = 0; i < frames.size(); ++i)
            each << i << ' ' << frames[i] << ' ' << cpuFrames[i] << ' ' << threadFrames[i] << '\n';
    }
    std::fflush(stdout);
    return 0;
}

std::vector<Figure> MatchInFreshProcess() {
    int out[2];
    if (pipe(out) != 0) return {{"failed", 1, ""}};
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv(kInner, "1", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        execl("/proc/self/exe", "frontveil-bench", "match", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::vector<Figure> figures;
    FILE* lines = fdopen(out[0], "r");
    std::array<char, 256> line{};
    while (lines && std::fgets(line.data(), line.size(), lines)) {
        std::istringstream in(line.data());
        std::string name;
        double value = 0;
        if (in >> name >> value)
            figures.push_back({name, value, name.ends_with("_mib") ? "MiB" : name.ends_with("_ms") ? "ms" : ""});
    }
    if (lines) fclose(lines);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || figures.empty()) return {{"failed", 1, ""}};
    return figures;
}

FV_BENCH("match",
         "quick play into a round with six bots, fought for 60 s, drawn at 1280x720: peak memory and frame times", [] {
             if (std::getenv(kInner)) std::exit(RunMatch());
             return MatchInFreshProcess();
         });

}  // namespace
}  // namespace fv::bench
