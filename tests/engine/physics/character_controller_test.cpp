/*
 * Drives a CharacterController through small worlds made of boxes and checks where it ends up. The
 * fixture builds an engine on a simulated clock and a floor; a test then adds walls, ramps or
 * triggers and a capsule whose Walker calls Move once per Update. Run advances whole frames, after
 * which the test reads the walker's position and the flags, frame count and peak height gathered
 * along the way. Those gathered values carry over from one run to the next, so a test interested
 * in a single phase resets them first.
 */
#include "engine/physics/character_controller.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

// Walks like the first-person controller: a steady push along the ground, pressed down while
// grounded, falling under gravity otherwise, with a jump on request.
class Walker : public Component {
public:
    Vec3 direction{0, 0, 1};
    float speed = 9;
    float jump = 0;
    float fallSpeed = 0;
    // Starts far below any reachable height, so the first frame's position replaces it.
    float highest = -1e9f;
    // Union of the flags from each Move, so a touch of a single frame stays visible until a test
    // sets this back to None.
    CollisionFlags seen = CollisionFlags::None;
    int airborneFrames = 0;

    void Update() override {
        auto cc = Get<CharacterController>();
        float dt = Time::deltaTime();
        if (cc->isGrounded()) {
            // Pressing down at three quarters of the walking speed keeps the feet on descents of
            // up to 0.75 down per 1 along. At speed 9 a frame goes 0.15 forward and about 0.118
            // down, while stairs of 0.25 by 0.4 drop only 0.094 over that distance.
            fallSpeed = -0.75f * speed;
            if (jump > 0) {
                fallSpeed = jump;
                // The first grounded frame uses up the request, so one assignment gives one jump.
                jump = 0;
            }
        }
        fallSpeed -= 20 * dt;
        seen |= cc->Move(direction * speed * dt + Vec3(0, fallSpeed * dt, 0));
        // Asked again after Move, so it counts the state this frame's move left behind; the check
        // at the top only decides how to fall.
        if (!cc->isGrounded()) ++airborneFrames;
        highest = std::max(highest, transform().position().y);
    }
};

class TriggerCount : public Component {
public:
    int enters = 0, exits = 0;
    // The bool adds 0 or 1, so colliders on objects without the Player tag leave the counts alone.
    void OnTriggerEnter(Collider& other) override { enters += other.CompareTag("Player"); }
    void OnTriggerExit(Collider& other) override { exits += other.CompareTag("Player"); }
};

// The engine is made in the initializer list, so it exists before the constructor body creates the
// floor. The floor is 1 thick and centred at -0.5, which puts its top at y = 0, the height the
// tests measure from.
struct ControllerTest : testing::Test {
    ControllerTest() : engine(std::make_unique<SimulatedClock>(1.0 / 60)) {
        Box({0, -0.5f, 0}, {200, 1, 200});  // the floor
    }

    Ref<Object> Box(Vec3 position, Vec3 size, Quat rotation = Quat(1, 0, 0, 0)) {
        auto o = Object::Create("box");
        o->transform().SetPositionAndRotation(position, rotation);
        o->AddWith<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
        return o;
    }
    // The capsule is 2 high with its centre raised by 1, so the transform sits at the feet:
    // standing on the floor means y = 0 with the head at 2. The returned reference is good until
    // the walker's object is destroyed.
    Walker& Player(Vec3 at, Vec3 direction, float speed = 9) {
        auto o = Object::Create("player");
        o->SetTag("Player");
        o->transform().SetPosition(at);
        o->AddWith<CharacterController>([](CharacterController& c) {
            c.SetCenter({0, 1, 0});
            c.SetHeight(2);
            c.SetRadius(0.4f);
        });
        return o->AddWith<Walker>([&](Walker& w) {
            w.direction = direction;
            w.speed = speed;
        });
    }
    void Run(float seconds) {
        // Counts 60 frames to the second whatever the clock's step is, and drops any fraction of a
        // frame. With steps of 1/3 s, Run(3) is still 180 frames, or 60 simulated seconds.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame();
    }

    Engine engine;
};

