#pragma once
// The screens of a campaign level: the start panel of a scene's first level, the controls and
// read-outs while it runs, the respawn panel after a death, the checkpoint dialog, and the
// level-finished sequence (the next level unlocked, the level's counters booked, the finish panel
// with its experience bar, three stars and the way back to the menu).
//
// Spawning: every spawn and respawn passes through the post-match screen (its bar, the
// interstitial and the way on, which comes by itself after 10 s). On the way in the checkpoint's
// state is reset (enemies and spawners off); on the way out the soldier is placed at the
// checkpoint manager's `lastCheckPoint` and that checkpoint's spawner chain starts again.
#include "engine/scene/scene.h"

#include <array>
#include <string>

namespace fv {

class PlayerNetwork;
class PlayerWeapons;

namespace ui {
class Label;
class Button;
class ProgressBar;
}  // namespace ui

class SingleLevelHud : public Component {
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
    Ref<Object> moneyBagVideoButton, healthKitButton, fireHint;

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
    /// The post-match screen's way on: the soldier comes in at the checkpoint.
    void SpawnPlayerNGUI_REPLAY();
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

    bool finishing() const { return finishing_; }
    /// What the objective line says: the fight, the gate or the beacon, with its distance.
    std::string Objective() const;
    std::string Ammo() const;
    std::string Health() const;

private:
    Routine AutoSpawnSinglePlayer();
    Routine NativeSliderRun();
    void PlaceSoldier();
    Routine RespawnCountdown();
    Routine SingleFinish();
    Routine SingleStarUpdate(int gelenStar);
    Routine StartLevelBarSingle();
    Routine HideFireHint();
    void OnSoldierDied();
    void MakeSoldier();
    void NonSkipableVideo();
    void SetLayout();

    bool finishing_ = false;
    float timeScaleBeforePause_ = 1;
    bool spawned_ = false;
    bool layoutSet_ = false;
    int frames_ = 0;
    bool wasHeld_ = false;
    Ref<ui::Button> fire_;
};

}  // namespace fv
