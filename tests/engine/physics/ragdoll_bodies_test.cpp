/*
 * Builds a small humanoid out of named bones, hands it to a Ragdoll and follows the head's height
 * through three phases. While animated the head must not move, once activated the figure must fall
 * and hold together, and after deactivation it must return to its standing pose.
 */
#include "engine/physics/ragdoll_bodies.h"
#include "engine/animation/ragdoll.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

/// A figure of the humanoid rig's bones, standing on the ground.
Ref<Object> Figure() {
    auto root = Object::Create("Figure");
    root->transform().SetPosition({0, 0, 0});
    // Positions are relative to the parent, so heights add up down the chain: the head stands at 1
    // + 0.25 + 0.45 = 1.7.
    auto bone = [](const char* name, Transform& parent, Vec3 at) {
        auto o = Object::Create(name, &parent);
        o->transform().SetLocalPosition(at);
        return Ref<Transform>(o->transform());
    };
    auto hips = bone("Hips", root->transform(), {0, 1, 0});
    auto chest = bone("Chest", *hips, {0, 0.25f, 0});
    bone("Head", *chest, {0, 0.45f, 0});
    // Multiplying x by side mirrors the limbs, with the left at negative x.
    for (float side : {-1.0f, 1.0f}) {
        const char* upperArm = side < 0 ? "LeftUpperArm" : "RightUpperArm";
        const char* lowerArm = side < 0 ? "LeftLowerArm" : "RightLowerArm";
        const char* upperLeg = side < 0 ? "LeftUpperLeg" : "RightUpperLeg";
        const char* lowerLeg = side < 0 ? "LeftLowerLeg" : "RightLowerLeg";
        auto ua = bone(upperArm, *chest, {0.25f * side, 0.4f, 0});
        bone(lowerArm, *ua, {0, -0.3f, 0});
        auto ul = bone(upperLeg, *hips, {0.12f * side, -0.05f, 0});
        bone(lowerLeg, *ul, {0, -0.45f, 0});
    }
    return root;
}

TEST(RagdollBodiesTest, AFigureFallsJointedAndStandsAgain) {
    Engine engine(std::make_unique<SimulatedClock>());
    auto ground = Object::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({20, 1, 20}); });
    auto figure = Figure();
    auto limbs = MakeRagdollLimbs(*figure, HumanoidRagdoll());
    // Hips, chest and head plus four limb bones on each side make 11, so a bone that was not
    // matched by name shows up here.
    ASSERT_EQ(limbs.size(), 11u);
    auto& ragdoll = figure->AddWith<Ragdoll>([&](Ragdoll& r) { r.limbs = limbs; });
    auto head = figure->transform().Find("Hips/Chest/Head");
    float standing = head->position().y;
    for (int i = 0; i < 30; ++i) engine.Frame();
    EXPECT_NEAR(head->position().y, standing, 1e-3f) << "animated: the bodies follow the bones";

    ragdoll.Activate();
    for (int i = 0; i < 180; ++i) engine.Frame();
    EXPECT_LT(head->position().y, standing - 0.5f) << "it falls";
    // The small allowance below the ground's top at 0 leaves room for the head's pivot to sink a
    // little.
    EXPECT_GT(head->position().y, -0.1f) << "onto the ground, not through it";
    Vec3 chest = figure->transform().Find("Hips/Chest")->position();
    // Head and chest are 0.45 apart in the rig; a joint that gave way would let them drift well
    // beyond 0.7.
    EXPECT_LT(Distance(head->position(), chest), 0.7f) << "and stays jointed";

    ragdoll.Deactivate();
    for (int i = 0; i < 10; ++i) engine.Frame();
    EXPECT_NEAR(head->position().y, standing, 0.05f) << "back to its pose";
}

}  // namespace
}  // namespace fv
