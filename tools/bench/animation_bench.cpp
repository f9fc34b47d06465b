// What animation and particles cost per frame: soldiers walking, turning and firing through the full
// state machine, and a scene's worth of live particles moved and handed to the renderer.
#include "engine/animation/animator.h"
#include "engine/animation/library.h"
#include "engine/os/folders.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "tools/bench/bench.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The soldier's rig as the models build it: limbs hang from the hips and chest, with a few parts
// (helmet, visor, weapon) that ride on bones without being animated.
void BuildSoldier(fv::Object& root) {
    // Creates a part under its parent and returns its transform, so that the next part can hang
    // from it. Offsets are relative to the parent and add up: the head stands at 0.95 + 0.12 + 0.2
    // + 0.25 + 0.08 = 1.6 above the root.
    auto bone = [](const char* name, fv::Transform& parent, fv::Vec3 at) -> fv::Transform& {
        auto& t = fv::Object::Create(name, &parent)->transform();
        t.SetLocalPosition(at);
        return t;
    };
    auto& hips = bone("Hips", root.transform(), {0, 0.95f, 0});
    auto& spine = bone("Spine", hips, {0, 0.12f, 0});
    auto& chest = bone("Chest", spine, {0, 0.2f, 0});
    auto& neck = bone("Neck", chest, {0, 0.25f, 0});
    auto& head = bone("Head", neck, {0, 0.08f, 0});
    bone("Helmet", head, {0, 0.12f, 0});
    bone("Visor", head, {0, 0.1f, 0.1f});
    // Runs twice, with side -1 for the left and 1 for the right, and mirrors the x offsets: the
    // left upper arm ends up at -0.08 - 0.12 = -0.2. The feet come to 0.95 - 0.05 - 0.42 - 0.42 =
    // 0.06 above the root.
    for (int side = -1; side <= 1; side += 2) {
        bool left = side < 0;
        auto& shoulder = bone(left ? "LeftShoulder" : "RightShoulder", chest, {0.08f * side, 0.2f, 0});
        auto& upper = bone(left ? "LeftUpperArm" : "RightUpperArm", shoulder, {0.12f * side, 0, 0});
        auto& lower = bone(left ? "LeftLowerArm" : "RightLowerArm", upper, {0, -0.28f, 0});
        auto& hand = bone(left ? "LeftHand" : "RightHand", lower, {0, -0.25f, 0});
        // Only the right hand gets a place for the weapon.
        if (!left) bone("WeaponHold", hand, {0, -0.05f, 0.05f});
        auto& thigh = bone(left ? "LeftUpperLeg" : "RightUpperLeg", hips, {0.1f * side, -0.05f, 0});
        auto& shin = bone(left ? "LeftLowerLeg" : "RightLowerLeg", thigh, {0, -0.42f, 0});
        bone(left ? "LeftFoot" : "RightFoot", shin, {0, -0.42f, 0});
    }
}

