/*
 * Drives TutorialSteps through a simulated engine and checks which hints and buttons are showing
 * at chosen moments. Each test calls Make, plays the part of the controls by calling methods such
 * as ReloadUsed or RotateTutor, and lets time pass with Seconds. What the steps ask of the match
 * goes to counters in the fixture, and the stored value "Tutor" decides whether the tutorial runs.
 * The timed checks come in pairs, just before and just after a change is due, so changing a delay
 * in the steps means changing the waits here.
 */
#include "game/match/tutorial/tutorial_steps.h"
#include "engine/os/folders.h"
#include "engine/scene/engine.h"
#include "game/core/save_manager.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

/// The steps over plain objects, with the match around them reduced to counters.
struct TutorialStepsTest : ::testing::Test {
    // The folder is chosen before SaveManager is created, so that what a test stores belongs to
    // its own temporary folder.
    TutorialStepsTest() {
        DataFolder::Choose(folder.path());
        Object::Create("SaveManager")->Add<SaveManager>();
    }
    // The folder choice is shared by the whole process, so it is dropped here. A destructor's body
    // runs before the members go, so the temporary folder still exists at this point.
    ~TutorialStepsTest() override { DataFolder::Forget(); }

    // Kept out of the constructor so that a test can store "Tutor" before the steps start, as
    // ADoneTutorialLeavesTheMatchAlone does.
    void Make() {
        auto holder = Object::Create("NGUI_Control");
        steps = holder->AddWith<TutorialSteps>([this](TutorialSteps& s) {
            for (Ref<Object>* field :
                 {&s.tutorGO, &s.rotateButton, &s.moveButton, &s.fireTutorInfo, &s.reloadTutorInfo, &s.aimTutorInfo,
                  &s.changeTutorInfo, &s.healthTutorInfo, &s.reloadTutorFinger, &s.aimTutorFinger, &s.changeTutorFinger,
                  &s.healthTutorFinger, &s.fireButtonGO, &s.reloadButtonGO, &s.aimButtonGO, &s.changeButtonGO,
                  &s.healthButtonGO, &s.canvasObje, &s.tutorEndedGO})
                *field = Object::Create("Part");
            // The move hint starts hidden and the rotate hint showing, because the look test
            // expects the two to swap.
            s.moveButton->SetActive(false);
            // Hints and fingers start hidden, while the control buttons and the canvas stay active
            // as created. The first-run test can therefore tell that the steps themselves hid the
            // controls.
            for (Ref<Object>* hint :
                 {&s.fireTutorInfo, &s.reloadTutorInfo, &s.aimTutorInfo, &s.changeTutorInfo, &s.healthTutorInfo,
                  &s.reloadTutorFinger, &s.aimTutorFinger, &s.changeTutorFinger, &s.healthTutorFinger, &s.tutorEndedGO})
                (*hint)->SetActive(false);
            // Adds rather than assigns, so a reward given twice would show as double the coins.
            s.odulVerOyunIci = [this](int coins) { granted += coins; };
            s.flushToSave = [this] { ++flushes; };
            // Reads the stored value at the very moment of leaving, which lets a test check that
            // the save came before the exit and not just that both happened.
            s.leaveRoom = [this] { ++leaves, tutorAtLeave = SaveManager::GetInt("Tutor", 0); };
            s.loadControlLayout = [this] { ++layouts; };
        });
        Seconds(0.05f);
    }
    // Counts sixty frames to a second. The added half rounds to the nearest frame, so a product
    // that falls slightly short in floating point doesn't lose one: 0.05 s gives 3 frames and 10.5
    // s gives 630.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) engine.Frame();
    }
    bool Shown(const Ref<Object>& o) const { return o->activeSelf(); }

    // Members are destroyed in reverse order, so steps is released before the engine, and the
    // folder outlives both. The engine also has to exist before the constructor's body creates
    // objects.
    testing::TempFolder folder;
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<TutorialSteps> steps;
    // tutorAtLeave starts at -1, which tells "never left" apart from "left with nothing stored",
    // where it would be 0.
    int granted = 0, flushes = 0, leaves = 0, layouts = 0, tutorAtLeave = -1;
};

