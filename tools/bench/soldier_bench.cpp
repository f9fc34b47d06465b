// The soldier's cost per frame: an owner firing a machine gun at hit boxes through the whole
// template (inventory, firing model, movement, look), with ten remote copies streaming in.
#include "engine/animation/library.h"
#include "engine/os/folders.h"
#include "engine/particles/effect.h"
#include "engine/scene/scene.h"
#include "game/core/game_settings.h"
#include "game/player/hit_box.h"
#include "game/player/impact_effects.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "game/player/templates/soldier_template.h"
#include "tools/bench/bench.h"

#include <chrono>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

// Data beside the installed program wins. A program in /opt/game/bin looks in
// /opt/game/bin/../share/frontveil. The fallback "data" is relative, so it works only when the
// benchmark starts in the folder that holds it.
std::string Data() {
    auto installed = std::filesystem::path(fv::ProgramFolder()) / ".." / "share" / "frontveil";
    return std::filesystem::is_directory(installed) ? installed.string() : "data";
}

}  // namespace

FV_BENCH("soldier_fire",
         "the own soldier holding a machine gun's trigger on a target, and the wall behind it, for 20 s of frames", [] {
             fv::Engine engine(std::make_unique<fv::SimulatedClock>(1.0 / 60));
             // The root has to be set before the loads that build their paths with DataRoot::File,
             // and the template registered before Instantiate asks for it by name.
             fv::DataRoot::Use(Data());
             fv::AnimationLibrary::LoadFolder(fv::DataRoot::File("animations"));
             fv::RegisterSoldierTemplate();
             auto floor = fv::Object::Create("floor");
             floor->transform().SetPosition({0, -0.5f, 0});
             floor->AddWith<fv::BoxCollider>([](fv::BoxCollider& b) { b.SetSize({100, 1, 100}); });
             auto target = fv::Object::Create("target");
             target->SetTag(fv::tags::kBody);
             target->transform().SetPosition({0, 1.6f, 10});
             target->AddWith<fv::BoxCollider>([](fv::BoxCollider& b) { b.SetSize({0.6f, 0.8f, 0.5f}); });
             target->Add<fv::HitBox>();
             // Rounds that the spread carries past the target strike a metal wall behind it.
             fv::ParticleEffects::LoadFolder(fv::DataRoot::File("particles"));
             fv::Object::Create("ImpactEffects")->Add<fv::ImpactEffects>();
             auto wall = fv::Object::Create("wall");
             wall->SetTag(fv::tags::kMetal);
             wall->transform().SetPosition({0, 1.6f, 14});
             wall->AddWith<fv::BoxCollider>([](fv::BoxCollider& b) { b.SetSize({30, 10, 0.5f}); });
             auto soldier = fv::Object::Instantiate(fv::kSoldierTemplate, {0, 0.05f, 0});
             // One simulated second runs untimed, so the soldier's start-up work stays out of the
             // figures.
             for (int i = 0; i < 60; ++i) engine.Frame();
             auto weapons = soldier->Get<fv::PlayerWeapons>();
             int shots = 0;
             int impacts = 0;
             weapons->damageNumber.Subscribe([&](const std::string&, bool) { ++impacts; });
             weapons->shotFired.Subscribe([&](fv::FPSWeapon& w) {
                 ++shots;
                 // The refill triggers at 1 round left, before the clip is empty.
                 if (w.Clip() < 2) w.SetAmmo(30, 120);  // keep it firing, not reloading
             });
             // Counted after the warm-up, so objects_created is the net change over the timed
             // frames; an object both created and destroyed in them does not show.
             size_t objects = fv::World::Current().ObjectCount();
             const int frames = 1200;
             // The flag is static and outlives this engine. It is cleared after the loop so that a
             // later benchmark in the same process does not start with the trigger held.
             fv::GameSettings::mobileFiring = true;
             auto start = Clock::now();
             for (int i = 0; i < frames; ++i) engine.Frame();
             double seconds = std::chrono::duration<double>(Clock::now() - start).count();
             fv::GameSettings::mobileFiring = false;
             // Both counts become doubles before the subtraction, because unsigned ones would wrap
             // when objects went away: 50 - 52 must give -2.
             double created = static_cast<double>(fv::World::Current().ObjectCount()) - static_cast<double>(objects);
             // Seconds for the whole loop become microseconds a frame: 0.6 s / 1200 * 1e6 = 500.
             return std::vector<fv::bench::Figure>{{"frame_us", seconds / frames * 1e6, "us"},
                                                   {"shots", static_cast<double>(shots), ""},
                                                   {"target_hits", static_cast<double>(impacts), ""},
                                                   {"objects_created", created, ""}};
         });
