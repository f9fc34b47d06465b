/*
 * Exercises collisions, triggers, queries, forces, joints and mesh geometry in a simulated world
 * that advances 0.02 s per frame. Tests build objects with Box, which has no body, and Ball, which
 * has one, then either call Run and look at transforms or query Physics directly. ContactLog
 * components write the events they receive into one shared journal, which the tests compare with
 * the expected lines. Where both sides report, the journal is sorted first, so the order in which
 * the two hear of a contact does not matter.
 */
#include "engine/physics/physics.h"
#include "engine/physics/joints.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace fv {
namespace {

// Outlives each test, so the fixture's constructor empties it; tests also clear it between phases
// to see only the events of the next one.
std::vector<std::string> journal;

// Each line starts with the receiver, so a single contact logged by both sides gives two different
// lines, such as "ball hit ground" and "ground hit ball".
class ContactLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { journal.push_back(name() + " enter " + other.name()); }
    // Only counted, since a line per step would bury the enter and exit lines in the journal.
    void OnTriggerStay(Collider& other) override { ++stays; }
    void OnTriggerExit(Collider& other) override { journal.push_back(name() + " exit " + other.name()); }
    void OnCollisionEnter(const Collision& c) override {
        journal.push_back(name() + " hit " + c.collider->name());
        // Calling front on an empty list is undefined, so a collision without contact points
        // leaves the previous normal in place.
        if (!c.contacts.empty()) normal = c.contacts.front().normal;
    }
    void OnCollisionExit(const Collision& c) override { journal.push_back(name() + " left " + c.collider->name()); }
    int stays = 0;
    Vec3 normal{0};
};

struct PhysicsTest : testing::Test {
    PhysicsTest() : engine(std::make_unique<SimulatedClock>(0.02)) { journal.clear(); }

    // Adds a collider and no Rigidbody, so the result is static until a test adds a body itself.
    // Size is the full extent: a box of size 1 at z = 5 has its faces at 4.5 and 5.5.
    Ref<Object> Box(std::string name, Vec3 position, Vec3 size, int layer = 0) {
        auto o = Object::Create(std::move(name));
        o->transform().SetPosition(position);
        o->SetLayer(layer);
        o->AddWith<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
        return o;
    }
    Ref<Object> Ball(std::string name, Vec3 position, float radius = 0.5f) {
        auto o = Object::Create(std::move(name));
        o->transform().SetPosition(position);
        o->AddWith<SphereCollider>([&](SphereCollider& s) { s.SetRadius(radius); });
        o->Add<Rigidbody>();
        return o;
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest step. The quotient of two floats such as 0.1 / 0.02
        // may fall just short of 5, and plain truncation would then lose a step.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) engine.Frame();
    }

    Engine engine;
};

TEST_F(PhysicsTest, ABodyFallsOntoTheGroundRestsAndReportsTheContactOnBothSides) {
    auto ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    ground->Add<ContactLog>();
    auto ball = Ball("ball", {0, 3, 0});
    auto& log = ball->Add<ContactLog>();
    Run(3);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "the transform follows the body";
    // A resting body may be asleep or still awake with a tiny leftover speed, and either counts as
    // being at rest.
    EXPECT_TRUE(ball->Get<Rigidbody>()->IsSleeping() || glm::length(ball->Get<Rigidbody>()->velocity()) < 0.05f);
    // Both sides are logged within the same step; sorting frees the comparison from which one was
    // told first.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"ball hit ground", "ground hit ball"}))
        << "one enter each, no repeats";
    EXPECT_GT(log.normal.y, 0.9f) << "the contact normal points towards the receiver";

    // Lifting it off ends the contact.
    journal.clear();
    ball->transform().SetPosition({0, 5, 0});
    // Five steps are far too short to fall back from 5 to the resting height of 0.5, so no new hit
    // can join the exit lines.
    Run(0.1f);
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"ball left ground", "ground left ball"}));
}

