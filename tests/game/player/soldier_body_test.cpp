// The third-person body, as the other players see a soldier, and the weapons it carries.
#include "engine/animation/library.h"
#include "engine/os/folders.h"
#include "engine/scene/scene.h"
#include "game/player/fps_weapon.h"
#include "game/player/player_weapons.h"
#include "game/player/soldier_animation.h"
#include "game/player/templates/soldier_template.h"

#include <gtest/gtest.h>

#include <limits>

namespace fv {
namespace {

// Searches depth first, starting with the root itself, and returns the first object with that
// name. Null means no such part, so callers assert the result before they use it.
Transform* FindPart(Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (Transform* t = FindPart(root.GetChild(i), name)) return t;
    return nullptr;
}

struct SoldierBodyTest : testing::Test {
    SoldierBodyTest() {
        // The data root has to be set before DataRoot::File builds the animation path from it. The
        // engine member already exists here, because members are constructed before the
        // constructor's body runs.
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        AnimationLibrary::LoadFolder(DataRoot::File("animations"));
    }
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
};

TEST_F(SoldierBodyTest, AHeldWeaponPointsWhereTheSoldierFacesAndStandsUpright) {
    // The weapon models have their muzzle along +z and their top along +y, from the grip.
    for (const char* kind : {"Rifle", "Pistol"}) {
        auto root = Object::Create(kind);
        // The odd heading makes the check depend on the body's own facing. A grip left pointing
        // along the world's +z would score cos 37 = 0.80 against the body's forward and miss the
        // 0.93 limit.
        root->transform().SetPositionAndRotation({3, 0, -2}, Euler({0, 37, 0}));
        auto body = BuildSoldierBody(root->transform());
        Transform* grip = FindPart(body->transform(), "grip_r");
        ASSERT_TRUE(grip);
        body->Get<SoldierAnimation>()->HoldWeapon(kind);
        // One simulated second lets the pose settle before it is measured.
        for (int i = 0; i < 60; ++i) engine.Frame();
        Vec3 ahead = root->transform().forward();
        // A dot product of unit vectors is the cosine of the angle between them: 0.93 allows the
        // barrel about 21 degrees off the facing, and 0.8 below allows the top about 37 degrees
        // off upright.
        EXPECT_GT(glm::dot(grip->forward(), ahead), 0.93f)
            << kind << " points along " << grip->forward().x << " " << grip->forward().y << " " << grip->forward().z
            << " in a body facing " << ahead.x << " " << ahead.y << " " << ahead.z;
        EXPECT_GT(glm::dot(grip->up(), axis::up), 0.8f)
            << kind << " top along " << grip->up().x << " " << grip->up().y << " " << grip->up().z;
    }
}

TEST_F(SoldierBodyTest, ABodyHiddenUntilItsDeathFallsFromTheStanceItHoldsItsWeaponIn) {
    // The own soldier's body is hidden while it lives and shown as it dies: the ragdoll takes the
    // bones as they are in that frame, so they must already hold the weapon, not the rest pose.
    auto root = Object::Create("Own");
    root->transform().SetPositionAndRotation({1, 0, 4}, Euler({0, -60, 0}));
    auto body = BuildSoldierBody(root->transform());
    body->SetActive(false);
    auto animation = body->Get<SoldierAnimation>();
    animation->HoldWeapon("Rifle");
    // These frames run while the body is inactive. The holding pose has to be reached in them,
    // because no frame runs between showing the body and starting the death below.
    for (int i = 0; i < 30; ++i) engine.Frame();
    Transform* grip = FindPart(body->transform(), "grip_r");
    ASSERT_TRUE(grip);
    body->SetActive(true);
    animation->PlayKillAnimation();
    EXPECT_GT(glm::dot(grip->forward(), root->transform().forward()), 0.9f)
        << "the weapon hand is at " << grip->forward().x << " " << grip->forward().y << " " << grip->forward().z;
}

TEST(AimPitchTest, TheChestLeansTowardTheAimUpToSixtyDegrees) {
    // Upward aim gives a negative pitch. {0, 1, 1} rises as much as it goes forward, so -45; {1,
    // -1, 0} falls over one unit of sideways distance, so 45, which shows that the horizontal
    // length counts and not z alone. {0, 5, 0.1} is nearly 89 degrees and stops at -60. A zero or
    // NaN direction gives 0.
    struct Case {
        Vec3 aim;
        float degrees;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto c : {Case{{0, 0, 1}, 0}, Case{{0, 1, 1}, -45}, Case{{1, -1, 0}, 45}, Case{{0, 5, 0.1f}, -60},
                   Case{{0, -1, 0}, 60}, Case{{0, 0, 0}, 0}, Case{{nan, 1, 1}, 0}})
        EXPECT_NEAR(AimPitch(c.aim), c.degrees, 1e-3f) << c.aim.x << " " << c.aim.y << " " << c.aim.z;
}

TEST_F(SoldierBodyTest, ASoldierLooksUpAndItsWeaponRisesWithIt) {
    auto root = Object::Create("Soldier");
    root->transform().SetRotation(Euler({0, 120, 0}));
    auto camera = Object::Create("Camera", &root->transform());
    camera->transform().SetLocalPosition({0, 1.6f, 0});
    auto body = BuildSoldierBody(root->transform());
    auto animation = body->Get<SoldierAnimation>();
    // The body takes its lean from this transform, so the test steers the soldier by tilting the
    // camera alone.
    animation->aimView = Ref<Transform>(&camera->transform());
    animation->HoldWeapon("Rifle");
    Transform* grip = FindPart(body->transform(), "grip_r");
    ASSERT_TRUE(grip);
    // Tilts the camera, waits half a second and returns the height part of the grip's direction:
    // about 0 when level, positive when it points up. A full 40 degree lean would give sin 40 =
    // 0.64, so the 0.4 margins below leave room for the pose itself.
    auto rise = [&](float pitch) {
        camera->transform().SetLocalEulerAngles({pitch, 0, 0});
        for (int i = 0; i < 30; ++i) engine.Frame();
        return grip->forward().y;
    };
    float level = rise(0);
    EXPECT_NEAR(level, 0, 0.25f) << "a soldier looking ahead holds its weapon level";
    EXPECT_GT(rise(-40), level + 0.4f) << "the weapon stays level when the soldier looks up";
    EXPECT_LT(rise(40), level - 0.4f) << "the weapon stays level when the soldier looks down";
    // Runs last on purpose: the level pose is compared again after leaning both ways.
    EXPECT_NEAR(rise(0), level, 0.05f) << "the lean adds up from frame to frame";
}

TEST_F(SoldierBodyTest, EveryFirearmCopyFlashesAtItsBarrelsEndAlongTheBarrel) {
    RegisterSoldierTemplate();
    auto soldier = Object::Instantiate(kSoldierTemplate);
    auto weapons = soldier->Get<PlayerWeapons>();
    ASSERT_TRUE(weapons);
    // Counts the firearm copies that were really checked, so empty weapon lists cannot pass by
    // skipping the loops. First-person and third-person copies count apart, hence twice the number
    // of weapons at the end.
    int flashes = 0;
    for (auto* list : {&weapons->primaryWeapons, &weapons->secondaryWeapons, &weapons->specialWeapons}) {
        for (const auto& set : *list) {
            for (const Ref<FPSWeapon>& copy : {set->firstPersonWeapon, set->thirdPersonWeapon}) {
                ASSERT_TRUE(copy) << "weapon " << set->gunID;
                // The knife must leave the loop here, since the checks below dereference a flash
                // it does not have.
                if (set->fireType == FireType::Knife) {
                    EXPECT_FALSE(copy->muzzleFlash) << "the knife flashes";
                    continue;
                }
                ASSERT_TRUE(copy->muzzleFlash) << "weapon " << set->gunID << " fires without a flash";
                ++flashes;
                Transform& flash = copy->muzzleFlash->transform();
                EXPECT_FALSE(copy->muzzleFlash->activeSelf()) << "shown before a shot";
                // Its up axis is the barrel's, the axis the weapon turns it about on each shot.
                EXPECT_GT(glm::dot(flash.up(), copy->transform().forward()), 0.99f) << "weapon " << set->gunID;
                ASSERT_TRUE(flash.parent());
                EXPECT_EQ(flash.parent()->gameObject().name(), "muzzle") << "weapon " << set->gunID;
                // In the weapon's own space z runs along the barrel from the grip, so the flash
                // must sit more than 0.1 units ahead of the grip.
                EXPECT_GT(copy->transform().InverseTransformPoint(flash.position()).z, 0.1f)
                    << "weapon " << set->gunID << " flashes behind its barrel";
                EXPECT_TRUE(FindPart(flash, "BulletLine")) << "weapon " << set->gunID;
            }
        }
    }
    EXPECT_EQ(flashes, 2 * WeaponTable::kWeapons);
}

}  // namespace
}  // namespace fv
