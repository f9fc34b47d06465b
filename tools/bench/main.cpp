// frontveil-bench [NAME...] [--list]: runs the named cases (all without names) and prints each figure
// as one line, `case.figure value unit`.
#include "tools/bench/bench.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fv::bench {

// A function-local static is built on the first call, so the list is ready even for a caller that
// runs while another source file's statics are still being set up. Callers share the one list by
// reference, and its order is the order in which main lists and runs the cases.
std::vector<Case>& Cases() {
    static std::vector<Case> cases;
    return cases;
}

// Dropping the six characters of `VmRSS:` leaves padding, a number in kB and the unit; stod skips
// the first and stops at the last. So 204800 kB gives 200. Without such a line the result is 0.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

double MsSince(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

namespace {

// With the error argument a failed read gives an empty path instead of throwing, and Sibling then
// returns the bare name.
std::filesystem::path Self() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

}  // namespace

// Two parents up: /opt/x/bin/frontveil-bench looks for /opt/x/share/frontveil. Otherwise `data` is
// taken relative to the working directory.
std::string DataFolder() {
    auto installed = Self().parent_path().parent_path() / "share" / "frontveil";
    return std::filesystem::is_directory(installed) ? installed.string() : "data";
}

std::string Sibling(const char* name) {
    return (Self().parent_path() / name).string();
}

}  // namespace fv::bench

int main(int argc, char** argv) {
    using namespace fv::bench;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) {
            for (auto& c : Cases()) std::printf("%-28s %s\n", c.name.c_str(), c.what.c_str());
            return 0;
        }
        if (argv[i][0] == '-') {
            std::fprintf(stderr, "frontveil-bench: unknown option %s (try --list)\n", argv[i]);
            return 2;
        }
        wanted.emplace_back(argv[i]);
    }
    int ran = 0;
    for (auto& c : Cases()) {
        bool pick = wanted.empty();
        // Names must match exactly, and a name given twice still runs its case once.
        for (auto& w : wanted) pick |= c.name == w;
        if (!pick) continue;
        ++ran;
        for (auto& f : c.run()) {
            std::printf("%s.%s %.3f %s\n", c.name.c_str(), f.name.c_str(), f.value,
                        f.unit.empty() ? "-" : f.unit.c_str());
        }
        // Flushed after each case, so finished figures show while a long case runs.
        std::fflush(stdout);
    }
    if (ran == 0) {
        std::fprintf(stderr, "frontveil-bench: no case matched (try --list)\n");
        return 2;
    }
    return 0;
}
