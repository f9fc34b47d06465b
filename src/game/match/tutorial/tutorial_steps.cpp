/*
 * Runs the first-run tutorial as a chain of timed routines and control hooks. The look and move
 * hints react to presses on their own, while the fire step starts the chain that leads through
 * reload, aim, weapon change and health kit. Each of those four opens after a delay, waits for its
 * control's hook, and then schedules the next. The waits alone add up to 48 seconds from the fire
 * step to leaving the room: 10, 1, three times 10, 3 and 4.
 */
#include "game/match/tutorial/tutorial_steps.h"

#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/save_keys.h"

namespace fv {

namespace {

constexpr float kHintDelay = 2;     // from a look or move press to the next hint
constexpr float kFireSeconds = 10;  // the fire step ends by time alone
constexpr float kReloadDelay = 1;   // from the end of the fire step to the reload step
constexpr float kStepDelay = 10;    // from one completed step to the next
constexpr float kEndDelay = 3;      // from the health step to the completion panel
constexpr float kLeaveDelay = 4;    // from the completion panel to leaving the room

SoundController* Sound() {
    return SoundController::Static ? SoundController::Static.Get() : nullptr;
}

}  // namespace

void TutorialSteps::Awake() {
    Static = Ref<TutorialSteps>(this);
}

void TutorialSteps::OnDestroy() {
    if (Static.Get() == this) Static = {};
}

void TutorialSteps::Start() {
    // A profile without the key reads as 0 and so gets the tutorial.
    if (SaveManager::GetInt(lobby::keys::kTutor, 0) == 0) {
        tutorActive = true;
        Show({tutorGO});
        Hide({canvasObje, fireButtonGO, reloadButtonGO, aimButtonGO, changeButtonGO, healthButtonGO});
        autoFire = true;
    } else {
        if (loadControlLayout) loadControlLayout();
        Hide({tutorGO});
    }
}

void TutorialSteps::RotateTutor() {
    if (!tutorActive) return;
    // Restarting the named routine restarts its wait, so the hint changes two seconds after the
    // last press, not the first.
    StopRoutine("RotateTutorIEnum");
    StartRoutine(RotateTutorIEnum(), "RotateTutorIEnum");
}

void TutorialSteps::MoveTutor() {
    if (!tutorActive) return;
    StopRoutine("MoveTutorIEnum");
    StartRoutine(MoveTutorIEnum(), "MoveTutorIEnum");
}

Routine TutorialSteps::RotateTutorIEnum() {
    co_await Seconds(kHintDelay);
    if (auto* s = Sound()) s->PlayClickSound();
    Show({moveButton});
    Hide({rotateButton});
}

Routine TutorialSteps::MoveTutorIEnum() {
    co_await Seconds(kHintDelay);
    if (auto* s = Sound()) s->PlayClickSound();
    Hide({moveButton});
}

void TutorialSteps::FireTutorBaslat() {
    // The map's trigger may be walked into again; the fire step opens once.
    if (!tutorActive || fireStarted_) return;
    fireStarted_ = true;
    fireTutorEnded = false;
    Show({fireTutorInfo});
    // No control ends this step; the timer closes it and opens the reload step.
    StartRoutine(FireStep(), "FireStep");
}

Routine TutorialSteps::FireStep() {
    co_await Seconds(kFireSeconds);
    FireTutorBitir();
}

void TutorialSteps::FireTutorBitir() {
    fireTutorEnded = true;
    Hide({fireTutorInfo});
    ReloadTutorBaslat();
}

void TutorialSteps::ReloadTutorBaslat() {
    StartRoutine(Opening(kReloadDelay, reloadTutorEnded, reloadTutorInfo, reloadTutorFinger, reloadButtonGO));
}

void TutorialSteps::AimTutorBaslat() {
    StartRoutine(Opening(kStepDelay, aimTutorEnded, aimTutorInfo, aimTutorFinger, aimButtonGO));
}

void TutorialSteps::ChangeTutorBaslat() {
    StartRoutine(Opening(kStepDelay, changeTutorEnded, changeTutorInfo, changeTutorFinger, changeButtonGO));
}

void TutorialSteps::HealthTutorBaslat() {
    StartRoutine(Opening(kStepDelay, healthTutorEnded, healthTutorInfo, healthTutorFinger, healthButtonGO));
}

// The flag is taken by reference because the write after the wait has to reach the member. The
// objects are taken by value so that the suspended routine holds its own copies.
Routine TutorialSteps::Opening(float delay, bool& flag, Ref<Object> info, Ref<Object> finger, Ref<Object> control) {
    co_await Seconds(delay);
    // Until this line the flag is still true, so using the control during the wait completes
    // nothing.
    flag = false;
    Show({info, finger, control});
}

// Shared gate for the four control hooks. It lets a step through once: the closing method hides
// the hint and schedules the next step, then the flag shuts this one against further uses of the
// same control.
void TutorialSteps::Complete(bool& flag, void (TutorialSteps::*bitir)()) {
    if (!tutorActive || flag) return;
    (this->*bitir)();
    flag = true;
}

void TutorialSteps::ReloadUsed() {
    Complete(reloadTutorEnded, &TutorialSteps::ReloadTutorBitir);
}
void TutorialSteps::AimUsed() {
    Complete(aimTutorEnded, &TutorialSteps::AimTutorBitir);
}
void TutorialSteps::ChangeUsed() {
    Complete(changeTutorEnded, &TutorialSteps::ChangeTutorBitir);
}
void TutorialSteps::HealthKitUsed() {
    Complete(healthTutorEnded, &TutorialSteps::HealthTutorBitir);
}

void TutorialSteps::ReloadTutorBitir() {
    if (auto* s = Sound()) s->PlayTutor();
    Hide({reloadTutorInfo, reloadTutorFinger});
    AimTutorBaslat();
}

void TutorialSteps::AimTutorBitir() {
    if (auto* s = Sound()) s->PlayTutor();
    Hide({aimTutorInfo, aimTutorFinger});
    ChangeTutorBaslat();
}

void TutorialSteps::ChangeTutorBitir() {
    if (auto* s = Sound()) s->PlayTutor();
    Hide({changeTutorInfo, changeTutorFinger});
    HealthTutorBaslat();
}

void TutorialSteps::HealthTutorBitir() {
    if (auto* s = Sound()) s->PlayTutor();
    Hide({healthTutorInfo, healthTutorFinger});
    TutorEnd();
}

// Reached from the health step, the last link of the chain.
void TutorialSteps::TutorEnd() {
    StartRoutine(Ending(), "TutorEnd");
}

Routine TutorialSteps::Ending() {
    co_await Seconds(kEndDelay);
    Hide({canvasObje});
    Show({tutorEndedGO});
    if (auto* s = Sound()) s->PlaySingleplayerEndMusic();
    // The coins are granted before the flush below, so coins held in the match counters are part
    // of what it saves.
    if (odulVerOyunIci) odulVerOyunIci(kTutorialCoins);
    co_await Seconds(kLeaveDelay);
    // Marked as done only after the last wait; a tutorial left before this point is not recorded
    // here. The flag and the flushed counters go in before the save, and leaving comes last
    // because it ends the scene.
    SaveManager::SetInt(lobby::keys::kTutor, 1);
    if (flushToSave) flushToSave();
    SaveManager::Save();
    if (leaveRoom) leaveRoom();
}

}  // namespace fv
