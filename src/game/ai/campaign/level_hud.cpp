/*
 * Runs the screens of a campaign level as a chain of timed routines and hands the actual spawning
 * to the match controller. Awake hooks this object into static callbacks of the checkpoints,
 * pick-ups and ads, so most events reach it from outside, and OnDestroy unhooks them. A spawn goes
 * from SpawnPlayerNGUI to the post-match screen, whose countdown or button ends in
 * SpawnPlayerNGUI_REPLAY; a death comes back to the same entrance through RespawnCountdown.
 * Routines are started and stopped by name, and nativeCoroutineActive tells whether the post-match
 * one still runs. Once SingleplayerFinish sets finishing_, spawns and deaths are ignored and
 * SingleFinish books the result before it opens the finish panel.
 */
#include "game/ai/campaign/level_hud.h"
#include "game/player/controls_stand_in.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/input/stand_in.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls.h"
#include "engine/ui/localization.h"
#include "engine/ui/widget.h"
#include "game/ai/campaign/campaign_rules.h"
#include "game/ai/campaign/checkpoints.h"
#include "game/ai/campaign/enemy_pooling.h"
#include "game/ai/campaign/level_player.h"
#include "game/ai/campaign/pickups.h"
#include "game/ai/campaign/screen_bindings.h"
#include "game/ai/campaign/spawner_proximity.h"
#include "game/ai/campaign/traps.h"
#include "game/ai/monsters/stand_alone_monster.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/match/buy/buy_menu.h"
#include "game/match/hud/weapon_holdings.h"
#include "game/match/rules/experience.h"
#include "game/match/rules/progress_table.h"
#include "game/match/rules/rental_offers.h"
#include "game/match/rules/save_keys.h"
#include "game/player/fps_weapon.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "services/analytics/analytics_client.h"
#include "services/rooms/rooms.h"

#include <fmt/format.h>

