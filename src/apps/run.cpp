#include "apps/run.h"

#include "apps/game_entry.h"
#include "engine/audio/audio.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/window.h"
#include "engine/os/platform.h"
#include "engine/render/particle_drawing.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/ui/widget.h"
#include "tools/drive/driver.h"
#include "tools/drive/quiet_desktop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

namespace fv::apps {
namespace {

// Taken while the program's statics are made, before main: launch time is measured from here.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

bool DisplayOrOffscreenAsked() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return true;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

/// The game's own set-up; false (with the line printed) when it failed.
bool SetUp(const char* program, const Launch& launch, drive::Driver* driver) {
    try {
        SetupGame(launch);
        if (driver) AddGameCommands(*driver);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: cannot set up the game: %s\n", program, e.what());
        return false;
    }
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
    std::unique_ptr<Renderer> renderer;
    try {
        renderer = std::make_unique<Renderer>(*window);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frontveil: %s\n", e.what());
        return 1;
    }
    renderer->Attach(engine, false);  // the loop below presents each frame
    DrawParticlesWith(*renderer, engine);
    InstallInput(engine, {.systemEvents = true, .touchDevice = launch.touch});
    // Typed text comes only while a text field has the focus; a phone shows its keyboard for it.
    ui::Ui::textInputWanted() = [](bool wanted) { Input::SetTextEntry(wanted); };
    if (!SetUp("frontveil", launch, nullptr)) return 1;
    LoadFirstScene();
    // Frames are held to 60 a second: offscreen, or where the driver ignores vertical sync, nothing
    // else would pace them. A frame that ran late does not make the next ones hurry.
    const auto frame =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    auto next = std::chrono::steady_clock::now() + frame;
    bool shown = false;
    engine.Run([&] {
        window->Present();
        auto now = std::chrono::steady_clock::now();
        if (!shown) {
            shown = true;
            log::Info("[Boot] first frame shown {:.0f} ms after launch",
                      std::chrono::duration<double, std::milli>(now - kProgramStart).count());
        }
        if (now < next) std::this_thread::sleep_until(next);
        next = std::max(next, now) + frame;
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
        // A sound device mixes in real time, so which voices are still sounding (and so which
        // sounds a full pool drops, and the draws each play makes) would follow the machine's
        // speed. On simulated time the voices run their course in engine time instead, and a
        // seeded run repeats exactly.
        Audio::OpenSilent();
    } else {
        clock = std::make_unique<RealClock>();
    }
    Platform::Use(drive::QuietDesktop());
    Engine engine(std::move(clock));
    InstallInput(engine, {.systemEvents = false,
                          .touchDevice = launch.touch,
                          .screenSize = {static_cast<float>(launch.width), static_cast<float>(launch.height)}});
    drive::Driver driver(engine, simulated);
    if (!SetUp("frontveil-drive", launch, &driver)) return 1;
    LoadFirstScene();
    return driver.RunScript(fromFile ? static_cast<std::istream&>(file) : std::cin, std::cout);
}

}  // namespace fv::apps