TEST_F(TutorialStepsTest, AFirstRunHidesTheControlsAndWalksThroughEveryStepToTheRewardAndTheExit) {
    Make();
    ASSERT_TRUE(steps->tutorActive);
    EXPECT_TRUE(steps->autoFire);
    EXPECT_TRUE(Shown(steps->tutorGO));
    for (auto* control : {&steps->canvasObje, &steps->fireButtonGO, &steps->reloadButtonGO, &steps->aimButtonGO,
                          &steps->changeButtonGO, &steps->healthButtonGO})
        EXPECT_FALSE(Shown(*control));
    // The control layout is left alone while the tutorial runs; the done-tutorial test expects the
    // one call.
    EXPECT_EQ(layouts, 0);

    steps->FireTutorBaslat();
    EXPECT_TRUE(Shown(steps->fireTutorInfo));
    Seconds(10.5f);
    EXPECT_FALSE(Shown(steps->fireTutorInfo));
    EXPECT_FALSE(Shown(steps->reloadButtonGO));  // the reload step opens 1 s after the fire step
    Seconds(1);
    EXPECT_TRUE(Shown(steps->reloadButtonGO) && Shown(steps->reloadTutorInfo) && Shown(steps->reloadTutorFinger));

    // Each later step opens 10 s after the one before, with its hint, finger and control.
    struct Step {
        // Pointers to members let one loop body run three steps: the method that completes the
        // step, the hint it shows and the button it reveals.
        void (TutorialSteps::*use)();
        Ref<Object> TutorialSteps::* info;
        Ref<Object> TutorialSteps::* control;
    };
    steps->ReloadUsed();
    EXPECT_FALSE(Shown(steps->reloadTutorInfo));
    for (Step next :
         {Step{&TutorialSteps::AimUsed, &TutorialSteps::aimTutorInfo, &TutorialSteps::aimButtonGO},
          Step{&TutorialSteps::ChangeUsed, &TutorialSteps::changeTutorInfo, &TutorialSteps::changeButtonGO},
          Step{&TutorialSteps::HealthKitUsed, &TutorialSteps::healthTutorInfo, &TutorialSteps::healthButtonGO}}) {
        // Looks at 9.5 s and again at 10.5 s after the previous step was completed, which brackets
        // the 10 s delay with half a second on either side.
        Seconds(9.5f);
        EXPECT_FALSE(Shown((*steps).*next.info));
        Seconds(1);
        EXPECT_TRUE(Shown((*steps).*next.info) && Shown((*steps).*next.control));
        ((*steps).*next.use)();
        EXPECT_FALSE(Shown((*steps).*next.info));
    }

    // The closing panel and the coins are due between 2.9 s and 3.1 s after the health kit is
    // used. The room is left later, within the next 4 s.
    Seconds(2.9f);
    EXPECT_FALSE(Shown(steps->tutorEndedGO));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(steps->tutorEndedGO));
    EXPECT_EQ(granted, TutorialSteps::kTutorialCoins);
    EXPECT_EQ(leaves, 0);
    Seconds(4);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(tutorAtLeave, 1);  // stored before the room is left
    EXPECT_EQ(flushes, 1);
}

TEST_F(TutorialStepsTest, AControlCompletesItsStepOnlyWhileItIsOpenAndOnlyOnce) {
    Make();
    // If this early call counted, reloadTutorEnded would already be true at the assertion below.
    steps->ReloadUsed();  // before the reload step has opened
    steps->FireTutorBaslat();
    Seconds(11.5f);
    ASSERT_FALSE(steps->reloadTutorEnded);
    steps->AimUsed();  // another step's control does not complete this one
    EXPECT_TRUE(Shown(steps->reloadTutorInfo));
    steps->ReloadUsed();
    steps->ReloadUsed();
    EXPECT_TRUE(steps->reloadTutorEnded);
    Seconds(10.5f);
    EXPECT_TRUE(Shown(steps->aimTutorInfo));
    // The second press opened nothing more: one run through the later steps ends in one reward.
    steps->AimUsed();
    Seconds(10.5f);
    steps->ChangeUsed();
    Seconds(10.5f);
    steps->HealthKitUsed();
    steps->HealthKitUsed();
    // Covers the 3 s or so up to the reward and the wait before the exit. A second chain started
    // by the repeated HealthKitUsed would have shown up by now as doubled coins or a second leave.
    Seconds(8);
    EXPECT_EQ(granted, TutorialSteps::kTutorialCoins);
    EXPECT_EQ(leaves, 1);
}

TEST_F(TutorialStepsTest, EveryLookPressOrReleaseRestartsTheMoveHintsTimer) {
    Make();
    steps->RotateTutor();
    Seconds(1.5f);
    steps->RotateTutor();  // the release, 1.5 s later
    // At this check the first press is 2.5 s old but the release only 1 s. A timer still running
    // from the press would have shown the move hint, since 2.2 s after the release is enough to
    // show it below.
    Seconds(1);
    EXPECT_FALSE(Shown(steps->moveButton));
    Seconds(1.2f);
    EXPECT_TRUE(Shown(steps->moveButton));
    EXPECT_FALSE(Shown(steps->rotateButton));
    Seconds(5);
    EXPECT_TRUE(Shown(steps->moveButton));  // it stays until the move control is pressed
    steps->MoveTutor();
    Seconds(2.1f);
    EXPECT_FALSE(Shown(steps->moveButton));
}

TEST_F(TutorialStepsTest, TheFireStepOpensOnceWhateverTheTriggerDoes) {
    Make();
    steps->FireTutorBaslat();
    Seconds(5);
    steps->FireTutorBaslat();  // the yard's line crossed again
    // The first call is now 10.5 s old and the second 5.5 s. The hint has to close by the first
    // call's time, so the repeat may neither reopen nor prolong it.
    Seconds(5.5f);
    EXPECT_FALSE(Shown(steps->fireTutorInfo));
}

TEST_F(TutorialStepsTest, ADoneTutorialLeavesTheMatchAlone) {
    // Has to come before Make, because the steps decide at their start whether the tutorial is
    // active.
    SaveManager::SetInt("Tutor", 1);
    Make();
    EXPECT_FALSE(steps->tutorActive);
    EXPECT_FALSE(Shown(steps->tutorGO));
    EXPECT_TRUE(Shown(steps->reloadButtonGO));
    EXPECT_EQ(layouts, 1);
    steps->RotateTutor();
    steps->FireTutorBaslat();
    // Longer than the 11.5 s in which an active tutorial would have run the fire step and opened
    // the reload step.
    Seconds(12);
    EXPECT_FALSE(Shown(steps->moveButton));
    EXPECT_FALSE(Shown(steps->fireTutorInfo));
    EXPECT_FALSE(Shown(steps->reloadTutorInfo));
}

}  // namespace
}  // namespace fv
