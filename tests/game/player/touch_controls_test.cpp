/*
 * Checks touch control at two levels: the arithmetic that turns finger travel into stick, look,
 * knob and hit-edge values, and the room's touch layer as a whole. In the second part a test
 * pushes finger events into Input, runs a frame, and reads what the layer wrote into GameSettings.
 * The frame between push and check is essential, as events wait for it. A finger claims a control
 * by where it lands and holds it until it lifts.
 */
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/core/game_settings.h"
#include "game/player/room_ui.h"
#include "game/player/touch_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fv {
namespace {

TEST(TouchRulesTest, StickAndLookSteps) {
    struct Case {
        float pixels, stick, look;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The stick ignores travel below 19 pixels, then gives pixels / 75 up to 1: 37.5 gives 0.5 and
    // 400 gives 1. The look has no dead zone and gives pixels / 5.5 up to 5.5: 11 gives 2, while
    // 37.5 would be 6.8 and is capped. NaN gives 0 for both.
    for (auto c : {Case{0, 0, 0}, Case{18, 0, 18 / 5.5f}, Case{-18.9f, 0, -18.9f / 5.5f},
                   Case{19, 19 / 75.0f, 19 / 5.5f}, Case{37.5f, 0.5f, 5.5f}, Case{-37.5f, -0.5f, -5.5f},
                   Case{75, 1, 5.5f}, Case{400, 1, 5.5f}, Case{11, 0, 2}, Case{-60, -0.8f, -5.5f}, Case{nan, 0, 0}}) {
        EXPECT_FLOAT_EQ(StickAxis(c.pixels), c.stick) << c.pixels;
        EXPECT_FLOAT_EQ(LookAxis(c.pixels), c.look) << c.pixels;
    }
}

TEST(TouchRulesTest, TheDrawnKnobFollowsTheFingerUpToItsRing) {
    struct Case {
        Vec2 travel;
        float scale;
        Vec2 offset;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Travel is divided by the scale first and then shortened to the ring of 68. {-300, 400} at
    // 1.5 becomes {-200, 266.7}, which is 333.3 long, and scaling that to 68 gives {-40.8, 54.4}
    // with its direction kept. A scale of 0 or a NaN leaves the knob in the middle.
    for (auto c : {Case{{0, 0}, 1, {0, 0}}, Case{{30, -20}, 1, {30, -20}}, Case{{30, -20}, 2, {15, -10}},
                   Case{{200, 0}, 1, {68, 0}}, Case{{-300, 400}, 1.5f, {-40.8f, 54.4f}}, Case{{nan, 5}, 1, {0, 0}},
                   Case{{10, 10}, 0, {0, 0}}}) {
        Vec2 o = KnobOffset(c.travel, c.scale, 68);
        EXPECT_NEAR(o.x, c.offset.x, 1e-3f) << c.travel.x << " " << c.travel.y << " at " << c.scale;
        EXPECT_NEAR(o.y, c.offset.y, 1e-3f) << c.travel.x << " " << c.travel.y << " at " << c.scale;
    }
}

TEST(TouchRulesTest, AHitLightsTheEdgesThatFaceItsAttacker) {
    struct Case {
        const char* from;
        Vec3 at;
        HitEdges lit;
    };
    const float half = std::sqrt(0.5f), nan = std::numeric_limits<float>::quiet_NaN();
    // The expected edges are in the order top, bottom, left, right. Height is left out and the
    // rest is brought to length 1, so a diagonal lights two edges by sqrt(0.5) each. An attacker
    // straight above, or at a NaN position, has no direction and lights all four.
    for (auto c : {Case{"ahead", {0, 2, 9}, {1, 0, 0, 0}}, Case{"behind", {0, 0, -3}, {0, 1, 0, 0}},
                   Case{"the left", {-4, 0, 0}, {0, 0, 1, 0}}, Case{"the right", {7, -1, 0}, {0, 0, 0, 1}},
                   Case{"ahead and left", {-2, 0, 2}, {half, 0, half, 0}},
                   Case{"behind and right", {3, 0, -3}, {0, half, 0, half}},
                   Case{"straight above", {0, 5, 0}, {1, 1, 1, 1}}, Case{"nowhere", {nan, 0, 1}, {1, 1, 1, 1}}}) {
        HitEdges e = HitEdgesFrom(c.at);
        EXPECT_NEAR(e.top, c.lit.top, 1e-5f) << c.from;
        EXPECT_NEAR(e.bottom, c.lit.bottom, 1e-5f) << c.from;
        EXPECT_NEAR(e.left, c.lit.left, 1e-5f) << c.from;
        EXPECT_NEAR(e.right, c.lit.right, 1e-5f) << c.from;
    }
}

struct TouchLayerTest : testing::Test {
    TouchLayerTest() {
        // With system events off, input comes from what Finger pushes, measured on a screen of
        // 1280 by 720.
        InstallInput(engine, {.systemEvents = false, .screenSize = {1280, 720}});
        ui = Ref<RoomUI>(&Object::Create("Room")->Add<RoomUI>());
        GameSettings::menuOpened = false;
    }
    // Input is shared by the whole process, so it is reset before the next test. The destructor's
    // body runs while the engine member still exists.
    ~TouchLayerTest() override { Input::Reset(); }
    void Finger(InputEvent::Kind kind, int id, float x, float y) {
        InputEvent e;
        e.kind = kind;
        e.id = id;
        e.position = {x, y};
        Input::Push(e);
    }
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<RoomUI> ui;
    using K = InputEvent::Kind;
};

TEST_F(TouchLayerTest, TwoThumbsMoveAndLookAtOnce) {
    Finger(K::TouchDown, 1, 60, 60);    // the stick
    Finger(K::TouchDown, 2, 900, 300);  // the look
    engine.Frame();
    EXPECT_EQ(GameSettings::moveDirection, Vec2(0)) << "a thumb that lands moves nothing";
    EXPECT_EQ(GameSettings::lookDirection, Vec2(0)) << "nor turns the view";

    // The stick measures from where the thumb landed: 37.5 / 75 = 0.5 sideways, and 80 / 75 is
    // capped at 1. The look measures the step since the last frame: 11 / 5.5 = 2.
    Finger(K::TouchMove, 1, 60 + 37.5f, 60 + 80);
    Finger(K::TouchMove, 2, 911, 300);
    engine.Frame();
    EXPECT_FLOAT_EQ(GameSettings::moveDirection.x, 0.5f);
    EXPECT_FLOAT_EQ(GameSettings::moveDirection.y, 1);
    EXPECT_FLOAT_EQ(GameSettings::lookDirection.x, 2);

    engine.Frame();
    EXPECT_EQ(GameSettings::lookDirection, Vec2(0)) << "a resting finger turns nothing";
    EXPECT_FLOAT_EQ(GameSettings::moveDirection.y, 1) << "a resting thumb keeps the stick";

    Finger(K::TouchUp, 1, 97, 140);
    engine.Frame();
    EXPECT_EQ(GameSettings::moveDirection, Vec2(0)) << "lifting the thumb stops the stick at once";
    // From 911 to 800 is a step of -111 pixels, far past the cap of 5.5.
    Finger(K::TouchMove, 2, 800, 300);
    engine.Frame();
    EXPECT_FLOAT_EQ(GameSettings::lookDirection.x, -5.5f) << "a jump is capped";
}

TEST_F(TouchLayerTest, AFingerKeepsWhatItClaimedUntilItLifts) {
    Finger(K::TouchDown, 1, 900, 300);
    Finger(K::TouchDown, 2, 1000, 300);  // the look is taken
    engine.Frame();
    Finger(K::TouchMove, 2, 1050, 300);
    engine.Frame();
    EXPECT_EQ(GameSettings::lookDirection, Vec2(0)) << "a second finger does not take the look";
    Finger(K::TouchUp, 1, 900, 300);
    engine.Frame();
    // Finger 2 is still down but does not inherit the look; the claim goes to a finger that lands
    // after the release. Its step of 5.5 pixels then gives exactly 1.
    Finger(K::TouchDown, 3, 700, 300);
    engine.Frame();
    Finger(K::TouchMove, 3, 705.5f, 300);
    engine.Frame();
    EXPECT_FLOAT_EQ(GameSettings::lookDirection.x, 1) << "the freed look goes to the next finger";
}

TEST_F(TouchLayerTest, ATapNearTheTopMiddleAsksForAmmunition) {
    // The flag is static and may still be set by an earlier test, so it is cleared first. The y
    // axis runs upwards, which puts 600 of 720 near the top.
    GameSettings::refillingAmmo = false;
    Finger(K::TouchDown, 4, 640, 600);
    engine.Frame();
    EXPECT_TRUE(GameSettings::refillingAmmo);
    EXPECT_EQ(ui->refillAmmoTapID, 4);
}

}  // namespace
}  // namespace fv
