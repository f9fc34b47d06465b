#pragma once
// NGUI_Control, the match scene's UI controller, on the object "UI Root". It drives every panel the
// player sees during and after a round: the HUD (clock, scores, vitals, ammunition, cash, kill
// feed), the touch buttons and the settings panel, the spawn flow, the scoreboard's opening, the
// round's result, reward table and experience bar, the post-match screen with its weapon list and
// rental offer, ranked stars, the quest panel, health kits and regeneration, and the short effects
// other code triggers (hits, streak banners, the kill cam's weapon).
//
// It starts disabled; the scoreboard enables it once the match controller is up. Other code
// reaches it through `Static`. The widgets are built by BuildMatchUi (screens/match_ui.h) into the
// fields below, grouped by the concern that drives them; one .cpp per concern lives beside this.
// Periodic work is a timed routine that runs one pass, waits and runs again, for the life of the
// scene. Health and armor raises are the owner's writes of its own "PlayerHP" and "PlayerArmor",
// each reading the property at the moment it writes.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "game/match/room/room_controller.h"
#include "game/match/rules/experience.h"
#include "game/match/rules/ranks.h"
#include "game/match/rules/round_rewards.h"
#include "game/match/rules/vitals_rules.h"

#include <array>
#include <string>
#include <vector>

namespace fv {

class PlayerNetwork;
class FPSController;
class WeaponStage;
struct KillCamInfo;
struct KillReward;

class NGUI_Control : public MatchHud {
public:
    static inline Ref<NGUI_Control> Static;
    static inline bool coinVerdi = false;  // this round's reward table is built; cleared when its effect ends
    static inline int toplananXp = 0;      // the round's experience shown in the table

    static constexpr const char* CONTROLS_TEXT_FULL =
        "W, A, S, D \u2013 Move\nSpace \u2013 Jump\n\nLeft Click \u2013 Fire\nRight Click \u2013 Aim\n\n\n1 \u2013 "
        "Primary weapon\n2 \u2013 Secondary weapon\n3 \u2013 Melee weapon\n\nR \u2013 Reload\nH - Health\n\nP - "
        "Pause\nTab \u2013 Scoreboard";
    static constexpr const char* CONTROLS_TEXT_SINGLE =
        "W, A, S, D \u2013 Move\nSpace \u2013 Jump\n\nLeft Click \u2013 Fire\nRight Click \u2013 Aim\n\n\n1 \u2013 "
        "Primary weapon\n2 \u2013 Secondary weapon\n3 \u2013 Melee weapon\n\nR \u2013 Reload\nH - Health\n\nP - "
        "Pause";

    // ---- Links and modes (set at start) ----
    Ref<RoomController> rc;
    bool singleModeActive = false, rankedGame = false, ghostMode = false, quickPlayMode = false;
    bool tutorActive = false, privateRoom = false;
    int mapIndex = 0;
    match::LevelCurve levelCurve;        // from data/match/progress.json
    std::vector<std::string> rankNames;  // one per rank 0..25
    std::vector<std::string> gunNames;   // by weapon number: the kill cam's weapon name

    // ---- Panels ----
    Ref<ui::Widget> canvasObje;          // the on-screen controls
    Ref<ui::Widget> thumbButtons;        // the stick and the thumb buttons: up only with a living soldier
    Ref<ui::Widget> inGamePanel;         // the HUD read-outs
    Ref<ui::Widget> PanelTDM;            // the full-screen panel: scoreboard, results, settings
    Ref<ui::Widget> PanelTDMscoreboard;  // the team tables
    Ref<ui::Widget> PanelTDMresualt;     // the reward table
    Ref<ui::Widget> scoreboardPanelFFA, scoreboardBack_Ingame, scoreGO, roomNameGO;
    Ref<ui::Widget> lostConnectionGO;  // the notice that the room is gone, on the way to the menu
    Ref<ui::Label> roomNameLabel, controlsGuideLabel;

