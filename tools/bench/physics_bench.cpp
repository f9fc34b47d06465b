// Physics and navigation on a furnished 100 x 100 m arena: ray casts, the character controller, the
// nav mesh build and the crowd step.
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "tools/bench/bench.h"

#include <chrono>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

// In seconds; callers scale it, by 1000 for milliseconds and by 1e6 for microseconds.
double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The position is the middle of the box, so a box of height h stands on the ground at y = h / 2.
// The floor, 1 m thick at y = -0.5, has its top at 0. Yaw is in degrees.
void Box(fv::Vec3 position, fv::Vec3 size, float yaw = 0) {
    auto o = fv::Object::Create("box");
    o->transform().SetPositionAndRotation(position, fv::Euler(0, yaw, 0));
    o->AddWith<fv::BoxCollider>([&](fv::BoxCollider& b) { b.SetSize(size); });
}

// A floor, outer walls, 40 buildings, 300 crates and barrels, and 12 soldiers of 11 hit boxes each.
void Furnish(std::mt19937& rng) {
    std::uniform_real_distribution<float> across(-45, 45), turn(0, 360), unit(0, 1);
    Box({0, -0.5f, 0}, {100, 1, 100});
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 are the walls at x = -50 and 50, long in z; sides 2 and 3 are those at z =
        // -50 and 50, long in x.
        bool x = side < 2;
        float at = side % 2 ? 50 : -50;
        Box(x ? fv::Vec3(at, 2, 0) : fv::Vec3(0, 2, at), x ? fv::Vec3(1, 4, 100) : fv::Vec3(100, 4, 1));
    }
    for (int i = 0; i < 40; ++i) {
        // Footprints run from 4 to 10 m a side. The height is 6 m, hence the middle at y = 3.
        Box({across(rng), 3, across(rng)}, {4 + 6 * unit(rng), 6, 4 + 6 * unit(rng)}, turn(rng));
    }
    for (int i = 0; i < 300; ++i) {
        // Cubes of 0.6 to 1.6 m, resting on the floor because the middle is at half the edge.
        // Nothing keeps them apart from buildings or from one another.
        float s = 0.6f + unit(rng);
        Box({across(rng), s / 2, across(rng)}, fv::Vec3(s), turn(rng));
    }
    for (int i = 0; i < 12; ++i) {
        auto soldier = fv::Object::Create("soldier");
        soldier->transform().SetPosition({across(rng), 0, across(rng)});
        for (int part = 0; part < 11; ++part) {
            auto bone = fv::Object::Create("bone", &soldier->transform());
            // The capsules form a column: part 0 sits at 0.2 m and part 10 at 1.7 m. They are 0.15
            // m apart and 0.4 m high, so neighbours overlap.
            bone->transform().SetLocalPosition({0, 0.2f + 0.15f * static_cast<float>(part), 0});
            bone->AddWith<fv::CapsuleCollider>([](fv::CapsuleCollider& c) {
                c.SetRadius(0.12f);
                c.SetHeight(0.4f);
            });
        }
    }
}

FV_BENCH("physics_rays", "ray casts of up to 100 m through a furnished 100 x 100 m arena, 1,000 colliders", [] {
    fv::Engine engine(std::make_unique<fv::SimulatedClock>());
    // The three cases use the same seed and furnish before they draw anything else from it, so
    // they work on the same arena. A new draw inside Furnish changes all three, and also the rays
    // and destinations drawn after it.
    std::mt19937 rng(7);
    Furnish(rng);
    engine.Frame();
    std::uniform_real_distribution<float> across(-45, 45), height(0.5f, 2), dir(-1, 1);
    const int rays = 200000;
    // The rays are drawn before the clock starts, so the random numbers are not in the figure.
    // Scaling y by 0.2 keeps most of them close to level, so they cross the arena rather than end
    // at once in the floor.
    std::vector<std::pair<fv::Vec3, fv::Vec3>> cast;
    cast.reserve(rays);
    for (int i = 0; i < rays; ++i)
        cast.push_back({{across(rng), height(rng), across(rng)}, {dir(rng), dir(rng) * 0.2f, dir(rng)}});
    int hits = 0;
    auto start = Clock::now();
    fv::RaycastHit hit;
    // Adding up the results gives the share of hits, which shows whether the rays still meet the
    // arena when the speed changes.
    for (auto& [origin, direction] : cast) hits += fv::Physics::Raycast(origin, direction, hit, 100);
    double seconds = Since(start);
    return std::vector<fv::bench::Figure>{{"rays_per_second", rays / seconds, "1/s"},
                                          {"hit_share", static_cast<double>(hits) / rays, ""}};
});

