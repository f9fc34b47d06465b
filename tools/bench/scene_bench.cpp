// The scene's per-frame cost must not grow with inactive objects.
#include "engine/scene/scene.h"
#include "tools/bench/bench.h"

#include <chrono>

namespace {

class Spinner : public fv::Component {
public:
    void Update() override { transform().Rotate({0, 1, 0}); }
};

double MicrosecondsPerFrame(int inactive) {
    fv::Engine engine(std::make_unique<fv::SimulatedClock>());
    for (int i = 0; i < 100; ++i) fv::Object::Create("active")->Add<Spinner>();
    for (int i = 0; i < inactive; ++i) {
        auto object = fv::Object::Create("idle");
        object->Add<Spinner>();
        object->SetActive(false);
    }
    for (int i = 0; i < 60; ++i) engine.Frame();
    auto start = std::chrono::steady_clock::now();
    const int frames = 2000;
    for (int i = 0; i < frames; ++i) engine.Frame();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
}

FV_BENCH("inactive_objects", "frame cost with 100 active objects, and 0 or 10,000 inactive ones beside them", [] {
    return std::vector<fv::bench::Figure>{{"frame_us_without", MicrosecondsPerFrame(0), "us"},
                                          {"frame_us_with_10000", MicrosecondsPerFrame(10000), "us"}};
});

}  // namespace