    // ---- Clock, scores and vitals ----
    Ref<ui::Label> timeLabel, scoreLabel_A, scoreLabel_B, respawnTimeText_TDM_End;
    Ref<ui::Label> hpText, armorText, WeaponAndAmmoText, cashText, toplamCoinText;
    Ref<ui::ProgressBar> hpSlider, armorSlider;
    Ref<ui::Widget> playerHealthArmorGO;
    int _lastAmmoClip = -1, _lastAmmoReserve = -1;
    bool _lastHadWeapon = false;
    int toplamCoin = 0;

    // ---- Result banners and the two button sets ----
    Ref<ui::Widget> victoryGO, defeatGO, drawGO, coinTotalGO, butonlar, butonlarEnd;
    Ref<ui::Widget> teamAButton, teamBButton;  // the scoreboard's sides to join; none in the end phase
    int victoryState = 0;
    bool sonucAnnouncerAktif = true;
    bool roundPlayed = false;  // the local soldier was alive while this round was being played

    // ---- Kill feed ----
    struct FeedRow {
        Ref<ui::Widget> reportBG;
        Ref<ui::Label> vuranNGUI, vurulanNGUI;
        Ref<ui::Sprite> weaponIcon;  // the weapon's icon, or the head-shot mark
        Ref<ui::Widget> strikeGO;
        Ref<ui::Label> strikeLabel;
    };
    std::vector<FeedRow> feed;
    Ref<ui::Widget> feedGO;  // the rows' panel; the quest panel takes its place while open
    std::string composeText;

    // ---- Target bar and blood overlay ----
    Ref<ui::Widget> energyBarGo, kanEffectEkranGo, healthAlarm;
    Ref<ui::ProgressBar> enemyBar, armorBarScript;  // the target's health and armour
    float energyBarSayac = 2;
    int HP = 0, ARMOR = 0;
    bool kanEffectEkranAktif = false;

    // ---- Touch buttons, settings and crosshair ----
    Ref<ui::Widget> fireButtonGO, aimButton, reloadButton, weaponButton, jumpButton, healthButtonGO;
    Ref<ui::Button> fireButton;
    Ref<ui::Widget> sniperScope, settingsEkrani;
    Ref<ui::Slider> musicSlader, soundSlader, sensitivitySlader;
    std::vector<Ref<ui::Widget>> crosshairs;
    float music_value = 0, sound_value = 0, sensitivity_value = 0;
    int crossColor = 0;
    bool autoFire = false;
    float _timeScaleBeforePause = 1;
    bool _didPauseTimeScale = false;
    bool fireTutorEnded = true, reloadTutorEnded = true, aimTutorEnded = true, changeTutorEnded = true,
         healthTutorEnded = true;

    // ---- Spawn flow ----
    Ref<ui::Button> spawnButtonInGame, spawnButtonDM, nextToNativeButton;
    Ref<ui::Widget> spawnButtonTDMscoreboard, deathView;
    Ref<ui::Label> respawnTimeText_first, respawnTimeTextDeathInGame, respawnTimeText, respawnTimeText_Result;
    RoutineHandle _zorunluSpawn, _zorunluSpawnSkip, nativeSliderRoutine_, skipBoardRoutine_;
    bool zorunluSpawnAktif = false, skip = false, nativeCoroutineActive = false;
    int spawnTime = 0, spawnTimeSkip = 0;
    int ghostPlayerTeamInt = 1;