// The near faces lie at z = 1.5 for "ignored", 2.5 for "other layer", 4.5 for "near" and 9.5 for
// "far". Each case's answer is the nearest face whose layer is in the mask and whose distance is
// within reach, so a reach of 4.4 just misses "near".
TEST_F(PhysicsTest, RaysFindTheNearestColliderWithinMaskAndReach) {
    Box("near", {0, 0, 5}, {1, 1, 1});
    Box("far", {0, 0, 10}, {1, 1, 1});
    Box("ignored", {0, 0, 2}, {1, 1, 1}, layers::kIgnoreRaycast);
    Box("other layer", {0, 0, 3}, {1, 1, 1}, 8);

    struct Case {
        int mask;
        float reach;
        const char* expected;  // nullptr: no hit
    };
    const Case cases[] = {
        {kDefaultRaycastLayers, kInfinity, "other layer"},
        {kDefaultRaycastLayers & ~LayerBit(8), kInfinity, "near"},
        {LayerBit(layers::kIgnoreRaycast), kInfinity, "ignored"},  // layer 2 only when named
        {kDefaultRaycastLayers & ~LayerBit(8), 4.4f, nullptr},
        {LayerBit(0), 12, "near"},
        {0, kInfinity, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.reach, c.mask);
        // Has to stop the test on a mismatch: the next line reads the hit and compares with
        // expected, which is null where no hit is due.
        ASSERT_EQ(found, c.expected != nullptr) << "mask " << c.mask << " reach " << c.reach;
        if (found) EXPECT_EQ(hit.collider->name(), c.expected);
    }

    RaycastHit hit;
    // The direction has length 3, yet the distance must come back as 4.5 in world units and not as
    // 1.5 multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 3}, hit, kInfinity, LayerBit(0)));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // A collider without a body is reported with its own transform; under a body the hit names the
    // body's transform instead.
    EXPECT_EQ(&*hit.transform, &hit.collider->transform());

    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, kInfinity, kAllLayers);
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(h.collider->name());
    // The boxes were created in the order near, far, ignored, other layer, so this order can only
    // come from sorting by distance.
    EXPECT_EQ(names, (std::vector<std::string>{"ignored", "other layer", "near", "far"})) << "nearest first";

    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 6}, LayerBit(0)));
    // A linecast ends at its second point: z = 4 stops short of the face at 4.5, while z = 6
    // passes it.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}, LayerBit(0)));
}

TEST_F(PhysicsTest, RaysSkipDisabledCollidersAndTriggersWhenAsked) {
    auto wall = Box("wall", {0, 0, 5}, {1, 1, 1});
    auto zone = Box("zone", {0, 0, 3}, {1, 1, 1});
    zone->Get<BoxCollider>()->SetTrigger(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "zone") << "triggers are hit unless told otherwise";
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, kDefaultRaycastLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->name(), "wall");
    // Changes the default for queries that do not say what to do with triggers. An explicit Ignore
    // or Collide still wins, as the call with Collide below shows.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "wall");
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, kDefaultRaycastLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider->name(), "zone");

    // A ray that starts inside a collider (a weapon's inside its soldier) does not report it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, -1}, hit, kInfinity, kDefaultRaycastLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider->name(), "zone");

    wall->Get<BoxCollider>()->SetEnabled(false);
    // The zone is still in the ray's path, but the default now skips triggers, so turning off the
    // wall leaves nothing to hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall->Get<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