namespace fv {

namespace {

constexpr int kCheckpointPrice = 1000;
// Used both for the wait in RespawnCountdown and for the number shown in respawnLeft, so the two
// start from the same value.
constexpr float kRespawnSeconds = 5;
constexpr const char* kMenuScene = "Menu";

void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

std::string Text(const char* key) {
    return ui::Localization::Text(key);
}

}  // namespace

// Most of these callbacks capture this object and are held in statics that outlive the scene. Each
// one set here must also be cleared in OnDestroy, or a later event would call into a destroyed
// HUD.
void SingleLevelHud::Awake() {
    Static = Ref<SingleLevelHud>(this);
    Checkpoint::SingleplayerFinish = [this] { SingleplayerFinish(); };
    Checkpoint::CheckpointAnswer = [this](int id) { CheckpointAnswer(id); };
    CollectAmmo::moneyBagVideoButton = [this](bool show) { campaign::Show(moneyBagVideoButton, show); };
    CollectAmmo::healthKitButton = [this](bool show) { campaign::Show(healthKitButton, show); };
    TutorBox::FireTutorBaslat = [this] { FireTutorBaslat(); };
    GameAds::targets.checkpoint = [this] { ApplyCheckpoint_UnityAds(); };
    GameAds::targets.giveWeapon = [this] { GiveWeapon(); };
    // The reward arrives after MoneyBagVideo has asked for the video. It touches only statics, so
    // it needs no HUD, and the bag is switched off once its reward is given.
    GameAds::targets.moneyBag = [] {
        level::OdulVerOyunIci(200);
        if (ProbsPoolManager::Instance && ProbsPoolManager::Instance->moneyBags)
            ProbsPoolManager::Instance->moneyBags->SetActive(false);
    };
    GameAds::targets.healthKit = [] {
        level::Vampire(kFreshHealth);
        if (ProbsPoolManager::Instance && ProbsPoolManager::Instance->healthKit)
            ProbsPoolManager::Instance->healthKit->SetActive(false);
    };
}

void SingleLevelHud::OnDestroy() {
    // The time scale is global and survives the scene. A level torn down while paused would
    // otherwise leave the next scene frozen at 0.
    if (pausePanel && pausePanel->activeSelf()) Time::SetTimeScale(timeScaleBeforePause_);
    Checkpoint::SingleplayerFinish = nullptr;
    Checkpoint::CheckpointAnswer = nullptr;
    CollectAmmo::moneyBagVideoButton = nullptr;
    CollectAmmo::healthKitButton = nullptr;
    TutorBox::FireTutorBaslat = nullptr;
    GameAds::targets.checkpoint = nullptr;
    GameAds::targets.giveWeapon = nullptr;
    GameAds::targets.moneyBag = nullptr;
    GameAds::targets.healthKit = nullptr;
    StandIn::ClearLayout();
}

void SingleLevelHud::Start() {
    singleModeActive = SaveManager::GetInt(campaign::keys::kSingleMode, 0) == 1;
    // Experience is counted per level: StartLevelBarSingle reads this same key at the finish, so
    // it has to start from zero here.
    SaveManager::SetInt(campaign::keys::kToplananEXP, 0);
    campaign::Show(singleplayerParent, true);
    campaign::Show(singleplayerEnd, false);
    campaign::Show(respawnPanel, false);
    campaign::Show(nativeEkrani, false);
    campaign::Show(checkpointAnswer, false);
    campaign::Show(moneyBagVideoButton, false);
    campaign::Show(healthKitButton, false);
    campaign::Show(fireHint, false);
    // Until the soldier is in, the level is seen from its welcome camera.
    for (auto& camera : Object::FindObjectsOfType<Camera>(true))
        if (camera->gameObject().name() == "WelcomeCamera") camera->SetEnabled(true);
    // A saved level above 0 skips the start panel: level 0 waits for the player to press start,
    // while level 1 goes to the post-match screen by itself a frame later.
    int level = SaveManager::GetInt(campaign::keys::kSingleLevelCurrent, 0);
    if (level > 0 && singleplayerStart) {
        campaign::Show(singleplayerStart, false);
        StartRoutine(AutoSpawnSinglePlayer(), "AutoSpawnSinglePlayer");
    } else {
        campaign::Show(singleplayerStart, true);
        campaign::Show(inGamePanel, false);
    }
}

void SingleLevelHud::Update() {
    // The lookup repeats every frame until a button named "Fire" is found, inactive ones included,
    // and is then cached. Renaming that button in the layout would silently cut off touch firing.
    if (!fire_ && inGamePanel)
        for (auto& b : inGamePanel->GetAllInChildren<ui::Button>(true))
            if (b->name() == "Fire") fire_ = b;
    // The fire button holds the trigger: an automatic weapon fires until the finger lifts.
    bool held = fire_ && fire_->held() && inGamePanel && inGamePanel->activeInHierarchy();
    // The flag is set on each held frame but cleared only on the frame the hold ends, so an idle
    // button does not overwrite what other code puts there. A panel that gets hidden counts as a
    // lifted finger.
    if (held) GameSettings::mobileFiring = true;
    if (wasHeld_ && !held) GameSettings::mobileFiring = false;
    wasHeld_ = held;
    // The frame counter comes last in the condition, so it advances only while the controls are
    // visible. It reads 1, 2, then 3 on the third such frame, and only then is the layout taken.
    if (!layoutSet_ && inGamePanel && inGamePanel->activeInHierarchy() && ++frames_ > 2) SetLayout();
    // The level keeps no result board: the controller's stays closed.
    if (auto rc = Controller(); rc && rc->showScoreBoard) rc->showScoreBoard = false;
    // This is the number for display only and stops at 0; the respawn itself comes from
    // RespawnCountdown.
    if (respawnPanel && respawnPanel->activeSelf()) respawnLeft = std::max(0.0f, respawnLeft - Time::deltaTime());
    // The checkpoint dialog's keys: 1 or F for the video, 2 or M to pay, Escape to close.
    if (checkpointAnswer && checkpointAnswer->activeSelf()) {
        // The video key works only while the video button does; the keys for paying and closing do
        // not depend on it. While the dialog is open its branch takes Escape, so the same press
        // cannot also open the pause.
        if ((Input::GetKeyDown("1") || Input::GetKeyDown("f")) && checkpointWithVideo &&
            checkpointWithVideo->interactable)
            SaveCheckpointWithVideo();
        else if (Input::GetKeyDown("2") || Input::GetKeyDown("m"))
            SaveCheckpointWithMoney();
        else if (Input::GetKeyDown("escape"))
            CheckpointAnswerClose();
    } else if (Input::GetKeyDown("escape") || Input::GetKeyDown("p")) {
        // The same keys open and close the pause. It opens only over visible controls, so neither
        // the post-match screen nor the finish panel can be paused.
        if (pausePanel && pausePanel->activeSelf())
            Setting_Close();
        else if (inGamePanel && inGamePanel->activeInHierarchy())
            Setting_Open();
    }
}

void SingleLevelHud::Setting_Open() {
    if (!pausePanel || pausePanel->activeSelf()) return;
    Click();
    float scale = Time::timeScale();
    // Remembers the running speed for Setting_Close: 0.5 comes back as 0.5. A scale that is
    // already 0 is stored as 1, so closing the pause cannot leave the level frozen.
    timeScaleBeforePause_ = scale > 0 ? scale : 1;
    Time::SetTimeScale(0);
    // Drops the trigger at once, so a finger that was on the fire button does not keep the weapon
    // firing through the pause.
    GameSettings::mobileFiring = false;
    campaign::Show(inGamePanel, false);
    campaign::Show(pausePanel, true);
}

void SingleLevelHud::Setting_Close() {
    // Without an open pause there is no remembered scale worth restoring, so a stray call must not
    // touch the time.
    if (!pausePanel || !pausePanel->activeSelf()) return;
    Click();
    Time::SetTimeScale(timeScaleBeforePause_);
    campaign::Show(pausePanel, false);
    campaign::Show(inGamePanel, true);
}

void SingleLevelHud::SetLayout() {
    // Set before the screen is checked, so the layout is handed over at most once in the HUD's
    // life.
    layoutSet_ = true;
    if (screen) StandIn::SetLayout(ControlsStandIn(*screen));
}

// ---- Spawning ----------------------------------------------------------------------------------

void SingleLevelHud::SinglePlayer_Start() {
    Click();
    campaign::Show(singleplayerStart, false);
    SpawnPlayerNGUI();
}

Routine SingleLevelHud::AutoSpawnSinglePlayer() {
    // Puts the spawn off to the next frame, after the Start that launched this routine has
    // returned.
    co_await NextFrame{};
    SpawnPlayerNGUI();
}

void SingleLevelHud::SpawnPlayerNGUI() {
    // Shared entrance of the start button, the automatic start and the respawn countdown. Refusing
    // here after the finish stops all three.
    if (finishing_) return;
    campaign::Show(respawnPanel, false);
    SinglePlayerReklamGoster();
}

void SingleLevelHud::SinglePlayerReklamGoster() {
    // The fight is reset on the way in, not at the spawn, so the monsters have the length of the
    // post-match screen to be switched off before the soldier returns.
    if (CheckpointManager::Instance) CheckpointManager::Instance->Reset();
    StopRoutine("RespawnCountdown");
    GameSettings::mobileFiring = false;
    campaign::Show(inGamePanel, false);
    campaign::Show(respawnPanel, false);
    Click();
    NativeEkraninaGec();
}

void SingleLevelHud::NativeEkraninaGec() {
    campaign::Show(nativeEkrani, true);
    // Only one of these routines may run: two would both move the bar and each bring the soldier
    // in.
    if (nativeCoroutineActive) StopRoutine("NativeSliderRun");
    StartRoutine(NativeSliderRun(), "NativeSliderRun");
    // Must run before GecisVideoHazirla: it hides the offer and draws rentWeaponRandom, and the
    // next step shows the offer only if that index is 0 or more.
    ChooseWeaponToRent();
    GecisVideoHazirla();
}

Routine SingleLevelHud::NativeSliderRun() {
    nativeCoroutineActive = true;
    campaign::Show(native_SpawnButton, false);
    campaign::Show(nativeSliderGO, true);
    nativeLeft = 0;
    nativeSliderValue = 0;
    ListWeapons();
    co_await Seconds(0.05f);
    ListWeapons();
    // The bar fills in about 50 steps of 0.02, one each 0.05 s, so roughly 2.5 s. The button that
    // spawns appears only after that and a further 0.3 s.
    while (nativeSliderValue < 1) {
        nativeSliderValue += 0.02f;
        co_await Seconds(0.05f);
    }
    if (GameAds::Static) GameAds::Static->GecisReklamiGoster();
    co_await Seconds(0.3f);
    campaign::Show(nativeSliderGO, false);
    campaign::Show(native_SpawnButton, true);
    // Counts 10 down to 0 in one-second steps for the read-out. If the player has not pressed the
    // button by then, the soldier comes in without it.
    for (nativeLeft = 10; nativeLeft > 0; --nativeLeft) co_await Seconds(1);
    nativeCoroutineActive = false;  // the spawn below must not stop this routine under itself
    SpawnPlayerNGUI_REPLAY();
}

void SingleLevelHud::SpawnPlayerNGUI_REPLAY() {
    if (finishing_) return;
    if (SoundController::Static) SoundController::Static->BackgroundMusic_Singleplayer(false);
    // The choice in the list has to be applied before SpawnPlayer below, so that the new life
    // starts with it.
    SelectWeaponOnInventory();
    // True when the button was pressed before the countdown ran out. The routine is stopped here,
    // or it would spawn the soldier a second time when it reached 0.
    if (nativeCoroutineActive) {
        StopRoutine("NativeSliderRun");
        nativeCoroutineActive = false;
    }
    campaign::Show(nativeEkrani, false);
    Click();
    // The reset on the way in has switched the last run's monsters off (0.5 s after it; the way
    // out comes at least 2.8 s later).
    auto rc = Controller();
    if (!rc) {
        log::Warn("[Campaign] no match controller runs this level: the soldier cannot come in");
        return;
    }
    rc->showScoreBoard = false;
    rc->waitBeforeRespawn = 2;
    rc->SpawnPlayer(1);
    // Has to follow SpawnPlayer, because on the first spawn the controller has no soldier before
    // it. If there is still none, the welcome camera stays on and the controls stay hidden.
    TakeSoldier();
    if (!soldier) return;
    // Sets the camera's local rotation back to zero, so a new life does not begin with the tilt
    // the last one ended on.
    if (auto look = soldier->playerWeapons ? soldier->playerWeapons->playerCamera : Ref<Transform>())
        look->SetLocalRotation(Euler({0, 0, 0}));
    for (auto& camera : Object::FindObjectsOfType<Camera>(true))
        if (camera->gameObject().name() == "WelcomeCamera") camera->SetEnabled(false);
    campaign::Show(inGamePanel, true);
    if (SoundController::Static) SoundController::Static->PlayStart();
}

// Finds the controller on first use and keeps it; the result is null until one exists. TakeSoldier
// reads rc_ directly, so this must have been called before it.
Ref<RoomController> SingleLevelHud::Controller() {
    if (!rc_ && RoomController::Static) {
        rc_ = RoomController::Static;
        rc_->hud();  // from now on the controller knows this HUD's full screens
    }
    return rc_;
}

void SingleLevelHud::TakeSoldier() {
    // The controller makes the soldier, as the local player's networked object, on the first
    // spawn and reuses it afterwards.
    if (soldier || !rc_ || !rc_->ourPlayer) return;
    // The guard above lets the rest run once per soldier. Running it again on a respawn would
    // subscribe to the death twice, count each death double and add a second sensing sphere.
    soldier = rc_->ourPlayer;
    Object& made = soldier->gameObject();
    made.SetName("Player");
    soldier->died.Subscribe(*this, [this](int) { OnSoldierDied(); });
    // The level's stand-alone hunters learn of the player, and the player carries what wakes them.
    auto hunters = Object::FindObjectsOfType<Monster>(true);
    for (auto& hunter : hunters) hunter->player = Ref<Object>(&made);
    if (!hunters.empty()) {
        // A child of the soldier, so it moves along with it. The sphere is centred 1 unit above
        // the soldier's origin with radius 14, reaching from 13 below to 15 above, and as a
        // trigger it reports overlaps without blocking anything. It is made only when the level
        // holds hunters.
        auto sense = Object::Create("PlayerForAI", &made.transform());
        sense->SetLayer(layers::kIgnoreRaycast);
        sense->AddWith<SphereCollider>([](SphereCollider& s) {
            s.SetRadius(14);
            s.SetCenter({0, 1, 0});
            s.SetTrigger(true);
        });
        sense->Add<PlayerForAI>();
    }
}

void SingleLevelHud::OnSoldierDied() {
    // The controller's respawn countdown opens the respawn panel a moment later.
    if (finishing_) return;
    // The finish check above comes first, so a death during the closing seconds is not added to
    // counters that are already booked.
    level::CountDeath();
    GameSettings::mobileFiring = false;
    campaign::Show(inGamePanel, false);
    campaign::Show(moneyBagVideoButton, false);
    campaign::Show(healthKitButton, false);
}

void SingleLevelHud::SpawnButtonlariniKapat() {
    campaign::Show(respawnPanel, false);
}

void SingleLevelHud::SpawnButtonlariniAcZorunlu() {
    if (finishing_) return;
    campaign::Show(respawnPanel, true);
    respawnLeft = kRespawnSeconds;
    // A repeated call starts the five seconds afresh instead of leaving two countdowns running,
    // each with its own spawn.
    StopRoutine("RespawnCountdown");
    StartRoutine(RespawnCountdown(), "RespawnCountdown");
}

// The checkpoint dialog is not in this list, so on its own it does not count as a menu. The test
// reads each object's own active flag, not its parents'.
bool SingleLevelHud::MenuScreenShown() const {
    for (const Ref<Object>& o : {singleplayerStart, singleplayerEnd, nativeEkrani, pausePanel, respawnPanel})
        if (o && o->activeSelf()) return true;
    return false;
}

Routine SingleLevelHud::RespawnCountdown() {
    co_await Seconds(kRespawnSeconds);
    SpawnPlayerNGUI();
}

// ---- The weapon list and the rental offer ------------------------------------------------------

void SingleLevelHud::ListWeapons() {
    gelenSilah = match::ListHeldPrimaries(gunsInventory, gunsToggles);
}

void SingleLevelHud::SelectWeaponOnInventory() {
    // Equips first and resets afterwards, so the reset runs with the new choice already in place.
    match::EquipToggledPrimary(gunsInventory, gunsToggles);
    if (auto rc = Controller(); rc && rc->bm) rc->bm->ResetWeapons();
}

void SingleLevelHud::ChooseWeaponToRent() {
    auto draw = [](int n) { return Random::Range(0, n); };
    // Owned and rented weapons both count as taken, so neither is offered. With nothing left to
    // draw, the result is empty and rentWeaponRandom becomes -1.
    auto taken = [](int p) { return match::PrimaryOwned(p) || match::PrimaryRented(p); };
    std::optional<int> offer = match::ChooseRentalOffer(static_cast<int>(weaponIconsForRent.size()), draw, taken);
    rentWeaponRandom = offer ? *offer : -1;
    // In a level the offer's own step keeps it hidden; the screen shows it a moment later.
    campaign::Show(rentOfferGo, false);
    if (!offer) return;
    // Lights exactly the icon of the offer: with an offer of 2 the third icon is shown and the
    // others are hidden. The icon list must therefore keep the order of the rental offers.
    for (size_t i = 0; i < weaponIconsForRent.size(); ++i)
        campaign::Show(weaponIconsForRent[i], static_cast<int>(i) == rentWeaponRandom);
    if (const match::RentalOffer* o = match::RentalOfferAt(rentWeaponRandom); o && weaponNameToRent)
        weaponNameToRent->SetText(o->label);
}

void SingleLevelHud::GecisVideoHazirla() {
    // Every weapon owned or rented: there is nothing to offer.
    campaign::Show(rentOfferGo, rentWeaponRandom >= 0);
}

// Only asks for the video. The weapon is handed over in GiveWeapon, which the ads call through the
// target set in Awake, so rentWeaponRandom has to keep its value until then.
void SingleLevelHud::RentWeapon() {
    SaveManager::SetInt(match::keys::kRentTutor, 1);
    campaign::Show(rentOfferGo, false);
    if (GameAds::Static) GameAds::Static->VideoReklami_RentInGame();
    Click();
}

void SingleLevelHud::GiveWeapon() {
    if (const match::RentalOffer* o = match::TakeRentalOffer(rentWeaponRandom); o && weaponNameToRent)
        weaponNameToRent->SetText(o->label);
    // Refreshes the list, so the weapon just rented appears in it while the post-match screen is
    // still open.
    ListWeapons();
}

// ---- The checkpoint dialog ---------------------------------------------------------------------

void SingleLevelHud::CheckpointAnswer(int ID) {
    campaign::Show(checkpointAnswer, true);
    // Kept because the ways of accepting take no argument: both the paid and the video path apply
    // this checkpoint later.
    checkpointID = ID;
    // Decided once, as the dialog opens; an ad that becomes ready afterwards does not enable the
    // button until the next time.
    if (checkpointWithVideo) checkpointWithVideo->interactable = GameAds::Static && GameAds::Static->gostermeyeHazir;
}

void SingleLevelHud::SaveCheckpointWithVideo() {
    Click();
    if (GameAds::Static) GameAds::Static->VideoReklami_Checkpoint();
    // The dialog closes without waiting for the video. The checkpoint is applied later by
    // ApplyCheckpoint_UnityAds, when the reward arrives.
    CheckpointAnswerClose();
}

void SingleLevelHud::ApplyCheckpoint_UnityAds() {
    if (CheckpointManager::Instance) CheckpointManager::Instance->ApplyNewCheckPoint(checkpointID);
    campaign::Show(checkpointAnswer, false);
}

void SingleLevelHud::SaveCheckpointWithMoney() {
    // The balance is read from the save each time, as coins may have changed since the last
    // purchase. With 1500 coins 500 remain, and exactly 1000 is enough; with 999 the refusal sound
    // plays and the dialog stays open.
    toplamCoin = SaveManager::GetInt(campaign::keys::kTotalCoin, 0);
    if (toplamCoin < kCheckpointPrice) {
        if (SoundController::Static) SoundController::Static->PlayNegative();
        return;
    }
    toplamCoin -= kCheckpointPrice;
    SaveManager::SetInt(campaign::keys::kTotalCoin, toplamCoin);
    Click();
    if (CheckpointManager::Instance) CheckpointManager::Instance->ApplyNewCheckPoint(checkpointID);
    campaign::Show(checkpointAnswer, false);
}

void SingleLevelHud::CheckpointAnswerClose() {
    campaign::Show(checkpointAnswer, false);
    Click();
}

// ---- Video pick-ups and the fire hint ----------------------------------------------------------

void SingleLevelHud::MoneyBagVideo() {
    // The button goes first, so one pick-up cannot ask for several videos. CollectAmmo shows it
    // again through its callback.
    campaign::Show(moneyBagVideoButton, false);
    if (GameAds::Static) GameAds::Static->VideoReklami_MoneyBag();
}

void SingleLevelHud::HealthKitVideo() {
    campaign::Show(healthKitButton, false);
    if (GameAds::Static) GameAds::Static->VideoReklami_HealthKit();
}

void SingleLevelHud::FireTutorBaslat() {
    campaign::Show(fireHint, true);
    if (SoundController::Static) SoundController::Static->PlayTutor();
    StartRoutine(HideFireHint(), "HideFireHint");
}

Routine SingleLevelHud::HideFireHint() {
    co_await Seconds(5);
    campaign::Show(fireHint, false);
}

// ---- The finish --------------------------------------------------------------------------------

void SingleLevelHud::SingleplayerFinish() {
    // A level finishes once, however often its goal is walked into.
    if (finishing_) return;
    // Set before anything else: from here on SpawnPlayerNGUI, SpawnPlayerNGUI_REPLAY, the respawn
    // panel and the death handler all return early.
    finishing_ = true;
    StopRoutine("RespawnCountdown");
    // A finish reached while the post-match screen is up must cancel its pending spawn along with
    // the screen.
    if (nativeCoroutineActive) {
        StopRoutine("NativeSliderRun");
        nativeCoroutineActive = false;
    }
    campaign::Show(nativeEkrani, false);
    StartRoutine(SingleFinish(), "SingleFinish");
}

// Unlocks, counters and the analytics event are dealt with before the first wait, so they do not
// depend on the player staying for the panel. The player's own level and experience follow later,
// in StartLevelBarSingle.
Routine SingleLevelHud::SingleFinish() {
    int a = campaign::ClampLevel(SaveManager::GetInt(campaign::keys::kSingleLevelCurrent, 0));
    // Whole-number division turns the level into the number of its scene: with three levels to a
    // scene, 3, 4 and 5 all report 1.
    AnalyticLevelReport(a / campaign::LEVELS_PER_SCENE);
    int unlocked = campaign::UnlockAfterFinish(SaveManager::GetInt(campaign::keys::kSingleLevelLast, 0), a);
    SaveManager::SetInt(campaign::keys::kSingleLevelLast, unlocked);
    if (campaign::FinishesCampaign(unlocked)) SaveManager::SetInt(campaign::keys::kOyunBitti, 1);
    level::Booking booked = level::BookMatchCounters();
    bookedCoins = booked.coins;
    bookedExperience = booked.experience;
    bookedDeaths = booked.deaths;
    if (SoundController::Static) {
        SoundController::Static->BackgroundMusic_Singleplayer(false);
        SoundController::Static->PlaySingleplayerEndMusic();
    }
    // The fight is over: no chain starts again, and the beacon reached goes out.
    if (MonsterSpawnerManager::instance) MonsterSpawnerManager::instance->DeacticeAllSpawners();
    if (auto manager = CheckpointManager::Instance)
        if (auto goal = manager->currentGoalCheckpoint; goal && goal->childCount() > 0)
            goal->GetChild(0).gameObject().SetActive(false);
    co_await Seconds(3);
    // The controls stay usable during the three seconds above, so the trigger may have been
    // pressed again and is released only now. Hiding the panel below then keeps Update from
    // setting it again.
    GameSettings::mobileFiring = false;
    campaign::Show(singleplayerParent, true);
    campaign::Show(inGamePanel, false);
    campaign::Show(respawnPanel, false);
    campaign::Show(checkpointAnswer, false);
    campaign::Show(singleplayerStart, false);
    campaign::Show(singleplayerEnd, true);
    if (soldier && soldier->playerWeapons) soldier->playerWeapons->SetEnabled(false);
    co_await NextFrame{};
    co_await Seconds(0.5f);
    SinglePlayerXpBar();
    // The count is fixed, so every finished level shows all three stars.
    StartRoutine(SingleStarUpdate(3), "SingleStarUpdate");
}

void SingleLevelHud::AnalyticLevelReport(int level) {
    // The value is the scene number worked out in SingleFinish, not the level's own index.
    analytics::Events().LogEvent("LevelFinished", {{"Level", static_cast<double>(level)}});
}

void SingleLevelHud::SinglePlayerXpBar() {
    StopRoutine("StartLevelBarSingle");
    StartRoutine(StartLevelBarSingle(), "StartLevelBarSingle");
}

Routine SingleLevelHud::SingleStarUpdate(int gelenStar) {
    campaign::Show(continueToMenu, false);
    // The second bound protects the two arrays of three; a larger gelenStar lights three stars and
    // no more.
    for (int i = 0; i < gelenStar && i < 3; ++i) {
        campaign::Show(singleStarParticles[static_cast<size_t>(i)], true);
        campaign::Show(toDo[static_cast<size_t>(i)], true);
        if (SoundController::Static) SoundController::Static->PlayRank();
        co_await Seconds(0.3f);
    }
    co_await Seconds(1);
    NonSkipableVideo();
    co_await Seconds(0.5f);
    // The way back appears about 2.4 s after the first star: three times 0.3 s, then 1 s, then 0.5
    // s. It does not wait for the video, so it comes even when none was ready.
    campaign::Show(continueToMenu, true);
}

void SingleLevelHud::NonSkipableVideo() {
    if (GameAds::Static && GameAds::Static->gostermeyeHazir) GameAds::Static->VideoReklami_NonSkip();
}

Routine SingleLevelHud::StartLevelBarSingle() {
    // The match's own rule and records: "PlayerXP" is a float inside "PlayerLVL", on the curve of
    // the progress table, so a level and a round raise the same player.
    gelenXp = SaveManager::GetInt(campaign::keys::kToplananEXP, 0);
    // A save without these keys counts as level 1 with no experience.
    match::Experience before{SaveManager::GetInt(match::keys::kPlayerLVL, 1),
                             SaveManager::GetFloat(match::keys::kPlayerXP, 0)};
    match::ExperienceGain gain = match::GainExperience(before, static_cast<float>(gelenXp), match::Progress().curve);
    // Reads the first stretch without a check, so GainExperience has to return at least one, even
    // for a gain of 0.
    playerLevel = gain.bar.front().level;
    originXp = static_cast<int>(gain.bar.front().from);
    // Stored at once; the bar only shows it arriving.
    SaveManager::SetInt(match::keys::kPlayerLVL, gain.after.level);
    SaveManager::SetFloat(match::keys::kPlayerXP, gain.after.xp);
    if (expLevelSingle) expLevelSingle->SetText(fmt::format("+{} XP", gelenXp));
    for (const match::BarStretch& stretch : gain.bar) {
        if (playerLevelTextSingle) playerLevelTextSingle->SetText(std::to_string(stretch.level));
        // A stretch takes at most about 30 ticks, and a tick adds at least 1 XP. From 0 to 300 the
        // step is 10, which takes 1.5 s; from 0 to 12 it is 1, which takes 0.6 s.
        float step = std::max(1.0f, (stretch.to - stretch.from) / 30);
        // The cap at the stretch's end makes the last value land on it exactly. The slider is set
        // before the exit test, so that final value is shown too.
        for (float shown = stretch.from;; shown = std::min(shown + step, stretch.to)) {
            // The share of the level that is filled: 250 of 1000 gives 0.25. A stretch that needs
            // nothing shows a full bar, which also avoids dividing by zero.
            sliderValue = stretch.need > 0 ? std::clamp(shown / stretch.need, 0.0f, 1.0f) : 1.0f;
            if (shown >= stretch.to) break;
            campaign::Show(expEffect, !(expEffect && expEffect->activeSelf()));
            co_await Seconds(0.05f);
        }
        campaign::Show(expEffect, false);
        // Each level gained has its own stretch. The pause lets the new number be seen before the
        // bar starts again for the next one.
        if (stretch.levelUp) {
            if (playerLevelTextSingle) playerLevelTextSingle->SetText(std::to_string(stretch.level + 1));
            if (SoundController::Static) SoundController::Static->PlayLvlUp();
            co_await Seconds(0.4f);
        }
    }
}

void SingleLevelHud::SingleplayerGoToMainMenu() {
    Click();
    // Leaving from the pause has to restart time, or the menu would load with everything standing
    // still.
    if (pausePanel && pausePanel->activeSelf()) Time::SetTimeScale(timeScaleBeforePause_);
    SaveManager::SetInt(campaign::keys::kFromSingle, 1);
    // Written out before the scene changes, so the level's results and the flag above are on
    // record when the menu opens.
    SaveManager::Save();
    auto& client = rooms::Rooms::client();
    if (client.InRoom()) client.LeaveRoom();
    Scenes::Load(kMenuScene);
}

// ---- Read-outs ---------------------------------------------------------------------------------

std::string SingleLevelHud::Objective() const {
    auto manager = CheckpointManager::Instance;
    // The finished text comes before the other checks, so it shows even if the soldier or the
    // manager is gone.
    if (finishing_) return Text("campaign.finished");
    if (!manager || !soldier) return "";
    Ref<Transform> goal = manager->currentGoalCheckpoint;
    // With no current goal the last checkpoint stands in, so the distance still leads somewhere.
    // With no checkpoints at all it reads 0 m.
    if (!goal && manager->checkpoints.size() > 0) goal = manager->checkpoints.back();
    bool fighting = false;
    if (auto spawners = MonsterSpawnerManager::instance)
        for (auto& s : spawners->allSpawners)
            if (s && s->activeSelf())
                if (auto spawner = s->Get<RilvexAI::SpawnerProximity>()) fighting = fighting || spawner->spawning();
    int out = Enemy_Pooling::Instance ? Enemy_Pooling::Instance->ActiveCount() : 0;
    float distance = goal ? glm::distance(goal->position(), soldier->transform().position()) : 0;
    // The fight takes precedence over the beacon, also when a spawner is active but no enemy is
    // out yet; the count then reads 0.
    if (fighting || out > 0) return fmt::format("{}  [FFB020FF]{}[-]", Text("campaign.objective_fight"), out);
    // The cast cuts off the fraction, so 12.9 is shown as 12 m.
    return fmt::format("{}  [7AE52CFF]{} m[-]", Text("campaign.objective_beacon"), static_cast<int>(distance));
}

std::string SingleLevelHud::Ammo() const {
    auto weapons = soldier ? soldier->playerWeapons : Ref<PlayerWeapons>();
    // Empty until a weapon with settings is in hand, so the read-out stays blank between lives
    // instead of failing. Otherwise it shows the clip and the reserve, such as "30 | 90".
    if (!weapons || !weapons->currentSelectedWeapon || !weapons->currentSelectedWeapon->wSettings) return "";
    auto& set = *weapons->currentSelectedWeapon->wSettings;
    return fmt::format("{} | {}", set.bulletsPerClip, set.reserveBullets);
}

std::string SingleLevelHud::Health() const {
    if (!soldier) return "";
    // A hard hit can take the health below zero; -15 is shown as 0. The armor is printed as it is.
    return fmt::format("[7AE52CFF]{}[-]  [6FA8D8FF]{}[-]", std::max(soldier->currentHP, 0), soldier->currentArmor);
}

}  // namespace fv
