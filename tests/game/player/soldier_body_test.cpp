// The third-person body, as the other players see a soldier.
#include "engine/animation/library.h"
#include "engine/os/folders.h"
#include "engine/scene/scene.h"
#include "game/player/soldier_animation.h"
#include "game/player/templates/soldier_template.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

Transform* FindPart(Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (Transform* t = FindPart(root.GetChild(i), name)) return t;
    return nullptr;
}

struct SoldierBodyTest : testing::Test {
    SoldierBodyTest() {
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        AnimationLibrary::LoadFolder(DataRoot::File("animations"));
    }
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
};

TEST_F(SoldierBodyTest, AHeldWeaponPointsWhereTheSoldierFacesAndStandsUpright) {
    // The weapon models have their muzzle along +z and their top along +y, from the grip.
    for (const char* kind : {"Rifle", "Pistol"}) {
        auto root = Object::Create(kind);
        root->transform().SetPositionAndRotation({3, 0, -2}, Euler({0, 37, 0}));
        auto body = BuildSoldierBody(root->transform());
        Transform* grip = FindPart(body->transform(), "grip_r");
        ASSERT_TRUE(grip);
        body->Get<SoldierAnimation>()->HoldWeapon(kind);
        for (int i = 0; i < 60; ++i) engine.Frame();
        Vec3 ahead = root->transform().forward();
        EXPECT_GT(glm::dot(grip->forward(), ahead), 0.93f)
            << kind << " points along " << grip->forward().x << " " << grip->forward().y << " " << grip->forward().z
            << " in a body facing " << ahead.x << " " << ahead.y << " " << ahead.z;
        EXPECT_GT(glm::dot(grip->up(), axis::up), 0.8f)
            << kind << " top along " << grip->up().x << " " << grip->up().y << " " << grip->up().z;
    }
}

}  // namespace
}  // namespace fv