// There is no Run here at all: each query has to notice transforms changed since the last one,
// including those of a parent.
TEST_F(PhysicsTest, AColliderOnAMovingBoneIsHitWhereTheBoneIsNow) {
    auto body = Object::Create("soldier");
    auto bone = Object::Create("head", &body->transform());
    bone->transform().SetLocalPosition({0, 1.7f, 0});
    bone->AddWith<SphereCollider>([](SphereCollider& s) { s.SetRadius(0.15f); });
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({-5, 1.7f, 0}, {1, 0, 0}, hit));

    // Moving the parent, with no physics step in between, moves the hit box with it.
    body->transform().SetPosition({0, 0, 3});
    EXPECT_FALSE(Physics::Raycast({-5, 1.7f, 0}, {1, 0, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({-5, 1.7f, 3}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -0.15f, 1e-3f);

    // A scaled parent scales the shape.
    body->transform().SetLocalScale(Vec3(2));
    // Doubling the parent's scale doubles the bone's offset as well as its radius: the centre
    // moves from y = 1.7 to 3.4, and the surface from x = -0.15 to -0.3.
    ASSERT_TRUE(Physics::Raycast({-5, 3.4f, 3}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -0.3f, 1e-3f);
}

TEST_F(PhysicsTest, ABoneUnderAKinematicBodyIsHitWhereTheAnimationPutIt) {
    auto root = Object::Create("bot");
    root->AddWith<Rigidbody>([](Rigidbody& r) { r.SetIsKinematic(true); });
    auto bone = Object::Create("hand", &root->transform());
    bone->transform().SetLocalPosition({0, 1, 0});
    bone->AddWith<SphereCollider>([](SphereCollider& s) { s.SetRadius(0.1f); });
    Run(0.04f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit));
    // The hand has a collider but no body of its own, so the hit is credited to the kinematic body
    // above it.
    EXPECT_EQ(&*hit.transform, &root->transform());

    // The body itself stays put. Only the collider's offset from it changes, and the ray must see
    // that without a step in between.
    bone->transform().SetLocalPosition({0, 1, 2});  // the animation swings the hand forward
    EXPECT_FALSE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({-5, 1, 2}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -0.1f, 1e-3f);
}

TEST_F(PhysicsTest, TriggersNeedABodyOnOneSideAndEndWhenAColliderGoes) {
    auto zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->Get<BoxCollider>()->SetTrigger(true);
    auto& zoneLog = zone->Add<ContactLog>();
    // Lies inside the zone from the start, but neither of the two has a body, so the journal must
    // stay empty.
    auto crate = Box("crate", {0, 0, 0.5f}, {0.5f, 0.5f, 0.5f});  // static: no events
    auto mover = Box("mover", {0, 0, 5}, {0.5f, 0.5f, 0.5f});
    mover->AddWith<Rigidbody>([](Rigidbody& r) { r.SetIsKinematic(true); });
    mover->Add<ContactLog>();
    Run(0.1f);
    EXPECT_TRUE(journal.empty());

    mover->transform().SetPosition({0, 0, 0});
    Run(0.1f);
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"mover enter zone", "zone enter mover"}));
    // One of the five steps brings the enter, so at least three of the rest must report a stay.
    EXPECT_GE(zoneLog.stays, 3);
    journal.clear();

    // A disabled component still hears about contacts; a disabled collider leaves at once.
    zoneLog.SetEnabled(false);
    // No frame runs before the journal is read, so both exits have to be delivered from within
    // this call.
    mover->Get<BoxCollider>()->SetEnabled(false);
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"mover exit zone", "zone exit mover"}));
    journal.clear();
    mover->Get<BoxCollider>()->SetEnabled(true);
    Run(0.04f);
    // Turning the collider on while it is still inside counts as a new entry, reported once by
    // each side.
    EXPECT_EQ(journal.size(), 2u);
    journal.clear();

    // Destroying one side tells the other.
    Object::Destroy(mover);
    Run(0.02f);
    // Only the survivor writes a line; the destroyed mover's own log gets no exit.
    EXPECT_EQ(journal, (std::vector<std::string>{"zone exit mover"}));
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20}, 9);
    auto ball = Ball("ball", {0, 1, 0});
    ball->SetLayer(10);
    ball->Add<ContactLog>();
    Physics::IgnoreLayerCollision(9, 10);
    // Asked with the layers swapped, because an ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    Run(1);
    EXPECT_LT(ball->transform().position().y, -1);
    EXPECT_TRUE(journal.empty());

    // A body resting on the ground drops through once its layer joins the ignored pair.
    auto rock = Ball("rock", {5, 1, 5});
    Run(1);
    EXPECT_NEAR(rock->transform().position().y, 0.5f, 0.05f);
    rock->SetLayer(10);
    Run(1);
    EXPECT_LT(rock->transform().position().y, 0);
    // Layers are bits of a mask and run from 0 to 31, so 32 has to be refused.
    EXPECT_THROW(Physics::IgnoreLayerCollision(3, 32), std::out_of_range);
}

