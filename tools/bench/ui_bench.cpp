// The UI's cost: building and laying out a full screen, a steady frame of it, its draw calls, and
// what a hidden screen costs.
#include "engine/scene/scene.h"
#include "engine/ui/gallery.h"
#include "engine/ui/localization.h"
#include "engine/ui/widget.h"
#include "tools/bench/bench.h"

#include <chrono>
#include <filesystem>

namespace {

FV_BENCH("ui_screen", "the reference screen with every widget at 1280x720: build, layout, frames, draw calls", [] {
    using namespace fv;
    Engine engine(std::make_unique<SimulatedClock>());
    ui::Ui::Reset();
    ui::Ui::Load(bench::DataFolder());
    ui::Localization::Load(bench::DataFolder());
    ui::Ui::SetScreenSize(1280, 720);

    // The first build also rasterises the glyphs; the second shows a screen built again later.
    auto start = std::chrono::steady_clock::now();
    Ref<Object> first = ui::BuildGallery();
    ui::Ui::Frame(1.0f / 60);
    double cold = bench::MsSince(start);
    Object::DestroyImmediate(first);
    start = std::chrono::steady_clock::now();
    Ref<Object> screen = ui::BuildGallery();
    ui::Ui::Frame(1.0f / 60);
    double warm = bench::MsSince(start);

    const int frames = 500;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) ui::Ui::Frame(1.0f / 60);
    double frame = bench::MsSince(start) / frames * 1000;
    double calls = static_cast<double>(ui::Ui::drawList().commands.size());
    double vertices = static_cast<double>(ui::Ui::drawList().vertices.size());

    screen->SetActive(false);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) ui::Ui::Frame(1.0f / 60);
    double hidden = bench::MsSince(start) / frames * 1000;
    ui::Ui::Reset();
    return std::vector<bench::Figure>{{"build_layout_cold_ms", cold, "ms"},
                                      {"build_layout_ms", warm, "ms"},
                                      {"frame_us", frame, "us"},
                                      {"draw_calls", calls, ""},
                                      {"vertices", vertices, ""},
                                      {"hidden_frame_us", hidden, "us"}};
});

}  // namespace