    // ---- Effects, kill cam and team badges ----
    Ref<ui::Widget> IndicatorTransform, aimHitGO, crosshairGO, ammoGO;
    float aciTest = 0;
    RoutineHandle IndicatorSpriteReferance;
    std::vector<Ref<ui::Label>> hudTexts;
    int hudExtra = 0;
    Ref<ui::Widget> comboKillGO, comboKill_Headshot;
    std::array<Ref<ui::Widget>, 8> comboSprites;  // double, triple, quad, penta, mega, monster, ultra, the top one
    Ref<ui::Label> combotext, comboKillSayisitext;
    Ref<ui::Widget> killCamGO;
    Ref<WeaponStage> killCamGuns;  // the killer's weapon model, drawn into the card's picture
    Ref<ui::Widget> killCamGunCard;
    Ref<ui::Sprite> killCamGunPicture;
    Ref<ui::Label> killerName, gunName, gunLevel, damageText;
    Ref<ui::ProgressBar> damageSlider, enemyHealthSlider, enemyArmorSlider;
    Ref<ui::ProgressBar> fireSlider;  // a sniper's charge under the automatic trigger
    Ref<ui::Widget> screenShotGo;     // the picture button, up while the crosshair rests on an advertising board
    Ref<ui::Label> enemyHealth_Text, enemyArmor_Text;
    Ref<ui::Sprite> teamASprite, teamBSprite, teamASpriteInGame, teamBSpriteScoreInGame;
    Ref<ui::Label> teamAtext, teamBtext, healthKalanLabel;
    int ulkeInt = 0, rakipUlkeInt = 0, playerTeam = 0;
    Ref<ui::Widget> mvp_A, mvp_B;

    // ---- Scoreboard tables (filled by Scoreboard) ----
    Ref<ui::Widget> policeTablo, rebelTablo;
    Ref<ui::Label> policeScore, rebelScore;

    // ---- Round end: reward table and experience bar ----
    struct RewardRowLabels {
        Ref<ui::Label> count, reward;
    };
    std::array<RewardRowLabels, match::RewardTable::kRows> rewardRows;
    Ref<ui::Label> victory_reward, random_reward, manuelFire_reward, toplamRewardText, toplamXPText;
    Ref<ui::Label> X2totalCoinText, X2totalXPText;
    Ref<ui::Button> doubleButton, result_SpawnButton;
    Ref<ui::Widget> odulEffectSprite;
    Ref<ui::Widget> coinGidenGo, xpGidenGo;  // the coin and the star that fly into the wallet and the bar
    Ref<ui::Widget> walletIcon;              // the result panel's wallet, where the round's cash bursts
    Ref<ui::Widget> expEffect;               // the level bar's glow, blinking while the bar fills
    Ref<ui::ProgressBar> levelSlider;
    Ref<ui::Label> expLevel, playerLevelText, lvlUpLabel;
    int totalWin = 0, totalLose = 0, totalDraw = 0, totalMatch = 0;
    int toplananCoinDouble = 0, toplananXpDouble = 0;
    bool randomMode = false;
    int playerLevel = 1;
    float maxlvlEXP = 0;

    // ---- Post-match screen: weapon list and rental offer ----
    Ref<ui::Widget> nativeEkrani, nativeSliderGO, rentOfferGo, rentIdentificator, adsComingLabel, getWeaponButton;
    Ref<ui::ProgressBar> nativeSlider;
    Ref<ui::Button> native_SpawnButton;
    Ref<ui::Label> respawnTimeText_Native, weaponNameToRent;
    std::vector<Ref<ui::Widget>> gunsInventory;  // one entry per primary index
    std::vector<Ref<ui::Toggle>> gunsToggles;
    std::vector<Ref<ui::Widget>> weaponIconsForRent;
    int rentWeaponRandom = -1;
    bool rentTutor = false;
    int playedGameCount = 0, gelenSilah = 0, getWeaponID = 0;

    // ---- Health kits, regeneration and skills ----
    int maxArmor = 150;
    int toplamCanKutusu = 1;
    int equippedPrimaryIndex = 5;
    match::MatchSkills skills;
    Ref<ui::Widget> hpEffect, hpVampireEffect, armorVampireEffect, canDoldurEffect, armorRegeneretionEffect;

    // ---- Ranked stars ----
    Ref<ui::Widget> rankGO, rankUP, rankDOWN, gidenStar;
    Ref<ui::Label> rankText;
    std::vector<Ref<ui::Widget>> rankIconlari, rankStars, rankStarsFilled;
    int rankType = 0, rankStar = 0, istenenRankStar = 0;