TEST_F(PhysicsTest, SphereQueriesFindWhatTheyTouch) {
    Box("a", {2, 0, 0}, {1, 1, 1});
    Box("b", {0, 0, 4}, {1, 1, 1});
    auto zone = Box("zone", {-3, 0, 0}, {1, 1, 1});
    zone->Get<BoxCollider>()->SetTrigger(true);

    // Overlap results are compared as sorted names, so the order in which they are found does not
    // matter.
    auto names = [](const std::vector<Ref<Collider>>& found) {
        std::vector<std::string> out;
        for (auto& c : found) out.push_back(c->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Along x, "a" begins 1.5 from the origin and the zone 2.5; "b" begins 3.5 away along z. A
    // radius of 1.6 therefore reaches only "a", and 3 adds the zone but not "b".
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.6f)), (std::vector<std::string>{"a"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3)), (std::vector<std::string>{"a", "zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3, kAllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"a"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3, LayerBit(5)).empty());

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "b");
    // The distance is how far the centre travels before touching: the face at 3.5 less the radius
    // of 0.5 gives 3.
    EXPECT_NEAR(hit.distance, 3, 0.02f) << "the sphere's surface meets the box, not its centre";
    // A ray past the box's edge misses; a fat sphere along the same line does not.
    EXPECT_FALSE(Physics::Raycast({0.8f, 0, 0}, {0, 0, 1}, 10, LayerBit(0)));
    // The box ends at x = 0.5. The ray at 0.8 passes 0.3 outside it, while a sphere of radius 0.4
    // reaches in to 0.4.
    EXPECT_TRUE(Physics::SphereCast({0.8f, 0, 0}, 0.4f, {0, 0, 1}, hit, 10, LayerBit(0)));
}

// The wall fills z = 4.95 to 5.05. The first step alone would carry the pellet from 0 to 6, and
// neither end touches the wall, so the path between them has to be checked. Gravity is off to keep
// the flight straight.
TEST_F(PhysicsTest, AFastSmallBodyDoesNotPassThroughAThinWall) {
    Physics::SetGravity({0, 0, 0});
    Box("wall", {0, 0, 5}, {4, 4, 0.1f});
    auto pellet = Ball("pellet", {0, 0, 0}, 0.05f);
    pellet->Get<Rigidbody>()->SetVelocity({0, 0, 300});  // 6 m a step
    Run(0.2f);
    EXPECT_LT(pellet->transform().position().z, 5);
}

TEST_F(PhysicsTest, ForcesAndConstraintsMoveTheBodyAsAsked) {
    Physics::SetGravity({0, 0, 0});
    auto ball = Ball("ball", {0, 0, 0});
    auto body = ball->Get<Rigidbody>();
    body->SetMass(2);
    body->AddForce({4, 0, 0}, ForceMode::Impulse);
    Run(1);
    // An impulse divided by the mass gives the change in speed, 4 / 2 = 2, and without gravity one
    // second at that speed covers 2.
    EXPECT_NEAR(body->velocity().x, 2, 0.01f) << "an impulse of 4 on 2 kg";
    EXPECT_NEAR(ball->transform().position().x, 2, 0.05f);

    body->SetConstraints(constraints::kFreezePositionX);
    body->SetVelocity({0, 0, 0});
    // VelocityChange ignores the mass: the body moves at 3 along y and z although it weighs 2.
    body->AddForce({0, 3, 3}, ForceMode::VelocityChange);
    Run(0.2f);
    // Frozen along x: the push only moves it along y and z.
    auto before = ball->transform().position();
    body->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    Run(0.2f);
    EXPECT_NEAR(ball->transform().position().x, before.x, 1e-3f);

    auto other = Ball("other", {10, 0, 10});
    // The blast is 1 away on the ball's -x side and within its radius of 5, so the push is towards
    // +x.
    other->Get<Rigidbody>()->AddExplosionForce(50, {9, 0, 10}, 5, 0, ForceMode::Impulse);
    auto far = Ball("far", {30, 0, 30});
    far->Get<Rigidbody>()->AddExplosionForce(50, {9, 0, 10}, 5, 0, ForceMode::Impulse);
    Run(0.1f);
    EXPECT_GT(other->Get<Rigidbody>()->velocity().x, 1) << "pushed away from the blast";
    // Exact zero can be asked for because gravity is off and the blast, more than 20 away, adds
    // nothing.
    EXPECT_EQ(far->Get<Rigidbody>()->velocity(), Vec3(0)) << "out of the radius";
}

// A two-bone arm: a kinematic shoulder, a hinged forearm. Dynamic it swings under gravity and stays
// jointed; kinematic again it follows its transform like an animated bone.
TEST_F(PhysicsTest, ARagdollFallsJointedAndReturnsToItsAnimatedPose) {
    auto shoulder = Object::Create("shoulder");
    shoulder->transform().SetPosition({0, 5, 0});
    shoulder->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({0.2f, 0.2f, 0.2f}); });
    shoulder->AddWith<Rigidbody>([](Rigidbody& r) { r.SetIsKinematic(true); });
    auto arm = Object::Create("arm", &shoulder->transform());
    arm->transform().SetLocalPosition({1, 0, 0});
    arm->AddWith<CapsuleCollider>([](CapsuleCollider& c) {
        c.SetDirection(0);
        c.SetRadius(0.1f);
        c.SetHeight(1);
    });
    auto& armBody = arm->AddWith<Rigidbody>([](Rigidbody& r) { r.SetIsKinematic(true); });
    auto& hinge = arm->AddWith<HingeJoint>([&](HingeJoint& h) {
        h.connectedBody = shoulder->Get<Rigidbody>();
        // Given in the arm's own space. The arm sits at x = 1, so -1 lands on the shoulder's
        // centre at (0, 5, 0), and the arm's distance from there must stay 1 however it swings.
        h.anchor = {-1, 0, 0};
        // Turning about z keeps the swing in the x-y plane, which is why z is expected to stay
        // near 0.
        h.axis = {0, 0, 1};
    });
    Run(0.1f);
    EXPECT_TRUE(hinge.active());
    EXPECT_NEAR(arm->transform().position().x, 1, 1e-4f) << "kinematic: stays where the pose put it";

    armBody.SetIsKinematic(false);
    Run(1.5f);
    Vec3 p = arm->transform().position();
    EXPECT_LT(p.y, 4.9f) << "it swings down";
    EXPECT_NEAR(glm::length(p - Vec3(0, 5, 0)), 1, 0.05f) << "held at the shoulder";
    EXPECT_NEAR(p.z, 0, 0.05f) << "turning only about the hinge";

    // The body is made kinematic before the pose is restored; while still dynamic it would swing
    // away from the pose again.
    armBody.SetIsKinematic(true);
    arm->transform().SetLocalPosition({1, 0, 0});
    arm->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    Run(0.5f);
    EXPECT_NEAR(arm->transform().position().y, 5, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 8, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "arm");
    // The arm is a child of the shoulder, which has a body too, but the arm's own body is the one
    // that counts.
    EXPECT_EQ(&*hit.transform, &arm->transform()) << "a hit names the body's transform";
}

