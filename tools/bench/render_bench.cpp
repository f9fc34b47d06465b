// Frames per second of the furnished street with ten animated soldiers in view, at 1280x720, on
// each quality preset.
#include "engine/content/map.h"
#include "engine/input/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "tools/bench/bench.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

/// Swings the limbs of a figure as a walk does.
class Walk : public fv::Component {
public:
    // Added to the angle of the swing, in radians; a different value for each figure keeps them
    // out of step.
    float phase = 0;
    void Update() override {
        // Seven radians a second make a full stride in about 0.9 s. The legs take the same sine
        // with opposite signs, so one goes forward as the other goes back.
        float t = fv::Time::time() * 7 + phase;
        for (auto [path, swing] : {std::pair{"Hips/LeftUpperLeg", 1.0f}, {"Hips/RightUpperLeg", -1.0f}}) {
            // A figure without this bone is left as it is, so the component also works on models
            // with fewer limbs.
            if (auto leg = transform().Find(path)) leg->SetLocalEulerAngles({std::sin(t) * 28 * swing, 0, 0});
        }
        if (auto spine = transform().Find("Hips/Spine")) spine->SetLocalEulerAngles({0, std::sin(t) * 6, 0});
        transform().Translate({0, 0, fv::Time::deltaTime() * 0.6f});
    }
};

// User and system time together. Seconds and microseconds are added apart, so no carry is needed:
// 1.9 s and 0.3 s give 1 + 1.2 = 2.2.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

struct Measured {
    double fps = 0, cpuMsPerFrame = 0, drawCalls = 0, triangles = 0;
};

// Each call makes its own window, renderer, engine and library, so one preset leaves no scene for
// the next. The order of the declarations matters: locals go in reverse, so the engine goes before
// the renderer attached to it, and the renderer before its window.
Measured Measure(fv::Quality quality) {
    int width = 1280, height = 720;
    // Takes a form such as 1920x1080. A number that cannot be read leaves its default in place.
    if (const char* size = std::getenv("FRONTVEIL_BENCH_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
    auto window = fv::Window::Open({.width = width, .height = height, .offscreen = true, .resizable = false});
    fv::Renderer renderer(*window, quality);
    fv::Engine engine(std::make_unique<fv::SimulatedClock>());
    std::string data = fv::bench::DataFolder();
    fv::content::ModelLibrary library(data + "/models");
    auto map = fv::content::LoadMap(data + "/maps/street.json", library);
    auto loaded = fv::content::BuildMap(map, library, &renderer);
    const auto& soldier = library.Built("figures/soldier");
    const auto& rifle = library.Built("weapons/rifle");
    for (int i = 0; i < 10; ++i) {
        auto figure = fv::content::SpawnModel(soldier);
        // Figure 7 is in row 1, column 2, which puts it at x = -15, z = 0.5. The turn grows by 23
        // degrees a figure, so they are seen from different sides.
        int row = i / 5, column = i % 5;  // two rows of five
        figure->transform().SetPosition({-20.0f + column * 2.5f, 0, -2.5f + row * 3.0f});
        figure->transform().SetRotation(fv::Euler(0, 60 + i * 23.0f, 0));
        if (auto hand =
                figure->transform().Find("Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand/grip_r"))
            fv::content::SpawnModel(rifle, hand.Get());
        figure->Add<fv::BlobShadow>();
        figure->AddWith<Walk>([&](Walk& w) { w.phase = static_cast<float>(i); });
    }
    auto eye = fv::Object::Create("Eye");
    eye->SetTag("MainCamera");
    eye->Add<fv::Camera>();
    // With several markers of this name the last one wins; with none the camera stays where it was
    // created.
    for (auto& m : loaded.markers)
        if (m.name == "Preview") eye->transform().SetPositionAndRotation(m.at, fv::Euler(m.turn));
    renderer.Attach(engine, true);
    // Sixty frames outside the timing take the cost of first use, and Finish then completes their
    // drawing so that none of it runs into the measured span.
    for (int i = 0; i < 60; ++i) engine.Frame();
    renderer.Finish();
    const int frames = 120;
    double cpu = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine.Frame();
    // Finish is inside the timed span on purpose: without it the clock could stop while drawing
    // was still queued, and the fps would come out too high.
    renderer.Finish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Measured out;
    out.fps = frames / seconds;
    // With 120 frames, 0.6 s of processor time is 5 ms a frame. It can exceed the wall time of a
    // frame when several threads work at once.
    out.cpuMsPerFrame = (CpuSeconds() - cpu) * 1000 / frames;
    // Read once after the last frame, not averaged over the run.
    out.drawCalls = renderer.stats().drawCalls;
    out.triangles = renderer.stats().triangles;
    return out;
}

FV_BENCH("render_street", "fps of the furnished street with ten walking soldiers at 1280x720, per quality", [] {
    std::vector<fv::bench::Figure> out;
    Measure(fv::Quality::Middle);  // the first context of a process pays for the driver's start-up
    for (auto [quality, name] :
         {std::pair{fv::Quality::Low, "low"}, {fv::Quality::Middle, "middle"}, {fv::Quality::High, "high"}}) {
        Measured m = Measure(quality);
        out.push_back({std::string("fps_") + name, m.fps, "fps"});
        // All threads' processor time: what the frame costs on a machine with nothing else to do.
        out.push_back({std::string("cpu_ms_") + name, m.cpuMsPerFrame, "ms"});
        out.push_back({std::string("draw_calls_") + name, m.drawCalls, ""});
        out.push_back({std::string("triangles_") + name, m.triangles, ""});
    }
    return out;
});

}  // namespace