TEST_F(ControllerTest, ClimbsAndDescendsStairsWithoutLeavingTheGround) {
    // Ten steps of 0.25 up, 0.4 deep, from z = 2; a landing on top from z = 6.
    for (int i = 0; i < 10; ++i) {
        float top = 0.25f * static_cast<float>(i + 1);
        Box({0, top / 2, 2.2f + 0.4f * static_cast<float>(i)}, {3, top, 0.4f});
    }
    // The landing spans z = 6 to 16. The 102 frames walked before turning round make 15.3 at 0.15
    // each, short of its far end.
    Box({0, 1.25f, 11}, {3, 2.5f, 10});
    auto& walker = Player({0, 0, 0}, {0, 0, 1});
    Run(0.2f);
    // Frames spent settling on the floor must not count against the climb.
    walker.airborneFrames = 0;
    Run(1.5f);
    Vec3 p = walker.transform().position();
    EXPECT_NEAR(p.y, 2.5f, 0.1f) << "on the landing";
    EXPECT_GT(p.z, 8);
    EXPECT_LT(walker.airborneFrames, 5) << "steps are climbed, not jumped";
    EXPECT_TRUE(walker.Get<CharacterController>()->isGrounded());

    walker.direction = {0, 0, -1};
    walker.airborneFrames = 0;
    Run(1.5f);
    EXPECT_NEAR(walker.transform().position().y, 0, 0.1f);
    EXPECT_LT(walker.transform().position().z, 1);
    EXPECT_LT(walker.airborneFrames, 10) << "going down the stairs keeps to the steps";
}

TEST_F(ControllerTest, WalksUpGentleSlopesAndIsStoppedBySteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{30, true}, Case{60, false}}) {
        // A long ramp rising along +z from z = 2.
        float length = 20;
        Quat tilt = AngleAxis(-c.degrees, axis::right);
        Vec3 along = tilt * axis::forward;
        // Half the length along the slope and half the thickness below it put the lower edge of
        // the top face exactly at the floor, at z = 2. For 30 degrees, along is (0, 0.5, 0.866)
        // and the centre lands near (0, 4.57, 10.91).
        auto ramp = Box(Vec3(0, 0, 2) + along * (length / 2) - (tilt * axis::up) * 0.5f, {4, 1, length}, tilt);
        auto& walker = Player({0, 0, 0}, {0, 0, 1}, 6);
        Run(2);
        float height = walker.transform().position().y;
        if (c.climbs) {
            EXPECT_GT(height, 3) << c.degrees << " degrees";
            EXPECT_TRUE(walker.Get<CharacterController>()->isGrounded());
        } else {
            EXPECT_LT(height, 0.6f) << c.degrees << " degrees: no higher than a step";
            EXPECT_LT(walker.transform().position().z, 2.2f) << "held at the foot of the slope";
        }
        // Both cases use the same spot, so the old walker and ramp have to be gone before the next
        // pair is created.
        Object::DestroyImmediate(walker.gameObject());
        Object::DestroyImmediate(ramp);
    }
}

TEST_F(ControllerTest, SlidesAlongAWallAndComesToRestInACorner) {
    // Walls along x = 3 and z = 3 meet in a corner.
    Box({3.5f, 1.5f, 0}, {1, 3, 20});
    Box({0, 1.5f, 3.5f}, {20, 3, 1});
    auto& walker = Player({0, 0, -5}, Normalized(Vec3(1, 0, 0.3f)));
    Run(1);
    Vec3 p = walker.transform().position();
    EXPECT_NEAR(p.x, 3 - 0.4f, 0.01f) << "against the wall";
    // Only the part of the push along the wall survives. The direction's z is about 0.287, so one
    // second at speed 9 slides 2.59, from -5 to about -2.41.
    EXPECT_NEAR(p.z, -5 + 9 * walker.direction.z, 0.1f) << "sliding along the wall at the push's share, not stuck";

    Run(2);
    p = walker.transform().position();
    EXPECT_NEAR(p.x, 2.6f, 0.01f);
    EXPECT_NEAR(p.z, 2.6f, 0.01f) << "wedged in the corner";
    Vec3 before = p;
    Run(0.5f);
    EXPECT_LT(glm::length(walker.transform().position() - before), 0.01f) << "no jitter in the corner";
    EXPECT_TRUE(walker.seen & CollisionFlags::Sides);
    EXPECT_LT(glm::length(walker.Get<CharacterController>()->velocity()), 0.05f);
}

TEST_F(ControllerTest, ALowCeilingStopsAJumpAndAnOverheadOneLetsItWalkOn) {
    Box({0, 2.6f, 0}, {10, 0.2f, 10});  // ceiling underside at 2.5
    auto& walker = Player({0, 0, 0}, {0, 0, 0});
    Run(0.2f);
    // Without a ceiling this would rise about 1.6 (8 squared over 2 * 20); the ceiling leaves a 2
    // high capsule only 0.5.
    walker.jump = 8;
    walker.seen = CollisionFlags::None;
    Run(1);
    EXPECT_TRUE(walker.seen & CollisionFlags::Above);
    EXPECT_LT(walker.highest, 0.5f + 0.01f) << "the head stops at the ceiling";
    EXPECT_TRUE(walker.Get<CharacterController>()->isGrounded());

    // Under an overhang lower than a step's climb, walking still goes on.
    Box({0, 2.2f, 8}, {10, 0.2f, 4});  // underside at 2.1
    walker.direction = {0, 0, 1};
    Run(1.5f);
    EXPECT_GT(walker.transform().position().z, 9);
    EXPECT_NEAR(walker.transform().position().y, 0, 0.02f);
}