TEST_F(PhysicsTest, AJointWhoseOtherBodyIsGoneHoldsNothing) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto anchor = Object::Create("anchor");
    anchor->transform().SetPosition({0, 10, 0});
    anchor->AddWith<Rigidbody>([](Rigidbody& r) { r.SetIsKinematic(true); });  // no collider: touches nothing
    auto weight = Ball("weight", {0, 9, 0});
    // The joint lives on the weight, so this reference stays good after the anchor has been
    // destroyed.
    auto& joint =
        weight->AddWith<CharacterJoint>([&](CharacterJoint& j) { j.connectedBody = anchor->Get<Rigidbody>(); });
    Run(1);
    EXPECT_TRUE(joint.active());
    // Still at its starting height after a second, 1 below the anchor, so only the joint can be
    // holding it.
    EXPECT_NEAR(weight->transform().position().y, 9, 0.05f) << "hanging from the anchor";

    Object::Destroy(anchor);
    Run(2);
    EXPECT_FALSE(joint.active());
    EXPECT_NEAR(weight->transform().position().y, 0.5f, 0.05f) << "fallen to the ground, not pinned in the air";

    // A body with no collider falls through everything.
    auto ghost = Object::Create("ghost");
    ghost->transform().SetPosition({3, 1, 0});
    ghost->Add<Rigidbody>();
    Run(1);
    EXPECT_LT(ghost->transform().position().y, -1);
}