// Returns the mean wall time of one frame, in microseconds, for the given number of soldiers. A
// frame here is setting every animator's inputs and then one StepAll, so the setters' cost is
// included.
double AnimationMicroseconds(int figures) {
    fv::Engine engine(std::make_unique<fv::SimulatedClock>());
    fv::AnimationLibrary::LoadFolder(fv::DataRoot::File("animations"));
    auto controller = fv::AnimationLibrary::GetController("soldier/soldier");
    std::vector<fv::Animator*> animators;
    for (int i = 0; i < figures; ++i) {
        auto root = fv::Object::Create("Soldier");
        // Figure 23, for example, gets row 2 and column 3 and stands at x 6, z 4.
        int row = i / 10, column = i % 10;  // rows of ten
        root->transform().SetPosition({float(column) * 2, 0, float(row) * 2});
        BuildSoldier(*root);
        animators.push_back(&root->AddWith<fv::Animator>([&](fv::Animator& a) { a.controller = controller; }));
        animators.back()->SetBool("Rifle", true);
    }
    // Set by hand because the loops call StepAll directly and never run an engine frame. At 1/60 s
    // a step, the 3000 timed frames are 50 simulated seconds.
    engine.deltaTime = 1.0f / 60;
    const int frames = 3000;
    auto drive = [&](int frame) {
        for (size_t i = 0; i < animators.size(); ++i) {
            // Each figure runs 37 frames, or 0.37 radians, ahead of the one before it, so the
            // figures do not all blend the same pose at once.
            float phase = float(frame + int(i) * 37) * 0.01f;
            animators[i]->SetFloat("Vertical", 0.5f * std::sin(phase));
            animators[i]->SetFloat("Horizontal", 0.3f * std::cos(phase * 0.7f));
            // Adding the index spreads the shots: each figure fires every 20 frames, so with 50
            // figures two or three fire in any one frame. Every 400th frame of a figure sets both
            // triggers, since 400 is a multiple of 20.
            if ((frame + i) % 20 == 0) animators[i]->SetTrigger("Shot");
            if ((frame + i) % 400 == 0) animators[i]->SetTrigger("Reload");
        }
    };
    // Two simulated seconds pass untimed, which keeps the figures' first steps out of the result.
    // The timed loop then counts its frames from 0 again.
    for (int f = 0; f < 120; ++f) {
        drive(f);
        fv::Animator::StepAll();
    }
    auto start = Clock::now();
    for (int f = 0; f < frames; ++f) {
        drive(f);
        fv::Animator::StepAll();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

FV_BENCH("animation", "animation step of 10 and of 50 soldiers walking, strafing, firing and reloading", [] {
    double ten = AnimationMicroseconds(10);
    double fifty = AnimationMicroseconds(50);
    return std::vector<fv::bench::Figure>{{"frame_us_10_figures", ten, "us"}, {"frame_us_50_figures", fifty, "us"}};
});

FV_BENCH("particles", "moving 2,000 live particles in 10 systems and collecting them for drawing", [] {
    fv::Engine engine(std::make_unique<fv::SimulatedClock>());
    auto effect = std::make_shared<fv::ParticleEffect>();
    effect->name = "bench";
    effect->loop = true;
    // Rate times lifetime sets the load: 80 * 2.5 = 200 live particles in a system, 2,000 in ten.
    // The limit of 220 stands above that, so it does not cut the number down.
    effect->rate = 80;
    effect->maxParticles = 220;
    // Equal ends give every particle the same lifetime, which keeps the live count steady.
    effect->lifetime = {2.5f, 2.5f};
    effect->speed = {1, 3};
    effect->shape = fv::ParticleEffect::Shape::Cone;
    effect->gravity = 0.3f;
    effect->drag = 0.5f;
    effect->sizeOverLife.keys = {{0, 0.5f}, {1, 2}};
    effect->colorOverLife.keys = {{0, fv::Color{1, 1, 1, 1}}, {1, fv::Color{1, 1, 1, 0}}};
    std::vector<fv::ParticleSystem*> systems;
    for (int i = 0; i < 10; ++i) {
        auto object = fv::Object::Create("emitter");
        object->transform().SetPosition({float(i), 0, 0});
        systems.push_back(&object->AddWith<fv::ParticleSystem>([&](fv::ParticleSystem& s) { s.effect = effect; }));
        systems.back()->Play();
    }
    engine.deltaTime = 1.0f / 60;
    // Runs 4 simulated seconds, longer than the 2.5 s lifetime, so that particles are dying as
    // fast as they appear before anything is counted or timed.
    for (int f = 0; f < 240; ++f) fv::ParticleSystem::StepAll();
    // Counted once, before the timing, and reported so that a reader can check the load really is
    // near 2,000.
    int live = 0;
    for (auto* s : systems) live += s->particleCount();
    fv::ParticleDrawList list;
    const int frames = 3000;
    auto start = Clock::now();
    for (int f = 0; f < frames; ++f) {
        fv::ParticleSystem::StepAll();
        // Without this the list would gather the particles of all 3000 frames; the timing would
        // then cover an ever longer list.
        list.Clear();
        fv::ParticleSystem::CollectAll(list);
    }
    double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
    return std::vector<fv::bench::Figure>{{"live_particles", double(live), ""}, {"frame_us", us, "us"}};
});

}  // namespace
