#include "apps/run.h"

#include "apps/game_entry.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/window.h"
#include "engine/os/platform.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "tools/drive/driver.h"
#include "tools/drive/quiet_desktop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

namespace fv::apps {
namespace {

bool DisplayOrOffscreenAsked() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return true;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void LoadFirstScene() {
    if (Scenes::Count() > 0) {
        Scenes::Load(0);
    } else {
        log::Warn("[Boot] no scenes are registered; running an empty world");
    }
}

}  // namespace

int RunGame(const Launch& launch) {
    if (!DisplayOrOffscreenAsked()) {
        std::fprintf(stderr,
                     "frontveil: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it on a desktop, "
                     "or with SDL_VIDEODRIVER=offscreen to run without showing anything\n");
        return 1;
    }
    std::unique_ptr<Window> window;
    try {
        window = Window::Open({.width = launch.width, .height = launch.height});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frontveil: %s\n", e.what());
        return 1;
    }
    Engine engine;
    InstallInput(engine, {.systemEvents = true, .touchDevice = launch.touch});
    SetupGame(launch);
    LoadFirstScene();
    // Offscreen there is no vertical sync to pace the frames, so they are held to 60 a second.
    const auto frame = std::chrono::duration<double>(1.0 / 60.0);
    auto next = std::chrono::steady_clock::now();
    engine.Run([&] {
        window->Present();
        if (window->offscreen()) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
            std::this_thread::sleep_until(next);
        }
    });
    return 0;
}

int RunDriven(const Parsed& parsed) {
    const Launch& launch = parsed.launch;
    std::ifstream file;
    bool fromFile = !parsed.script.empty() && parsed.script != "-";
    if (fromFile) {
        file.open(parsed.script);
        if (!file) {
            std::fprintf(stderr, "frontveil-drive: cannot read the script %s\n", parsed.script.c_str());
            return 1;
        }
    }
    std::unique_ptr<Clock> clock;
    SimulatedClock* simulated = nullptr;
    if (launch.server.empty()) {
        auto made = std::make_unique<SimulatedClock>();
        simulated = made.get();
        clock = std::move(made);
    } else {
        clock = std::make_unique<RealClock>();
    }
    Platform::Use(drive::QuietDesktop());
    Engine engine(std::move(clock));
    InstallInput(engine, {.systemEvents = false,
                          .touchDevice = launch.touch,
                          .screenSize = {static_cast<float>(launch.width), static_cast<float>(launch.height)}});
    drive::Driver driver(engine, simulated);
    SetupGame(launch);
    AddGameCommands(driver);
    LoadFirstScene();
    return driver.RunScript(fromFile ? static_cast<std::istream&>(file) : std::cin, std::cout);
}

}  // namespace fv::apps
