/*
 * Runs the small rules behind a soldier's looks, sounds and walk on tables of inputs and expected
 * results, without building a scene. Each rule is called directly with plain values, so the tests
 * share no state and can run in any order. Much of the tables is given to edges: indexes outside a
 * list, states without a sound and directions close to a boundary.
 */
#include "game/player/network/soldier_looks.h"
#include "game/player/hit_box.h"
#include "game/player/impact_effects.h"
#include "game/player/soldier_animation.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

TEST(SoldierLooksTest, CountriesWearTheirUniform) {
    // A negative or very large country number falls back to uniform A.
    struct Case {
        int country;
        Uniform want;
    } cases[] = {{0, Uniform::A},  {1, Uniform::B},  {2, Uniform::C},  {12, Uniform::D},  {44, Uniform::C},
                 {45, Uniform::B}, {46, Uniform::A}, {-1, Uniform::A}, {1000, Uniform::A}};
    for (auto c : cases) EXPECT_EQ(UniformFor(c.country), c.want) << c.country;
}

TEST(SoldierLooksTest, NameLabelsShowFriendsOnly) {
    // Team 0 as our own means we have none yet, and then labels are shown whatever the other team
    // is. In free-for-all an equal team number does not make a friend. The colour is checked for
    // hidden labels too.
    struct Case {
        const char* what;
        bool dead;
        int team, ourTeam;
        bool ffa, shown, red;
    } cases[] = {
        {"a teammate in a team match", false, 1, 1, false, true, false},
        {"an enemy in a team match", false, 2, 1, false, false, true},
        {"anyone in free-for-all once we have a team", false, 1, 1, true, false, true},
        {"before we have a team", false, 2, 0, false, true, false},
        {"free-for-all before we have a team", false, 2, 0, true, true, true},
        {"a dead teammate", true, 1, 1, false, false, false},
    };
    for (auto& c : cases) {
        NameLabelLook look = NameLabelFor(c.dead, c.team, c.ourTeam, c.ffa);
        EXPECT_EQ(look.shown, c.shown) << c.what;
        EXPECT_EQ(look.color.r == 1, c.red) << c.what;
    }
}

TEST(SoldierLooksTest, FootstepsFollowTheMovementState) {
    // The first three intervals are 3.5 divided by the state's speed: 3.5 / 10 = 0.35, 3.5 / 7 =
    // 0.5 and 3.5 / 5 = 0.7. An interval of 0 means no steps at all, not steps without a pause.
    StepSpeeds s{10, 7, 5, 5};
    EXPECT_FLOAT_EQ(StepInterval(0, s), 0.35f);
    EXPECT_FLOAT_EQ(StepInterval(1, s), 0.5f);
    EXPECT_FLOAT_EQ(StepInterval(2, s), 0.7f);
    EXPECT_FLOAT_EQ(StepInterval(4, s), 0.5f) << "a ladder's rungs";
    EXPECT_EQ(StepInterval(3, s), 0) << "no steps in the air";
    EXPECT_EQ(StepInterval(7, s), 0);
    // The last clip of a list is never drawn, unless it is the only one.
    EXPECT_EQ(StepClip(0, 0.5f), -1);
    EXPECT_EQ(StepClip(1, 0.99f), 0);
    for (float r : {0.0f, 0.5f, 0.999f, 1.0f}) EXPECT_LT(StepClip(3, r), 2) << r;
    // Three clips leave two to draw from, and 0.7 * 2 = 1.4 truncates to clip 1. A draw of exactly
    // 1.0 must also stay below 2, and an empty list gives -1.
    EXPECT_EQ(StepClip(3, 0.7f), 1);
}

TEST(SoldierLooksTest, ATableLookUpFallsBackOutsideTheTable) {
    std::vector<std::string> names{"a", "b"};
    std::string none = "-";
    EXPECT_EQ(Checked(names, 1, none, "name"), "b");
    EXPECT_EQ(Checked(names, 2, none, "name"), "-");
    EXPECT_EQ(Checked(names, -1, none, "name"), "-");
}

TEST(HitSideTest, SidesComeFromWhereTheShotLandedOnTheBody) {
    // The direction decides, not the distance from the middle. {0.14, 0.3} is about 25 degrees off
    // straight ahead and counts as the centre, while {0.1, 0.2} is nearer the middle but about 27
    // degrees off and gives side 1. Height is the same in all cases.
    struct Case {
        Vec3 at;
        int side;
    } cases[] = {{{0.1f, 1, 0.2f}, 1},  {{-0.1f, 1, -0.2f}, 2}, {{-0.2f, 1, 0.3f}, 3},
                 {{0.2f, 1, -0.3f}, 4}, {{0.14f, 1, 0.3f}, 0},  {{-0.14f, 1, 0.3f}, 0}};
    for (auto c : cases) EXPECT_EQ(HitBox::HitSide(c.at), c.side) << c.at.x << " " << c.at.z;
}

TEST(ImpactTest, SurfacesShowTheirOwnImpact) {
    EXPECT_STREQ(ImpactFor(tags::kMetal).effect, "impact_metal");
    EXPECT_STREQ(ImpactFor(tags::kWood).sound, "impact_wood");
    EXPECT_STREQ(ImpactFor(tags::kTas).sound, "impact_stone");
    EXPECT_TRUE(ImpactFor(tags::kTas).hole);
    EXPECT_EQ(ImpactFor("Reklam").effect, nullptr) << "any other surface shows nothing";
}

}  // namespace
}  // namespace fv

namespace fv {
namespace {

TEST(SoldierAnimationTest, ASidestepStillWalks) {
    // Forward movement becomes the first speed and sideways movement the second with its sign
    // turned, both scaled by 0.61: 0.4 to the right gives -0.244. A full sidestep with little or
    // no forward part gets 0.61 as its first speed too, but with 0.5 forward it keeps 0.5 * 0.61 =
    // 0.305.
    struct Case {
        Vec3 displacement;
        Vec2 want;
    } cases[] = {{{0, 0, 1}, {0.61f, 0}},      {{-1, 0, 0}, {0.61f, 0.61f}},     {{1, 0, 0.1f}, {0.61f, -0.61f}},
                 {{0.4f, 0, 0}, {0, -0.244f}}, {{1, 0, 0.5f}, {0.305f, -0.61f}}, {{0, 0, -1}, {-0.61f, 0}}};
    for (auto c : cases) {
        Vec2 got = BlendSpeeds(c.displacement);
        EXPECT_NEAR(got.x, c.want.x, 1e-4f) << c.displacement.x << " " << c.displacement.z;
        EXPECT_NEAR(got.y, c.want.y, 1e-4f) << c.displacement.x << " " << c.displacement.z;
    }
}

}  // namespace
}  // namespace fv