TEST_F(ControllerTest, DoesNotTunnelThroughAThinWallAtSpeed) {
    Box({0, 1.5f, 5}, {10, 3, 0.02f});
    for (double frame : {1.0 / 60, 1.0 / 3}) {
        // At speed 11 a frame of 1/3 s asks for a move of 3.67, many times the wall's 0.02 and the
        // capsule's 0.8, so testing only the end position would miss the wall.
        static_cast<SimulatedClock&>(engine.clock()).SetStep(frame);
        auto& walker = Player({0, 0, 0}, {0, 0, 1}, 11);
        Run(3);
        EXPECT_LT(walker.transform().position().z, 5 - 0.4f) << "frames of " << frame << " s";
        EXPECT_GT(walker.transform().position().z, 4.4f);
        Object::DestroyImmediate(walker.gameObject());
    }
}

TEST_F(ControllerTest, RaisesTriggerEventsAndIgnoresItsOwnHitBoxes) {
    auto zone = Box({0, 1, 5}, {4, 2, 2});
    zone->Get<BoxCollider>()->SetTrigger(true);
    auto& count = zone->Add<TriggerCount>();
    auto& walker = Player({0, 0, 0}, {0, 0, 1}, 5);
    auto head = Object::Create("head", &walker.transform());
    head->transform().SetLocalPosition({0, 1.7f, 0.3f});
    // Reaches z = 0.55 ahead of the walker, past the capsule's 0.4, so it would be the first thing
    // in the way if it were not ignored.
    head->AddWith<SphereCollider>([](SphereCollider& s) { s.SetRadius(0.25f); });
    Run(3);
    EXPECT_EQ(count.enters, 1);
    EXPECT_EQ(count.exits, 1);
    EXPECT_GT(walker.transform().position().z, 10) << "its own head does not hold it back";
    EXPECT_NEAR(walker.Get<CharacterController>()->velocity().z, 5, 0.1f);
}

TEST_F(ControllerTest, StepsOutOfAWallItWasPlacedIn) {
    Box({0, 1.5f, 0.3f}, {4, 3, 0.2f});
    auto& walker = Player({0, 0, 0}, {0, 0, 0});
    Run(0.1f);
    // The wall's near face is at z = 0.2, so the capsule starts 0.2 deep in it. With no push of
    // its own, only being moved out can bring it below -0.11.
    EXPECT_LT(walker.transform().position().z, 0.2f - 0.4f + 0.08f + 0.01f) << "no deeper than the skin";
    auto cc = walker.Get<CharacterController>();
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({0, 0, 1}), CollisionFlags::None);
    EXPECT_LT(walker.transform().position().z, 0) << "a disabled controller does not move";
}

TEST_F(ControllerTest, WalksIntoANarrowGapAndBackOut) {
    // Two houses a metre apart: a capsule of 0.8 fits in, and must be able to walk out again,
    // straight or at an angle.
    Box({-15, 3.3f, -11}, {8, 6.6f, 6});
    Box({-6, 3.3f, -11}, {8, 6.6f, 6});
    Box({-10.5f, 1, -13.5f}, {3, 2, 0.5f});  // the gap's back
    // The houses leave x = -11 to -10 open, 0.1 to spare on either side of the capsule, and the
    // back wall's face is at z = -13.25.
    Walker& walker = Player({-10.5f, 0, -6}, Vec3(0, 0, -1), 5);
    Run(3);
    Vec3 in = walker.transform().position();
    ASSERT_LT(in.z, -9) << "the capsule went into the gap";
    for (Vec3 out : {Vec3(0, 0, 1), Normalized(Vec3(0.4f, 0, 1)), Normalized(Vec3(-0.4f, 0, 1))}) {
        // Each round first pushes askew into the back for two seconds, so the walk out starts from
        // a wedged position.
        walker.direction = Normalized(Vec3(0.3f, 0, -1));
        Run(2);
        walker.direction = out;
        Run(3);
        EXPECT_GT(walker.transform().position().z, -7) << "stuck in the gap walking " << out.x << ", " << out.z;
        walker.transform().SetPosition(in);
    }
}

}  // namespace
}  // namespace fv
