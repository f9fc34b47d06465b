/*
 * Drives a soldier's walking, falling, climbing and looking through engine frames on a simulated
 * clock of 60 frames a second, and reads the outcome from positions and public fields. Input goes
 * in through static fields of GameSettings that outlive a test, so the fixture's constructor puts
 * the movement, look and view values back before each one. A changed input does nothing until
 * frames run, which is why the tests alternate between setting a field and calling Seconds or
 * engine.Frame. Damage that a soldier asks for is gathered in one shared list, from which the fall
 * test reads how often and how hard it was hurt.
 */
#include "engine/physics/character_controller.h"
#include "engine/scene/scene.h"
#include "game/core/game_settings.h"
#include "game/player/fps_controller.h"
#include "game/player/fps_mouse_look.h"
#include "game/player/gun_rent_system.h"
#include "game/player/hit_box.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

struct MovementTest : testing::Test {
    MovementTest() {
        GameSettings::moveDirection = GameSettings::lookDirection = Vec2(0);
        GameSettings::menuOpened = GameSettings::mobileJumping = false;
        GameSettings::currentFOV = GameSettings::defaultFOV;
        // A box one unit high centred at -0.5 puts the walking surface at y = 0, reaching 100
        // units each way from the origin.
        Box({0, -0.5f, 0}, {200, 1, 200});
    }
    Ref<Object> Box(Vec3 position, Vec3 size) {
        auto o = Object::Create("box");
        o->transform().SetPosition(position);
        o->AddWith<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
        return o;
    }
    FPSController& Soldier(Vec3 at) {
        auto o = Object::Create("Soldier");
        o->SetTag(tags::kPlayer);
        o->transform().SetPosition(at);
        o->AddWith<CharacterController>([](CharacterController& c) {
            // A centre at half the height puts the bottom of the capsule at the object's origin,
            // so position().y reads as the height of the feet.
            c.SetCenter({0, 1, 0});
            c.SetHeight(2);
            c.SetRadius(0.4f);
        });
        auto camera = Object::Create("Camera", &o->transform());
        camera->transform().SetLocalPosition({0, 1.6f, 0});
        auto& fc =
            o->AddWith<FPSController>([&](FPSController& f) { f.playerCamera = Ref<Transform>(&camera->transform()); });
        fc.damageRequested.Subscribe([this](const DamageMessage& m, Vec3) { requests.push_back(m); });
        return fc;
    }
    void Seconds(float s) {
        // The product is cut to whole frames: Seconds(0.5f) runs 30.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame();
    }
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
    std::vector<DamageMessage> requests;
};

TEST_F(MovementTest, TheStickWalksAtWalkSpeedAndTheForwardDiagonalSlower) {
    auto& fc = Soldier({0, 0, 0});
    GameSettings::moveDirection = {0, 1};
    Seconds(1);
    // The first second lets the soldier get up to speed, so only the distance covered in the next
    // one is measured.
    float z0 = fc.transform().position().z;
    Seconds(1);
    EXPECT_NEAR(fc.transform().position().z - z0, 9, 0.3f);
    EXPECT_EQ(fc.movementState, 0);
    EXPECT_TRUE(fc.isMoving);

    GameSettings::moveDirection = {1, 1};  // past 0.97 and 0.9: the slow walk, and the diagonal factor
    Seconds(1);
    Vec3 p0 = fc.transform().position();
    Seconds(1);
    Vec3 d = fc.transform().position() - p0;
    EXPECT_EQ(fc.movementState, 1);
    // A speed of 6 scaled by 0.75 gives 4.5 units a second on each axis, about 6.4 along the
    // diagonal, against 9 straight ahead.
    EXPECT_NEAR(d.x, 6 * 0.75f, 0.3f);
    EXPECT_NEAR(d.z, 6 * 0.75f, 0.3f);
    GameSettings::moveDirection = {0, 0};
    Seconds(0.5f);
    EXPECT_FALSE(fc.isMoving);
}

