/*
 * Poses a small test figure through an Animator and reads the bone angles back in degrees. Most
 * tests set parameters, call Advance through the fixture's Step and compare a bone or the current
 * state with values worked out from the clips. Where the order against other components matters,
 * engine.Frame runs whole frames of 0.1 s instead. Parameters set between steps take effect at the
 * next Advance, so a change often needs one step to take its transition and another to show its
 * pose. Clips, controllers and the view are shared static data, loaded or cleared by the fixture.
 */
#include "engine/animation/animator.h"

#include "engine/animation/ragdoll.h"
#include "figure.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using testing_figure::Angle;

class Listener : public Component {
public:
    std::vector<std::string> heard;
    void Awake() override {
        // Registers under the event's name; the animator's clip events find their receivers by
        // that name among the components of its own object.
        Receive("Bang", std::function<void()>([this] { heard.push_back("Bang"); }));
    }
};

struct AnimatorTest : testing::Test {
    AnimatorTest() : engine(std::make_unique<SimulatedClock>(0.1)) {
        // The clips must be loaded before the controller is looked up by name below.
        testing_figure::LoadClips();
        figure = testing_figure::Make();
        animator = &figure.root->AddWith<Animator>(
            [](Animator& a) { a.controller = AnimationLibrary::GetController("test/test"); });
    }
    // The view is static, so one set by a test would decide about culling in the next.
    ~AnimatorTest() override { Animator::ClearView(); }
    void Step(float seconds, int times = 1) {
        // Advances the animator alone: no Update or LateUpdate of other components runs and the
        // engine's clock stays put.
        for (int i = 0; i < times; ++i) animator->Advance(seconds);
    }
    Engine engine;
    testing_figure::Figure figure;
    Animator* animator;
};

TEST_F(AnimatorTest, ABoolCrossFadesAndPositionsAreOffsetsFromRest) {
    Step(0.1f);
    EXPECT_NEAR(Angle(figure.spine, 0), 0, 1e-3);
    animator->SetBool("Go", true);
    // The fade lasts 0.5 s and this step only begins it, so the weight is 0 here, 0.5 after the
    // next step and 1 after the third. The 40 degree lean therefore reads 20 and then 40.
    Step(0.25f);  // the transition is taken; the fade starts from here
    EXPECT_TRUE(animator->IsInTransition(0));
    Step(0.25f);
    EXPECT_NEAR(Angle(figure.spine, 0), 20, 0.05) << "halfway through the fade";
    EXPECT_NEAR(figure.hips->localPosition().y, 0.75f, 1e-4) << "rest 1, offset -0.5, half weight";
    Step(0.25f);
    EXPECT_NEAR(Angle(figure.spine, 0), 40, 0.05);
    EXPECT_NEAR(figure.hips->localPosition().y, 0.5f, 1e-4);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Lean"));
    animator->SetBool("Go", false);
    Step(0.1f);
    Step(0.1f);
    EXPECT_NEAR(Angle(figure.spine, 0), 0, 1e-3) << "a fade of 0 cuts at once";
}

TEST_F(AnimatorTest, ATriggerIsSpentByItsTransitionAndTheUpperLayerMovesOnlyItsBones) {
    // Layer 0 is the base and layer 1 the upper body, so the two states run side by side and each
    // is asked for by its index.
    animator->SetInteger("Kind", 2);  // base layer swings the leg
    animator->SetTrigger("Fire");
    Step(0.1f);
    Step(0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("Shoot"));
    EXPECT_NEAR(Angle(figure.spine, 1), 90, 0.05);
    EXPECT_GT(Angle(figure.leg, 0), 5) << "the leg below the mask keeps the base layer's swing";
    Step(0.5f);  // the shot ends at its exit time
    Step(0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("None"));
    EXPECT_NEAR(Angle(figure.spine, 1), 0, 1e-3) << "an empty state lets the base layer show";
    // A trigger left set would start Shoot again within these steps.
    Step(0.1f, 3);
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("None")) << "the trigger was spent";

    animator->SetTrigger("Fire");
    // Resetting before any step means no transition ever sees the trigger.
    animator->ResetTrigger("Fire");
    Step(0.1f, 2);
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("None"));
}