    // ---- Quests and in-match coins ----
    Ref<ui::Widget> QuestlerGO, questIcon_Aktif, questIcon_Pasif, questCompletedGO, moneyBagVideoButton,
        healthKitButton;
    struct QuestSlotWidgets {
        Ref<ui::ProgressBar> slider;
        Ref<ui::Label> progress, title;
    };
    std::array<QuestSlotWidgets, 3> questSlots;
    std::array<float, 3> questSliderValue{};
    std::array<bool, 3> questWasComplete{};
    bool questTitleBelirle = false;
    Ref<ui::Label> coinPopUpLabel;

    // ---- Life ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- HUD spine (hud_loops.cpp) ----
    Routine ZamanKontrol();
    Routine UIRESET();
    Routine ActionUpdate();
    Routine EnergyBarUpdate();
    Routine EkranKanEffectCheck();
    void StartKanEfectCheck();
    void EnergyBarAc();
    void ScoreboardShow();
    void ScoreboardClose();
    void RoomName();
    void KanEffectGoster();
    void KanEffectKapat();
    void FindUsedWeaponForReport(int reportID, int weaponID);
    void StrikeForReport(int reportID, int strikeCount);
    bool MenuScreenShown() const override;
    /// The victim's kill cam is up: the touch buttons stay down until the next spawn.
    bool KillCamUp() const;
    bool ShowLostConnection() override;

    // ---- Team join and spawn (spawn_flow.cpp) ----
    void TeamA();
    void TeamB();
    void FFF_Join();
    void SpawnButtonlariniKapat() override;
    void SpawnButtonlariniAc();
    void SpawnButtonlariniAcZorunlu() override;
    Routine ZorunluSpawn(int time);
    void ZorunluSpawnlariKapat();
    void SpawnPlayerNGUI();
    void SpawnPlayerNGUI_REPLAY();
    void LeaveRoom();
    Routine LoadMainSceneDirect();

    // ---- Touch buttons and settings (controls_settings.cpp) ----
    void AteseBasla();
    void AtesiDurdur();
    void Jump();
    void Aim();
    void AimKapat();
    void ChangeWeapon();
    void Reload();
    void KontrolLoad();
    void SettingLoad();
    void SettingSave();
    void Setting_Open();
    void Setting_Close();
    void CrossColodLoad();
    void CrossColorSave();
    void SetCrosshair(int index);
    void White_Crosshair() { SetCrosshair(0); }
    void Yellow_Crosshair() { SetCrosshair(1); }
    void Magenta_Crosshair() { SetCrosshair(2); }
    void Blue_Crosshair() { SetCrosshair(3); }
    void Red_Crosshair() { SetCrosshair(4); }
    void Green_Crosshair() { SetCrosshair(5); }
    void Options();

    // ---- Weapon list and rental offer (weapon_inventory.cpp) ----
    void CheckRentTutor();
    void RentTutorCompleted();
    void ListWeapons();
    void SelectWeaponOnInventory();
    void ChooseWeaponToRent();
    void RentWeapon();
    void GiveWeapon();
    void GetWeaponButton(bool show, int ID);
    void GetWeapon();

    // ---- Effects, kill cam and badges (hud_effects.cpp) ----
    void ShowDamageIndicator(Vec3 target, const Transform* playerTransform) override;
    void ShowSniperCharge(float charge) override;
    void StartAimHitEffect(bool head) override;
    /// Opens the target bar over what a shot hit and fills it from the soldier or enemy it belongs to.
    void ShowTargetBar(Object& hit) override;
    void ShowScreenShotButton(bool on) override;
    /// Takes the picture the button offers.
    void ScreenShotAl();
    void Hud_Text_Goster(const std::string& damage, bool red) override;
    void ComboTextGoster(int gelenCombo, const std::string& comboText) override;
    void ComboLabelKapa();
    void KillCam_Order(int gunID);
    /// The victim's kill cam: who killed it, with what, and how much the killer had left.
    void ShowKillCam(const KillCamInfo& cam);
    /// The local player's kill: the head-shot banner, the coins, the quests' kill count.
    void KillRewarded(const KillReward& reward);
    void Start_Gun_SetCustomProperties();
    void UlkeIsimUpdate();
    void MVP(int teamID) override;

