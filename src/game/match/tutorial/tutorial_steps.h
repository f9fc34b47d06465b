#pragma once
// The tutorial of a first run: seven steps in the tutorial map, one control at a time (look, move,
// fire, reload, aim, change weapon, health kit), each with a hint panel and most with a pointing
// finger and the control itself. A step completes when the player uses its control; the next one
// opens a fixed time later. After the last, the completion panel shows, 1000 coins are granted,
// "Tutor" is saved as 1 and the room is left.
//
// This is the tutorial concern of the match-scene UI controller: it holds the controller's tutorial
// flags and objects, and is reached through `Static` by the controls that complete a step. A step's
// flag is true while it is closed; a control completes its step only while the flag is false.
#include "engine/scene/scene.h"

#include <functional>

namespace fv {

class TutorialSteps : public Component {
public:
    static inline Ref<TutorialSteps> Static;

    static constexpr int kTutorialCoins = 1000;

    // ---- State ----
    bool tutorActive = false;  // "Tutor" was 0 when the scene started
    bool autoFire = false;     // forced on for the tutorial: the weapon fires at what it aims at
    bool fireTutorEnded = true, reloadTutorEnded = true, aimTutorEnded = true, changeTutorEnded = true,
         healthTutorEnded = true;

    // ---- Screen objects (absent ones are skipped) ----
    Ref<Object> tutorGO;  // the tutorial layer, with the look and move hints
    Ref<Object> rotateButton, moveButton;
    Ref<Object> fireTutorInfo, reloadTutorInfo, aimTutorInfo, changeTutorInfo, healthTutorInfo;
    Ref<Object> reloadTutorFinger, aimTutorFinger, changeTutorFinger, healthTutorFinger;
    Ref<Object> fireButtonGO, reloadButtonGO, aimButtonGO, changeButtonGO, healthButtonGO;
    Ref<Object> canvasObje;  // the HUD
    Ref<Object> tutorEndedGO;

    // ---- What the match around it does ----
    /// The in-match coin reward; with no match counters it saves the coins at once.
    std::function<void(int)> odulVerOyunIci;
    /// Flushes the match's counters into the save; empty when there are none.
    std::function<void()> flushToSave;
    /// Leaves the room and so the match scene.
    std::function<void()> leaveRoom;
    /// Loads the saved control layout, for a start that is not the tutorial.
    std::function<void()> loadControlLayout;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Hooks of the controls ----
    void RotateTutor();  // every press or release on the look control
    void MoveTutor();    // a press on the move control
    void FireTutorBaslat();
    /// The reload, aim, weapon-change and health-kit controls: complete their step while it is open.
    void ReloadUsed();
    void AimUsed();
    void ChangeUsed();
    void HealthKitUsed();

    // ---- The steps ----
    void FireTutorBitir();
    void ReloadTutorBaslat();
    void ReloadTutorBitir();
    void AimTutorBaslat();
    void AimTutorBitir();
    void ChangeTutorBaslat();
    void ChangeTutorBitir();
    void HealthTutorBaslat();
    void HealthTutorBitir();
    void TutorEnd();

private:
    Routine RotateTutorIEnum();
    Routine MoveTutorIEnum();
    Routine FireStep();
    Routine Opening(float delay, bool& flag, Ref<Object> info, Ref<Object> finger, Ref<Object> control);
    Routine Ending();
    void Complete(bool& flag, void (TutorialSteps::*bitir)());
    bool fireStarted_ = false;
};

}  // namespace fv