TEST_F(AnimatorTest, TransitionsNeedEveryCondition) {
    animator->SetInteger("Kind", 2);
    Step(0.1f);
    animator->SetInteger("Kind", 0);
    // The way back to Stand asks for Kind 0 and for Speed below 1. Only the first holds at speed
    // 5, so the state stays.
    animator->SetFloat("Speed", 5);
    Step(0.1f, 2);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Swing")) << "Speed < 1 does not hold yet";
    animator->SetFloat("Speed", 0.5f);
    Step(0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Stand"));
}

TEST_F(AnimatorTest, BlendTreesFollowTheirParameters) {
    struct Case {
        int kind;
        float speed, x, y;
        int axisIndex;
        float expected;
    };
    const Case cases[] = {
        {3, 0.5f, 0, 0, 0, 20},  // 1D, halfway between thresholds 0 and 1
        {3, 7, 0, 0, 0, 40},     // 1D, beyond the last threshold
        {4, 0, 0, 1, 0, 40},     // 2D, on a motion
        {4, 0, 1, 0, 2, 30},     // 2D, on another
        {4, 0, 0, 0.5f, 0, 20},  // 2D, between two
    };
    // The cases share one animator, so each sets all four parameters and leaves nothing over from
    // the case before.
    for (const Case& c : cases) {
        animator->SetInteger("Kind", c.kind);
        animator->SetFloat("Speed", c.speed);
        animator->SetFloat("X", c.x);
        animator->SetFloat("Y", c.y);
        // One step takes the transition to the tree's state and the next poses from it. In the 1D
        // tree, speed 0.5 gives half of 40, and 7 is held at the last motion's 40.
        Step(0.1f, 2);
        EXPECT_NEAR(Angle(figure.spine, c.axisIndex), c.expected, 0.1)
            << "kind " << c.kind << " at " << c.speed << ", (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(AnimatorTest, EventsReachTheObjectsComponentsOncePerPass) {
    auto& listener = figure.root->Add<Listener>();
    std::vector<std::string> arguments;
    // Receivers can also be added from outside after Awake. This one takes the event's text
    // argument, while Bang has none.
    listener.Receive("Step", std::function<void(std::string)>([&](std::string side) { arguments.push_back(side); }));
    animator->SetInteger("Kind", 2);
    Step(0.1f, 10);  // one whole pass
    EXPECT_EQ(arguments, (std::vector<std::string>{"left", "right"}));
    Step(2.5f);  // a frame longer than a pass sounds each event once
    EXPECT_EQ(arguments, (std::vector<std::string>{"left", "right", "left", "right"}));

    animator->SetTrigger("Fire");
    Step(0.1f, 2);
    EXPECT_EQ(std::count(listener.heard.begin(), listener.heard.end(), "Bang"), 1)
        << "an event at time 0 fires on entry";
}

class LateTurn : public Component {
public:
    Ref<Transform> bone;
    // Turns the bone relative to where it stands, so 10 degrees would be added in every frame if
    // the animator did not write the bone afresh first.
    void LateUpdate() override { bone->Rotate({10, 0, 0}); }
};

TEST_F(AnimatorTest, LateOverridesHaveTheLastWordAndDoNotPileUp) {
    figure.root->AddWith<LateTurn>([&](LateTurn& t) { t.bone = animator->GetBoneTransform(HumanBone::Spine); });
    animator->SetBool("Go", true);
    // Twelve frames make 1.2 s, enough to finish the 0.5 s fade before the angle is read.
    for (int i = 0; i < 12; ++i) engine.Frame();
    EXPECT_NEAR(Angle(figure.spine, 0), 50, 0.05) << "40 from the clip, 10 from the late turn";
    engine.Frame();
    EXPECT_NEAR(Angle(figure.spine, 0), 50, 0.05);
}

TEST_F(AnimatorTest, BonesAreFoundByNameAndByRole) {
    // A role points to a bone by name, so it can be aimed at a different bone, here the head. A
    // role without a bone gives an empty reference, not an error.
    animator->humanBones[HumanBone::Chest] = "Head";
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Spine).Get(), figure.spine);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Chest).Get(), figure.head);
    EXPECT_EQ(animator->GetBone("Leg").Get(), figure.leg);
    EXPECT_FALSE(animator->GetBoneTransform(HumanBone::LeftFoot));
}

