// The online arenas: how long each takes to load and build (a fresh model library each time, as
// when a match starts), and its frame rate at 1280x720 on the middle preset from its player-height
// preview camera.
#include "engine/content/map.h"
#include "engine/input/window.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "tools/bench/bench.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

const char* const kArenas[] = {"ice_town", "rust_harbour", "dust_outpost", "foundry", "timber_camp"};

std::string DataFolder() {
    char path[4096] = {};
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::filesystem::path exe = n > 0 ? std::filesystem::path(std::string(path, static_cast<size_t>(n))) : "";
    auto installed = exe.parent_path().parent_path() / "share" / "frontveil";
    return std::filesystem::is_directory(installed) ? installed.string() : "data";
}

FV_BENCH("arenas", "load ms, triangles and middle-preset fps at 1280x720 from the preview camera, per arena", [] {
    std::vector<fv::bench::Figure> out;
    std::string data = DataFolder();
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

}  // namespace