TEST_F(MovementTest, StairsAreClimbedWithoutLeavingTheGround) {
    // Each step is a solid box standing on the floor, rising 0.25 and running 0.4. For i = 3 the
    // top is 1, so the box is centred at y 0.5 and z 3.4. The tenth step ends at z 6 with its top
    // at 2.5, exactly where the landing begins.
    for (int i = 0; i < 10; ++i) {
        float top = 0.25f * static_cast<float>(i + 1);
        Box({0, top / 2, 2.2f + 0.4f * static_cast<float>(i)}, {3, top, 0.4f});
    }
    Box({0, 1.25f, 11}, {3, 2.5f, 10});
    auto& fc = Soldier({0, 0, 0});
    Seconds(0.2f);
    GameSettings::moveDirection = {0, 1};
    int airborne = 0;
    for (int i = 0; i < 90; ++i) {
        engine.Frame();
        // State 3 counts as being off the ground; a few such frames out of the 90 are tolerated.
        airborne += fc.movementState == 3;
    }
    EXPECT_NEAR(fc.transform().position().y, 2.5f, 0.15f);
    EXPECT_GT(fc.transform().position().z, 8);
    EXPECT_LT(airborne, 8);
    EXPECT_TRUE(requests.empty());
}

TEST_F(MovementTest, FallsHurtPastTenUnitsAndTheKillZoneFiresOnce) {
    struct Case {
        float height;
        int damage;  // 0: no request
    };
    // A fall asks for a negative amount, -150 for 15.7 units, while the kill zone further down
    // asks for a positive 9999.
    for (auto c : {Case{9, 0}, Case{15.7f, -150}}) {
        requests.clear();
        auto& fc = Soldier({50, c.height, 50});
        Seconds(3);
        if (c.damage == 0) {
            EXPECT_TRUE(requests.empty()) << c.height;
        } else {
            ASSERT_EQ(requests.size(), 1u) << c.height;
            // The fall is measured from where the feet left; the capsule's skin shaves a little.
            EXPECT_NEAR(requests[0].damage, c.damage, 10);
            EXPECT_EQ(requests[0].bodyPart, -35);
            EXPECT_EQ(fc.fallSlowDown < 1, true);
        }
        // Both heights use the same spot, so the first soldier has to go before the next one falls
        // there.
        Object::Destroy(Ref<Object>(&fc.gameObject()));
        engine.Frame();
    }

    requests.clear();
    auto& fc = Soldier({-50, -190, -50});  // off the floor, falling forever
    Seconds(3);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].damage, 9999);
    Seconds(1);
    EXPECT_EQ(requests.size(), 1u) << "one message until a reset";
    // The soldier would otherwise go on falling from where it was. Half a second after the reset
    // there is still no new message; by two and a half seconds the second has come.
    fc.transform().SetPosition({-50, -150, -50});
    fc.moveDirection = Vec3(0);
    fc.ResetKillZone();
    Seconds(0.5f);
    EXPECT_EQ(requests.size(), 1u) << "a second of grace after the reset";
    Seconds(2);
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(MovementTest, ALadderCarriesTheSoldierUpAndDownByThePitch) {
    // The ladder's box spans z 2 to 3.2 and the wall's face is at z 3, so a soldier walking
    // forward meets the ladder first.
    auto wall = Box({0, 5, 3.5f}, {3, 10, 1});
    auto ladder = Object::Create("Ladder");
    ladder->transform().SetPosition({0, 5, 2.6f});
    ladder->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({1.5f, 10, 1.2f}); });
    ladder->Add<LadderScript>();
    auto& fc = Soldier({0, 0, 0});
    GameSettings::moveDirection = {0, 1};
    Seconds(1.5f);
    ASSERT_TRUE(fc.currentLadder) << "walked into the ladder";
    EXPECT_EQ(fc.movementState, 4);
    float y = fc.transform().position().y;
    EXPECT_GT(y, 2) << "pushing forward climbs";

    // Forward is still held, so the camera's pitch alone turns the climb into a descent.
    fc.playerCamera->SetLocalRotation(Euler({60, 0, 0}));  // looking down
    Seconds(0.5f);
    EXPECT_LT(fc.transform().position().y, y - 1) << "and looking down climbs down";
    EXPECT_TRUE(requests.empty());
    (void)wall;
}

