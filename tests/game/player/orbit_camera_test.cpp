// The spectator and kill camera that orbits a target after a death: it flies to its place behind
// the target and stays out of walls and of everybody else's body.
#include "engine/base/clock.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "game/core/game_settings.h"
#include "game/player/fps_mouse_look.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

struct OrbitCameraTest : testing::Test {
    OrbitCameraTest() {
        GameSettings::lookDirection = Vec2(0);
        GameSettings::menuOpened = false;
        GameSettings::currentFOV = GameSettings::defaultFOV;
        Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
        // The killer, facing +z: its capsule and a hit box of its own that the boom starts inside.
        killer = Object::Create("Killer");
        killer->AddWith<CapsuleCollider>([](CapsuleCollider& c) {
            c.SetCenter({0, 0.9f, 0});
            c.SetHeight(1.8f);
            c.SetRadius(0.35f);
        });
        auto chest = Object::Create("Chest hit", &killer->transform());
        chest->transform().SetLocalPosition({0, 1.3f, -0.1f});
        chest->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({0.5f, 0.55f, 0.3f}); });
        camera = &Object::Create("WelcomeCamera")->AddWith<FPSMouseLook>([](FPSMouseLook& l) {
            l.axes = FPSMouseLook::RotationAxes::MouseOrbit;
            l.useSmoothing = false;
        });
    }
    Ref<Object> Box(const char* name, Vec3 at, Vec3 size, int layer = layers::kDefault) {
        auto o = Object::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition(at);
        o->AddWith<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
        return o;
    }
    /// The camera's place once it has flown to the killer and settled.
    Vec3 Settled() {
        camera->AssignTarget(Ref<Transform>(&killer->transform()));
        for (int i = 0; i < 120; ++i) engine.Frame();
        EXPECT_TRUE(camera->reachedTarget);
        return camera->transform().position();
    }
    bool Crowded(Vec3 at) {
        for (const Ref<Collider>& c : Physics::OverlapSphere(at, 0.25f, kAllLayers, QueryTriggers::Ignore))
            if (!c->transform().IsChildOf(killer->transform())) return true;
        return false;
    }
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
    Ref<Object> killer;
    FPSMouseLook* camera = nullptr;
};

TEST_F(OrbitCameraTest, InTheOpenItStandsTheFullDistanceBehindAndAbove) {
    Vec3 at = Settled();
    // Pitch 25 at 5 units: 4.53 behind the target and 2.11 above its feet.
    EXPECT_NEAR(at.z, -4.53f, 0.05f);
    EXPECT_NEAR(at.y, 2.11f, 0.05f);
    EXPECT_NEAR(at.x, 0, 0.05f);
}

TEST_F(OrbitCameraTest, WallsAndOtherBodiesOnTheBoomPullItIn) {
    struct Case {
        const char* what;
        Vec3 at, size;
        int layer;
    };
    // A wall right behind the killer; a friend's body (its capsule on the layer rays skip by
    // default) standing where the camera would be; a low ceiling over the place.
    for (const Case& c : {Case{"wall", {0, 2, -2.5f}, {10, 4, 0.4f}, layers::kDefault},
                          Case{"body", {0, 1.5f, -4.5f}, {0.7f, 1.8f, 0.7f}, layers::kIgnoreRaycast},
                          Case{"ceiling", {0, 2.4f, -3}, {10, 0.3f, 6}, layers::kDefault}}) {
        SCOPED_TRACE(c.what);
        auto obstacle = Box(c.what, c.at, c.size, c.layer);
        Vec3 at = Settled();
        EXPECT_FALSE(Crowded(at)) << "the camera is clear of it";
        EXPECT_GT(at.z, -4.4f) << "nearer the killer than the full distance";
        EXPECT_LT(at.z, -0.4f) << "but still behind it, out of its body";
        Object::Destroy(obstacle);
        engine.Frame();
    }
}

TEST_F(OrbitCameraTest, TheLookDownBelowTheGroundStopsAboveIt) {
    Settled();
    camera->rotationY = camera->smoothCurrentY = -60;  // the orbit's lowest pitch
    engine.Frame();
    Vec3 at = camera->transform().position();
    EXPECT_GT(at.y, 0.2f) << "never under the floor";
    EXPECT_FALSE(Crowded(at));
}

}  // namespace
}  // namespace fv
