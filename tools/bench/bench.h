#pragma once
// frontveil-bench's cases. Each file under tools/bench/ registers its cases with FV_BENCH; the
// program runs the ones asked for and prints one line of figures for each.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fv::bench {

/// The driver's lines for a first start as a new player passes it: the privacy panel, a guest's
/// sign-in, the tutorial left for later, the first country, and the starting rifle upgraded far
/// enough that the menu offers no free upgrade before a battle.
inline constexpr const char* kFirstStartScript = R"(until shown AcceptPrivacy
tap AcceptPrivacy
until shown OnClickLoginAsGuestButton
tap OnClickLoginAsGuestButton
until scene Menu 20
until shown CancelPlay
tap CancelPlay
set save Tutor 1
until shown Turkey
tap 0
set save SilahSeviye5 15
)";

/// One measured figure: "frame_ms 4.2", "fps 240", "rss_mib 88".
struct Figure {
    std::string name;
    double value;
    std::string unit;
};

struct Case {
    std::string name;
    std::string what;  // one line: what is measured and on what
    std::function<std::vector<Figure>()> run;
};

std::vector<Case>& Cases();

struct Registrar {
    Registrar(std::string name, std::string what, std::function<std::vector<Figure>()> run) {
        Cases().push_back({std::move(name), std::move(what), std::move(run)});
    }
};

/// Resident memory of this process, in MiB.
double ResidentMiB();

/// Milliseconds since `since`.
double MsSince(std::chrono::steady_clock::time_point since);

/// The data folder installed beside this program (`../share/frontveil`), or "data" when there is none.
std::string DataFolder();

/// The path of a program installed beside this one.
std::string Sibling(const char* name);

}  // namespace fv::bench

#define FV_BENCH_CONCAT2(a, b) a##b
#define FV_BENCH_CONCAT(a, b) FV_BENCH_CONCAT2(a, b)
#define FV_BENCH(name, what, ...) \
    static ::fv::bench::Registrar FV_BENCH_CONCAT(benchCase, __LINE__)(name, what, __VA_ARGS__)
