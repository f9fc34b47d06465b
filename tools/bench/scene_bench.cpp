// The scene's per-frame cost must not grow with inactive objects.
#include "engine/scene/scene.h"
#include "tools/bench/bench.h"

#include <algorithm>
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The two worlds are measured in turns, five times each, and the medians compared: one measurement
// of each in a fixed order mostly shows which one ran on the warmer processor or the tidier heap.
FV_BENCH("inactive_objects", "frame cost with 100 active objects, and 0 or 10,000 inactive ones beside them", [] {
    std::vector<double> without, with;
    for (int round = 0; round < 5; ++round) {
        without.push_back(MicrosecondsPerFrame(0));
        with.push_back(MicrosecondsPerFrame(10000));
    }
    return std::vector<fv::bench::Figure>{{"frame_us_without", Median(without), "us"},
                                          {"frame_us_with_10000", Median(with), "us"}};
});

}  // namespace