TEST_F(AnimatorTest, AFigureOutOfViewKeepsTimeButIsNotPosed) {
    // Keeps Lean from returning to Stand while Play puts the animator there directly, without a
    // fade.
    animator->SetBool("Go", true);
    animator->Play("Lean");
    // Far away, and with no visibility test at all: distance alone is enough to cull. Time still
    // runs, so 0.3 s moves the one-second clip to 0.3.
    Animator::SetView({Vec3(0, 0, 500), nullptr});
    Step(0.3f);
    EXPECT_TRUE(animator->culledLastFrame());
    EXPECT_NEAR(Angle(figure.spine, 0), 0, 1e-3);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.3f, 1e-4);

    Animator::SetView({Vec3(0), [](Vec3, float) { return false; }});
    Step(0.1f);
    EXPECT_TRUE(animator->culledLastFrame()) << "near but not seen";
    // Once seen, the figure takes the full pose in a single step, since the state went on while it
    // was culled.
    Animator::SetView({Vec3(0), [](Vec3, float) { return true; }});
    Step(0.1f);
    EXPECT_NEAR(Angle(figure.spine, 0), 40, 0.05);
}

TEST_F(AnimatorTest, ALimbTakenOffItsParentIsLeftAlone) {
    // The animator checks that a bone still hangs from its own parent before writing it, so a limb
    // cut loose keeps whatever rotation it was given.
    figure.leg->SetParent(nullptr);
    figure.leg->SetLocalRotation(Euler(0, 0, 77));
    animator->SetBool("Go", true);
    animator->Play("Lean");
    Step(0.1f);
    EXPECT_NEAR(Angle(figure.leg, 2), 77, 1e-3);
    figure.leg->SetParent(figure.hips, false);
    Step(0.1f);
    EXPECT_NEAR(Angle(figure.leg, 0), 20, 0.05) << "back on its bone, it is animated again";
}

TEST_F(AnimatorTest, ARagdollTakesTheBonesAndGivesThemBack) {
    std::vector<bool> switched;
    auto& ragdoll = figure.root->AddWith<Ragdoll>([&](Ragdoll& r) {
        // The callback stands in for the limb's physics and records each switch. The first false
        // comes from setting up the ragdoll, the true from Activate.
        r.limbs.push_back({Ref<Transform>(figure.leg), [&](bool simulated) { switched.push_back(simulated); }});
    });
    animator->Play("Lean");
    Step(0.1f);
    ragdoll.Activate();
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(switched, (std::vector<bool>{false, true}));
    figure.spine->SetLocalRotation(Euler(80, 0, 0));  // where the fall left it
    figure.leg->SetLocalRotation(Euler(-50, 0, 0));
    for (int i = 0; i < 3; ++i) engine.Frame();
    EXPECT_NEAR(Angle(figure.spine, 0), 80, 1e-3) << "physics owns the bones";

    ragdoll.Deactivate(0.4f);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(switched.back(), false);
    // Deactivate blends from the pose the bones were left in. After 0.2 of 0.4 s half of the 80
    // degrees remains, and the rest is gone after the next step.
    Step(0.2f);
    EXPECT_NEAR(Angle(figure.spine, 0), 40, 0.1) << "halfway from the fall (80) to the default state (0)";
    Step(0.2f);
    EXPECT_NEAR(Angle(figure.spine, 0), 0, 1e-3);

    ragdoll.Activate();
    figure.leg->SetLocalRotation(Euler(-50, 0, 0));
    // Without a duration the limb returns within the call itself; no step follows before the
    // check.
    ragdoll.Deactivate();
    EXPECT_NEAR(Angle(figure.leg, 0), 0, 1e-3) << "snapped back to its attached pose";
}

}  // namespace
}  // namespace fv