TEST_F(PhysicsTest, AMeshColliderIsSolidGroundAndFeedsTheNavMesh) {
    auto mesh = std::make_shared<CollisionMesh>();
    // The first triangle's edges are (0, 0, 10) and (10, 0, 10), and their cross product is (0,
    // 100, 0), so the surface faces up. Both triangles are wound the same way.
    mesh->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    auto floor = Object::Create("floor");
    floor->AddWith<MeshCollider>([&](MeshCollider& m) { m.SetMesh(mesh); });
    auto ball = Ball("ball", {0, 2, 0});
    Run(2);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);

    std::vector<Vec3> vertices;
    std::vector<int> indices;
    Physics::GatherStaticGeometry(vertices, indices);
    // Two triangles give six indices. Anything from the ball, which has a Rigidbody, would add
    // more.
    ASSERT_EQ(indices.size(), 6u) << "the moving ball is not ground";
    Vec3 n = glm::cross(vertices[1] - vertices[0], vertices[2] - vertices[0]);
    EXPECT_GT(n.y, 0);

    auto bad = std::make_shared<CollisionMesh>();
    bad->vertices = {{0, 0, 0}};
    // Index 1 points past the only vertex, so the mesh must be refused when it is set.
    bad->indices = {0, 0, 1};
    EXPECT_THROW(floor->Get<MeshCollider>()->SetMesh(bad), std::out_of_range);
}

TEST_F(PhysicsTest, BoxTrianglesFaceOutwards) {
    auto box = Box("box", {1, 2, 3}, {2, 4, 6});
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    box->Get<BoxCollider>()->AppendTriangles(vertices, indices);
    // Six faces of two triangles, three indices each.
    ASSERT_EQ(indices.size(), 36u);
    for (size_t i = 0; i < indices.size(); i += 3) {
        Vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        // The cross product is the triangle's normal, and the other vector runs from the box's
        // centre to the triangle's middle; a positive dot product means the normal points away
        // from the centre. Subtracting (1, 2, 3) works because the vertices come out in world
        // space.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - Vec3(1, 2, 3)), 0);
    }
}

}  // namespace
}  // namespace fv

namespace fv {
namespace {

/// A trigger that switches itself off the first time something enters it, as a pick-up does.
class OneShotTrigger : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        ++entered;
        // Changes the set of active contacts while events are still being handed out. Counting
        // comes first, so a second entry would show up as 2.
        Get<Collider>()->SetEnabled(false);
    }
    int entered = 0;
};

TEST_F(PhysicsTest, ATriggerThatSwitchesItselfOffInItsCallbackLeavesTheOthersTheirEvents) {
    auto ball = Ball("ball", {0, 0, 0});
    // Keeps the ball in place, so it stays inside all the triggers and none is left by falling.
    ball->Get<Rigidbody>()->SetUseGravity(false);
    std::vector<OneShotTrigger*> triggers;
    for (int i = 0; i < 4; ++i) {
        // The centres run from x = 0 to 0.3 and each box is 2 wide, so the ball at the origin is
        // inside all four and they are entered together.
        auto t = Box("pick-up " + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0}, {2, 2, 2});
        t->Get<Collider>()->SetTrigger(true);
        // Objects live on in the scene after the local Ref is gone, so the stored pointers stay
        // good until the check.
        triggers.push_back(&t->Add<OneShotTrigger>());
    }
    Run(0.1f);
    for (auto* t : triggers) EXPECT_EQ(t->entered, 1) << t->name();
}

}  // namespace
}  // namespace fv
