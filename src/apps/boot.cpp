/*
 * Fills a Launch from the command line, then readies the process for it. ParseOptions lets CLI11
 * write into plain locals, passes the size and server texts to checkers that return a complaint or
 * nullopt, and stores the results in out.launch. Prepare takes that Launch afterwards, since the
 * data folder and the seed come from it. A caller that gets a number back must exit, because out
 * may then be half filled.
 */
#include "apps/boot.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/os/folders.h"
#include "engine/os/settings.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <regex>

namespace fv::apps {
namespace {

std::optional<std::string> CheckSize(const std::string& text, Launch& launch) {
    static const std::regex pattern("([0-9]{3,5})x([0-9]{3,5})");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return "--size must be WIDTHxHEIGHT, such as 1280x720";
    // The pattern allows three to five digits, so stoi can neither overflow nor meet a sign;
    // 99999x500 gets this far and is refused by the range check.
    int w = std::stoi(m[1]), h = std::stoi(m[2]);
    if (w < 320 || h < 240 || w > 7680 || h > 4320) return "--size must be from 320x240 to 7680x4320";
    launch.width = w;
    launch.height = h;
    return std::nullopt;
}

std::optional<std::string> CheckServer(const std::string& text) {
    // The last colon splits host from port, so a host may itself contain colons. An empty host is
    // refused.
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return "--server must be HOST:PORT, such as 127.0.0.1:7777";
    std::string port = text.substr(colon + 1);
    // Capping the length at five digits before stoi keeps it from throwing on a huge number; 70000
    // passes here and fails the range check below.
    bool digits = !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), ::isdigit);
    if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535) return "--server needs a port from 1 to 65535";
    return std::nullopt;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, bool drive, Parsed& out) {
    const char* program = drive ? "frontveil-drive" : "frontveil";
    CLI::App app(drive ? "Runs the game without a window from a script of commands." : "Frontveil.", program);
    std::string server, dataDir, size;
    uint64_t seed = 0;
    bool touch = false;
    app.add_option("--server", server, "the server to play on, HOST:PORT; none: the services run inside the game");
    app.add_option("--data-dir", dataDir, "where saves and settings go, instead of the XDG data folder");
    app.add_option("--size", size, "the window's size in pixels, WIDTHxHEIGHT");
    app.add_flag("--touch", touch, "count as a phone: the mouse is one finger");
    auto* seedOption = app.add_option("--seed", seed, "seeds the random numbers, so a run repeats");
    if (drive) app.add_option("script", out.script, "the script of commands; none or - for standard input");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError in CLI11, so its handler has to come first, or
        // --help would end with status 2.
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s (try --help)\n", program, e.what());
        return 2;
    }
    Launch& launch = out.launch;
    launch.driven = drive;
    launch.touch = touch;
    if (!size.empty()) {
        if (auto bad = CheckSize(size, launch)) {
            std::fprintf(stderr, "%s: %s\n", program, bad->c_str());
            return 2;
        }
    }
    if (!server.empty()) {
        if (auto bad = CheckServer(server)) {
            std::fprintf(stderr, "%s: %s\n", program, bad->c_str());
            return 2;
        }
    }
    launch.server = server;
    // Assigned only when the option was given, so otherwise launch.dataDir keeps its own default.
    if (app.count("--data-dir")) launch.dataDir = dataDir;
    // A driven run repeats by default; the game's own runs differ unless asked.
    if (*seedOption) {
        // The test above asks whether the option was given, not its value, so --seed 0 counts.
        launch.seed = seed;
    } else {
        launch.seed = drive ? 1 : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    return std::nullopt;
}

std::optional<int> Prepare(const char* program, const Launch& launch) {
    try {
        // The folder must be chosen first, because the log's path is asked of it on the next line.
        DataFolder::Choose(launch.dataDir);
        log::SetFile(DataFolder::File("frontveil.log"));
        Settings::Current();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
    Random::Seed(launch.seed);
    Launch::Set(launch);
    log::Info("[Boot] data folder {}, seed {}{}", DataFolder::Path(), launch.seed,
              launch.server.empty() ? "" : ", server " + launch.server);
    return std::nullopt;
}

}  // namespace fv::apps
