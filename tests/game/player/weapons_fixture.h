/*
 * Builds the scene the weapon tests share and records what the weapons report. The constructor
 * resets the shared settings, gives each weapon set a first-person model, hands the lists to
 * PlayerWeapons, runs its set-up and then listens for damage numbers. Tests move time with Frames
 * or Seconds, bring out a weapon with Draw, and read hits, numbers and reds, which fill in the
 * order the events arrive.
 */
#pragma once
// A soldier with the whole armoury on a camera 1.6 units up, looking along +z at a target box of
// hit boxes 10 units away, in an engine whose frames last `frame` seconds.
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/core/game_settings.h"
#include "game/player/hit_box.h"
#include "game/player/player_weapons.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fv::test {

inline const WeaponTable& ShippedWeapons() {
    // Loaded on the first call and kept until the program ends. PlayerWeapons holds a pointer to
    // this table, so it has to outlive each fixture.
    static const WeaponTable table = LoadWeaponTable(std::string(FRONTVEIL_BUILD_DATA_DIR) + "/weapons.json");
    return table;
}

struct Hit {
    DamageMessage message;
    Vec3 point;
};

struct WeaponsFixture : testing::Test {
    explicit WeaponsFixture(double frame = 1.0 / 60) : engine(std::make_unique<SimulatedClock>(frame)) {
        // These settings are static and carry over from one test to the next, so each fixture puts
        // them back. Slot 1 is the primary weapon.
        GameSettings::switchWeaponIndex = 1;
        GameSettings::mobileFiring = GameSettings::mobileReloading = GameSettings::mobileAiming = false;
        GameSettings::menuOpened = false;
        GameSettings::currentFOV = GameSettings::defaultFOV;

        auto soldier = Object::Create("Soldier");
        auto camera = Object::Create("Camera", &soldier->transform());
        camera->transform().SetLocalPosition({0, 1.6f, 0});
        camera->Add<Camera>();
        auto lists = SetsFor(ShippedWeapons());
        for (auto* list : {&lists.primary, &lists.secondary, &lists.special}) {
            // The models are attached before the lists are passed on below, so PlayerWeapons finds
            // them in place at set-up.
            for (auto& set : *list) {
                auto model = Object::Create("weapon", &camera->transform());
                set->firstPersonWeapon = Ref<FPSWeapon>(&model->Add<FPSWeapon>());
            }
        }
        weapons = Ref<PlayerWeapons>(&soldier->AddWith<PlayerWeapons>([&](PlayerWeapons& w) {
            w.playerCamera = Ref<Transform>(&camera->transform());
            w.primaryWeapons = lists.primary;
            w.secondaryWeapons = lists.secondary;
            w.specialWeapons = lists.special;
            w.weapons = &ShippedWeapons();
        }));
        // Runs once the camera, lists and table are in place. The subscription follows it, so
        // numbers reported during set-up are not recorded.
        weapons->QuickSetup(true);
        weapons->damageNumber.Subscribe([this](const std::string& text, bool red) {
            // Both lists grow together: reds[i] is the colour of numbers[i].
            numbers.push_back(text);
            reds.push_back(red);
        });
    }

    /// A target part at 10 units: head at eye height, torso below it, limbs lower still.
    Ref<HitBox> Target(HitBox::BodyPart part, float y = 1.6f) {
        auto o = Object::Create("target");
        o->SetTag(tags::kBody);
        o->transform().SetPositionAndRotation({0, y, 10}, Euler({0, 180, 0}));  // facing the soldier
        o->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({2, 0.5f, 0.5f}); });
        auto& box = o->AddWith<HitBox>([&](HitBox& h) { h.bodyPart = part; });
        // The hit's last vector is not recorded. The handler writes into this fixture, so a target
        // must not report hits after the fixture is gone.
        box.damaged.Subscribe([this](const DamageMessage& m, Vec3 p, Vec3) { hits.push_back({m, p}); });
        return Ref<HitBox>(&box);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Converts at 60 frames per second, whatever frame length the fixture was given, and rounds to
    // the nearest frame: 0.5 gives 30. With frames of 1/30 second, those 30 would span a full
    // second.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Needs a drawn weapon, since the reference is followed without a check.
    FPSWeapon& Drawn() { return *weapons->currentSelectedWeapon; }
    /// Draws the weapon with this number and waits out its take-in.
    FPSWeapon& Draw(int weaponNumber) {
        weapons->SwitchWeapon(weapons->totalWeapons[static_cast<size_t>(weaponNumber)]->firstPersonWeapon, true);
        // The extra 0.1 seconds carries the wait past the end of the deploy time, so the weapon is
        // ready when Draw returns.
        Seconds(Drawn().wSettings->timeToDeploy + 0.1f);
        return Drawn();
    }

    // Declared first, so it exists before the constructor creates objects and is destroyed after
    // the references and records below it.
    Engine engine;
    Ref<PlayerWeapons> weapons;
    std::vector<Hit> hits;
    std::vector<std::string> numbers;
    std::vector<bool> reds;
};

}  // namespace fv::test