    // ---- Round end (match_end.cpp) ----
    void SonucAnnouncer();
    void SkipScoreBoard() override;
    void CatchUpRoundEnd() override;
    void RewardTabloHazirla();
    void ResetLevelBar();
    void LvlUP();
    void NativeEkraninaGec();
    void NativeShow();
    void GecisVideoHazirla();
    void GetDoubleVideo();
    void DoubleOdulVer();

    // ---- Health kits, regeneration, life-steal, skills (vitals.cpp) ----
    void SkillUpdate();
    void CanKutusuReset();
    void CanVer(bool spendKit = true);
    Routine HealthRegeneretion();
    Routine ArmorRegeneretion();
    void Vampire(int gelenCan);
    void VampireArmor(int gelenArmor);

    // ---- Ranked stars (ranked_stars.cpp) ----
    void StartRankSystem(bool degis, bool starEkle);
    void RankIconUpdate(int gelenRankType);

    // ---- Quests and in-match coins (quests_rewards.cpp) ----
    Routine QuestUpdate();
    void Quests_Ac_Kapa();
    void GorevTamam();
    void OdulVerOyunIci(int gelenOdul);
    void MoneyBagVideoIzle();
    void HealthVideoIzle();
    void MoneyBagVideoIzlendi();
    void HealthVideoIzlendi();

    // ---- The owner's own properties ----
    /// The local player's int property, or `fallback` with no local player or value.
    static int ReadOwn(const char* key, int fallback = 0);
    static bool HasOwn(const char* key);
    static void WriteOwn(const char* key, int value);

private:
    void JoinTeam(int team);
    void SpawnOwnSide();  // places the local soldier on its side: the ghost pick, or its "Team"
    Routine SkipBoard();
    Routine ZorunluSpawnSkip(int time);
    Routine NativeSliderRun();
    Routine OdulVerEfect(int kazanilanOdul, int walletBefore);
    Routine CountWalletUp(int walletBefore);
    Routine LevelBar(std::vector<match::BarStretch> stretches, Ref<ui::Widget> marker);
    Routine DoubleOdul(int kazanilanOdul, int kazanilanXP);
    Routine IndicatorFade();
    Routine AimHit(bool head);
    Routine TargetBarRefresh(Ref<PlayerNetwork> victim);
    /// Opens the crosshair's arms by the match controller's gap, which a shot widens.
    void PlaceCrosshair();
    Routine CanVerStart();
    Routine VampireCanVer(int gelenCan);
    Routine VampireArmorVer(int gelenArmor);
    Routine RankYukselt();
    Routine RankDusur();
    Routine GunProperties();
    Routine CoinPopUp(int amount);
    Routine Banner(Ref<ui::Widget> banner, float seconds);
    void Pop(const Ref<ui::Widget>& w);
    void Click();
    void SetUpModes();
    void LoadProgressData();
    void ShowResult(int state);
    void ShowWallet(int coins);
    match::RoundCounts TakeRoundCounts();
    int RoundExperience();
    void BookExperience(int gained, Ref<ui::Widget> marker);
    Ref<PlayerNetwork> Soldier() const;
    /// On a desktop: the keys and the captured mouse play while the controls are up, and the
    /// pointer is free whenever they are not.
    void FollowStandIn();

    Ref<FPSController> speedController_;
    bool standInSet_ = false;
    bool aliveLastPass_ = false;
    float originWalkSpeed_ = 0, originRunSpeed_ = 0;
};

}  // namespace fv