FV_BENCH("character_controller", "one character-controller move at 9 units/s over the furnished arena", [] {
    fv::Engine engine(std::make_unique<fv::SimulatedClock>());
    std::mt19937 rng(7);
    Furnish(rng);
    auto player = fv::Object::Create("player");
    auto& cc = player->AddWith<fv::CharacterController>([](fv::CharacterController& c) { c.SetCenter({0, 1, 0}); });
    engine.Frame();
    const int moves = 20000;
    float yaw = 0;
    auto start = Clock::now();
    for (int i = 0; i < moves; ++i) {
        // The heading turns by 47 degrees every 60 moves, which is once a second at 60 moves a
        // second, so the walk covers many directions. At that rate 0.15 m a move is the 9 units/s,
        // and the 0.12 m downwards presses the character to the floor.
        if (i % 60 == 0) yaw += 47;
        fv::Vec3 forward = fv::Euler(0, yaw, 0) * fv::axis::forward;
        cc.Move(forward * 0.15f + fv::Vec3(0, -0.12f, 0));
    }
    return std::vector<fv::bench::Figure>{{"move_us", Since(start) / moves * 1e6, "us"}};
});

FV_BENCH("navigation", "nav mesh build of the furnished 100 x 100 m arena at 0.3 m cells, then 30 agents", [] {
    fv::Engine engine(std::make_unique<fv::SimulatedClock>());
    std::mt19937 rng(7);
    Furnish(rng);
    engine.Frame();
    auto start = Clock::now();
    bool built = fv::NavMesh::BuildFromPhysics();
    double buildMs = Since(start) * 1000;

    std::uniform_real_distribution<float> across(-45, 45);
    std::vector<fv::NavMeshAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        auto o = fv::Object::Create("bot");
        fv::NavMeshHit hit;
        fv::Vec3 at{across(rng), 0, across(rng)};
        // When no point of the mesh lies within reach, the agent starts at the drawn point as it
        // is.
        if (fv::NavMesh::SamplePosition(at, hit, 10)) at = hit.position;
        o->transform().SetPosition(at);
        agents.push_back(&o->AddWith<fv::NavMeshAgent>([](fv::NavMeshAgent& a) { a.speed = 6; }));
    }
    engine.Frame();
    // Each frame: the crowd step, with a few new destinations as the bots' chase steps would set.
    const int frames = 600;
    // Adds up only the engine's frames. Choosing destinations happens before each `t` is taken and
    // stays out of the figure.
    double stepSeconds = 0;
    for (int f = 0; f < frames; ++f) {
        // Three agents a frame, in turn: frame 0 sends 0, 1 and 2, frame 9 sends 27, 28 and 29,
        // and frame 10 starts over. Each agent so gets a new destination every ten frames, 60 in
        // the run.
        for (int k = 0; k < 3; ++k)
            agents[static_cast<size_t>((f * 3 + k) % 30)]->SetDestination({across(rng), 0, across(rng)});
        auto t = Clock::now();
        engine.Frame();
        stepSeconds += Since(t);
    }
    return std::vector<fv::bench::Figure>{
        {"build_ms", buildMs, "ms"},
        {"polygons", built ? static_cast<double>(fv::NavMesh::polygonCount()) : 0, ""},
        {"frame_with_30_agents_us", stepSeconds / frames * 1e6, "us"}};
});

}  // namespace