TEST_F(MovementTest, LookTurnsInProportionToTheZoomAndPitchIsBounded) {
    auto& body = Object::Create("Body")->AddWith<FPSMouseLook>([](FPSMouseLook& l) { l.useSmoothing = false; });
    auto& camera = Object::Create("Cam")->AddWith<FPSMouseLook>([](FPSMouseLook& l) {
        l.axes = FPSMouseLook::RotationAxes::MouseY;
        l.useSmoothing = false;
    });
    GameSettings::mouseSensitivity = 1.5f;
    GameSettings::lookDirection = {2, 100};
    engine.Frame();
    // With smoothing off one frame gives the exact angle: 2 * 1.5 = 3 for the yaw, while 100 * 1.5
    // = 150 is cut to 60 for the pitch.
    EXPECT_FLOAT_EQ(body.rotationX, 3);
    EXPECT_FLOAT_EQ(camera.rotationY, 60) << "the pitch stops at 60";
    GameSettings::currentFOV = 20;
    GameSettings::lookDirection = {2, 0};
    engine.Frame();
    EXPECT_FLOAT_EQ(body.rotationX, 4) << "a third as far through a view a third as wide";
    GameSettings::currentFOV = GameSettings::defaultFOV;
    // Each frame turns by 250 * 1.5 = 375 degrees, more than a full circle, so the yaw has to wrap
    // to stay within the bounds below.
    GameSettings::lookDirection = {250, 0};
    for (int i = 0; i < 3; ++i) engine.Frame();
    EXPECT_GT(body.rotationX, -360);
    EXPECT_LT(body.rotationX, 360) << "yaw wraps and never stops";
    GameSettings::lookDirection = {0, 0};

    // The pitch still stands at its bound of 60 from the look above, where an upward kick could
    // not show.
    camera.rotationY = camera.smoothCurrentY = 0;
    camera.Recoil();
    for (int i = 0; i < 3; ++i) engine.Frame();
    camera.Recoil();  // during the kick: no second one
    Seconds(0.5f);
    EXPECT_NEAR(camera.rotationY, 0.1f, 0.01f);
}

}  // namespace
}  // namespace fv

namespace fv {
namespace {

TEST_F(MovementTest, ARentalZoneOffersItsGunWhileTheSoldierStandsInIt) {
    std::vector<std::pair<bool, int>> offers;
    auto zone = Object::Create("RentZone");
    // The zone spans z 3 to 5 and, being a trigger, does not block the way. At about 9 units a
    // second the soldier is inside it after 0.6 seconds and well past it a second later.
    zone->transform().SetPosition({0, 1, 4});
    zone->AddWith<BoxCollider>([](BoxCollider& b) {
        b.SetSize({3, 2, 2});
        b.SetTrigger(true);
    });
    auto& rent = zone->AddWith<GunRentSystem>([](GunRentSystem& g) { g.gun = GunRentSystem::Type::p90; });
    GunRentSystem::offer.Subscribe(rent, [&](bool shown, int weapon) { offers.emplace_back(shown, weapon); });
    Soldier({0, 0, 0});
    GameSettings::moveDirection = {0, 1};
    Seconds(0.6f);
    ASSERT_EQ(offers.size(), 1u) << "walked in";
    EXPECT_EQ(offers[0], std::make_pair(true, 4));
    Seconds(1);
    GameSettings::moveDirection = {0, 0};
    ASSERT_EQ(offers.size(), 2u) << "walked out";
    EXPECT_EQ(offers[1], std::make_pair(false, 4));
}

}  // namespace
}  // namespace fv
