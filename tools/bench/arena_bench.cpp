// The online arenas: how long each takes to load and build (a fresh model library each time, as
// when a match starts), and its frame rate at 1280x720 on the middle preset from its player-height
// preview camera.
#include "engine/content/map.h"
#include "engine/input/window.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "tools/bench/bench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const kArenas[] = {"ice_town", "rust_harbour", "dust_outpost", "foundry", "timber_camp"};

FV_BENCH("arenas", "load ms, triangles and middle-preset fps at 1280x720 from the preview camera, per arena", [] {
    std::vector<fv::bench::Figure> out;
    std::string data = fv::bench::DataFolder();
    auto window = fv::Window::Open({.width = 1280, .height = 720, .offscreen = true, .resizable = false});
    bool warmed = false;
    for (const char* arena : kArenas) {
        fv::Renderer renderer(*window, fv::Quality::Middle);
        fv::Engine engine(std::make_unique<fv::SimulatedClock>());
        if (!warmed) {
            // The first build pays for the driver's and the texture generator's start-up.
            fv::content::ModelLibrary warm(data + "/models");
            auto street =
                fv::content::BuildMap(fv::content::LoadMap(data + "/maps/street.json", warm), warm, &renderer);
            fv::Object::DestroyImmediate(street.root);
            warmed = true;
        }
        auto start = std::chrono::steady_clock::now();
        fv::content::ModelLibrary library(data + "/models");
        auto map = fv::content::LoadMap(data + "/maps/" + arena + ".json", library);
        auto loaded = fv::content::BuildMap(map, library, &renderer);
        double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

        auto eye = fv::Object::Create("Eye");
        eye->SetTag("MainCamera");
        eye->Add<fv::Camera>();
        for (auto& m : loaded.markers)
            if (m.name == "Preview") eye->transform().SetPositionAndRotation(m.at, fv::Euler(m.turn));
        renderer.Attach(engine, true);
        for (int i = 0; i < 30; ++i) engine.Frame();
        renderer.Finish();
        const int frames = 90;
        auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) engine.Frame();
        renderer.Finish();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        out.push_back({std::string(arena) + "_load_ms", loadMs, "ms"});
        out.push_back({std::string(arena) + "_triangles", static_cast<double>(loaded.triangles), ""});
        out.push_back({std::string(arena) + "_fps_middle", frames / seconds, "fps"});
        renderer.Detach(engine);
    }
    return out;
});

// The whole scene of each online map as a player enters it from the menu: the map, the soldier,
// the HUD and the match controller, built in the real game run by the driver. The game logs the
// wall time of each scene's build; a map is to load in at most 0.7 s. The weapon is upgraded far
// enough that the menu offers no free upgrade before a battle.
const char* const kSceneNames[] = {"Street", "Ice Town", "Rust Harbour", "Dust Outpost", "Foundry", "Timber Camp"};

std::string MapSceneScript() {
    std::string script = fv::bench::kFirstStartScript;
    for (const char* name : kSceneNames)
        script +=
            std::string("until shown GameSelectEkraniAc 30\ntap GameSelectEkraniAc\nuntil shown QuickJoinTDM\ntap \"") +
            name + "\"\ntap QuickJoinTDM\nuntil scene \"" + name +
            "\" 60\nuntil shown AmmoText 60\ntap Scoreboard\nuntil shown Leave\ntap Leave\nuntil scene Menu 30\nwait "
            "3\n";
    return script;
}

FV_BENCH("map_scenes", "each online map's whole scene entered from the menu by quick play: its build in ms", [] {
    std::string drive = fv::bench::Sibling("frontveil-drive");
    char folder[] = "/tmp/frontveil-bench-scenes-XXXXXX";
    if (!mkdtemp(folder)) return std::vector<fv::bench::Figure>{{"failed", 1, ""}};
    std::string script = std::string(folder) + "/scenes.txt";
    std::ofstream(script) << MapSceneScript();
    std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '" + drive + "' --data-dir '" + folder +
                          "' --seed 3 '" + script + "' 2>&1";
    std::vector<fv::bench::Figure> out;
    double worst = 0;
    if (FILE* run = popen(command.c_str(), "r")) {
        std::array<char, 2048> line{};
        while (std::fgets(line.data(), line.size(), run)) {
            std::string text = line.data();
            for (const char* name : kSceneNames) {
                std::string marker = std::string("[Scenes] loaded ") + name + " (";
                auto at = text.find(marker);
                auto in = text.find(") in ", at == std::string::npos ? 0 : at);
                if (at == std::string::npos || in == std::string::npos) continue;
                double ms = std::atof(text.c_str() + in + 5);
                worst = std::max(worst, ms);
                std::string key = name;
                for (char& c : key) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                out.push_back({key + "_ms", ms, "ms"});
            }
        }
        pclose(run);
    }
    std::filesystem::remove_all(folder);
    if (out.size() != std::size(kSceneNames)) return std::vector<fv::bench::Figure>{{"failed", 1, ""}};
    out.push_back({"worst_ms", worst, "ms"});
    return out;
});

}  // namespace
