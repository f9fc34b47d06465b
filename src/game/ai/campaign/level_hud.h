#pragma once
// The screens of a campaign level: the start panel of a scene's first level, the controls and
// read-outs while it runs, the respawn panel after a death, the checkpoint dialog, and the
// level-finished sequence (the next level unlocked, the level's counters booked, the finish panel
// with its experience bar, three stars and the way back to the menu).
//
// Spawning: every spawn and respawn passes through the post-match screen (its bar, the
// interstitial, the primary to carry and a weapon offered for rent, and the way on, which comes
// by itself after 10 s). On the way in the checkpoint's state is reset (enemies and spawners off);
// the way on hands the spawn to the match controller, which brings the soldier in at the
// checkpoint manager's `lastCheckPoint` and starts that checkpoint's spawner chain again. A death
// goes back through the controller too: its respawn countdown opens this HUD's respawn panel.
#include "engine/scene/scene.h"
#include "game/match/room/room_controller.h"

#include <array>
#include <string>
#include <vector>

namespace fv {

class PlayerNetwork;
class PlayerWeapons;

namespace ui {
class Label;
class Button;
class ProgressBar;
class Toggle;
}  // namespace ui

class SingleLevelHud : public MatchHud {
public:
    static inline Ref<SingleLevelHud> Static;

    bool singleModeActive = false;
    int checkpointID = 0;
    int toplamCoin = 0;
    std::string levelTitle;

    Ref<PlayerNetwork> soldier;
    Ref<Object> screen;
    Ref<Object> singleplayerParent, singleplayerStart, singleplayerEnd, inGamePanel, respawnPanel;
    Ref<Object> nativeEkrani, nativeSliderGO, native_SpawnButton;  // the post-match screen
    std::array<Ref<Object>, 3> singleStarParticles, toDo;
    Ref<Object> continueToMenu;
    Ref<Object> checkpointAnswer;
    Ref<Object> pausePanel;
    Ref<ui::Button> checkpointWithVideo;
    Ref<ui::ProgressBar> levelSliderSingle;
    Ref<ui::Label> expLevelSingle, playerLevelTextSingle;
    Ref<Object> expEffect;  // blinks behind the bar while it fills
    Ref<Object> moneyBagVideoButton, healthKitButton, fireHint;

    // The screen between lives: one entry per primary weapon, shown while it is owned or rented,
    // and one weapon offered for rent against a rewarded video.
    std::vector<Ref<Object>> gunsInventory;
    std::vector<Ref<ui::Toggle>> gunsToggles;
    int gelenSilah = 0;  // the primary selected in the list
    Ref<Object> rentOfferGo;
    std::vector<Ref<Object>> weaponIconsForRent;
    Ref<ui::Label> weaponNameToRent;
    int rentWeaponRandom = -1;  // the offer shown; -1 when none was drawn

    // The finish panel's bar.
    int gelenXp = 0, originXp = 0, playerLevel = 0;
    float sliderValue = 0;
    int bookedCoins = 0, bookedExperience = 0, bookedDeaths = 0;  // what the finish booked
    float respawnLeft = 0;                                        // seconds until the respawn comes by itself
    float nativeSliderValue = 0;                                  // the post-match screen's bar
    int nativeLeft = 0;                                           // seconds until its way on comes by itself
    bool nativeCoroutineActive = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SinglePlayer_Start();
    void SpawnPlayerNGUI();
    /// Every spawn of a level goes this way: the fight is reset and the post-match screen shown.
    void SinglePlayerReklamGoster();
    void NativeEkraninaGec();
    /// The post-match screen's way on: the match controller brings the soldier in at the checkpoint.
    void SpawnPlayerNGUI_REPLAY();
    void ListWeapons();
    /// The primary switched on in the list is the one the next life carries.
    void SelectWeaponOnInventory();
    void ChooseWeaponToRent();
    void GecisVideoHazirla();
    void RentWeapon();
    /// The rental video's reward: the offered weapon is equipped and rented.
    void GiveWeapon();
    void CheckpointAnswer(int ID);
    void SaveCheckpointWithVideo();
    void ApplyCheckpoint_UnityAds();
    void SaveCheckpointWithMoney();
    void CheckpointAnswerClose();
    /// The pause (its button, P or Escape): the level's time stands still until it closes.
    void Setting_Open();
    void Setting_Close();
    void SingleplayerFinish();
    void SingleplayerGoToMainMenu();
    void MoneyBagVideo();
    void HealthKitVideo();
    void FireTutorBaslat();
    /// The analytics event of a finished level; three levels of a scene report the same number.
    void AnalyticLevelReport(int level);
    /// The finish panel's experience bar: the level's experience arriving on the player's level.
    void SinglePlayerXpBar();

    // What the match controller asks of the HUD: its respawn countdown closes and opens the way
    // back, and the level's full screens count as a menu.
    void SpawnButtonlariniKapat() override;
    void SpawnButtonlariniAcZorunlu() override;
    bool MenuScreenShown() const override;

    bool finishing() const { return finishing_; }
    /// What the objective line says: the fight, the gate or the beacon, with its distance.
    std::string Objective() const;
    std::string Ammo() const;
    std::string Health() const;

private:
    Routine AutoSpawnSinglePlayer();
    Routine NativeSliderRun();
    void TakeSoldier();
    Routine RespawnCountdown();
    Routine SingleFinish();
    Routine SingleStarUpdate(int gelenStar);
    Routine StartLevelBarSingle();
    Routine HideFireHint();
    void OnSoldierDied();
    Ref<RoomController> Controller();
    void NonSkipableVideo();
    void SetLayout();

    bool finishing_ = false;
    float timeScaleBeforePause_ = 1;
    bool layoutSet_ = false;
    int frames_ = 0;
    bool wasHeld_ = false;
    Ref<ui::Button> fire_;
    Ref<RoomController> rc_;
};

}  // namespace fv
