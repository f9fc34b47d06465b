// Launch to first screen: the real game started as a new player starts it, in a fresh data folder,
// timed by its own line at the first frame it shows.
#include "tools/bench/bench.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fv::bench {
namespace {

/// One start: milliseconds from launch to the first frame, or a negative number when it failed.
double OneLaunch(const std::string& game) {
    char folder[] = "/tmp/frontveil-launch-XXXXXX";
    if (!mkdtemp(folder)) return -1;
    int out[2];
    if (pipe(out) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        execl(game.c_str(), game.c_str(), "--data-dir", folder, "--seed", "1", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    double ms = -1;
    std::array<char, 1024> line{};
    const std::string marker = "first frame shown ";
    while (lines && std::fgets(line.data(), line.size(), lines)) {
        std::string text = line.data();
        auto at = text.find(marker);
        if (at == std::string::npos) continue;
        ms = std::atof(text.c_str() + at + marker.size());
        break;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (lines) fclose(lines);
    std::filesystem::remove_all(folder);
    return ms;
}

FV_BENCH("launch", "the game started in a fresh data folder until its first frame is shown, median of 5", [] {
    std::string game = Sibling("frontveil");
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        double ms = OneLaunch(game);
        if (ms >= 0) times.push_back(ms);
    }
    if (times.empty()) return std::vector<Figure>{{"failed", 1, ""}};
    std::sort(times.begin(), times.end());
    return std::vector<Figure>{{"first_screen_ms", times[times.size() / 2], "ms"}, {"worst_ms", times.back(), "ms"}};
});

}  // namespace
}  // namespace fv::bench
