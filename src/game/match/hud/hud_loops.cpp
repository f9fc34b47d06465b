// The HUD's spine: the set-up, the timed refresh loops, the keyboard shortcuts, the scoreboard's
// opening and closing, and the private room's name.
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/stand_in.h"
#include "engine/os/folders.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/armory/weapon_stage.h"
#include "game/lobby/countries.h"
#include "game/lobby/save_keys.h"
#include "game/match/hud/hud_widgets.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/room/room_rules.h"
#include "game/match/rules/hud_rules.h"
#include "game/match/rules/progress_table.h"
#include "game/match/rules/save_keys.h"
#include "game/match/session/combo_manager.h"
#include "game/match/tutorial/tutorial_steps.h"
#include "game/player/controls_stand_in.h"
#include "game/player/fps_weapon.h"
#include "game/player/network/player_network.h"
#include "game/player/network/soldier_rules.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_table.h"
#include "services/rooms/rooms.h"

#include <fmt/format.h>

namespace fv {

using hud::SetShown;
using hud::SetText;
using hud::Shown;

namespace {

/// The colour of a kill-feed tag such as "[7AE52CFF]"; white for anything else.
Color TagColor(const std::string& tag) {
    // The length test guarantees the six digits read below. "[7AE52CFF]" yields "7AE52C", so the
    // tag's alpha pair is ignored.
    if (tag.size() < 8 || tag[0] != '[') return {1, 1, 1, 1};
    return GameSettings::HexToColor(tag.substr(1, 6));
}

}  // namespace

// The fallback serves two cases: no local player, and a property that is missing or not an int.
int NGUI_Control::ReadOwn(const char* key, int fallback) {
    const rooms::Player* me = rooms::Rooms::client().localPlayer();
    if (!me) return fallback;
    return me->props.Get<int>(key).Or(fallback);
}

// Tells a missing property from one that happens to equal a caller's fallback, which ReadOwn
// cannot do.
bool NGUI_Control::HasOwn(const char* key) {
    const rooms::Player* me = rooms::Rooms::client().localPlayer();
    return me && me->props.Get<int>(key).ok();
}

// Sends a set holding just this key through the room client. Without a local player the write is
// dropped silently.
void NGUI_Control::WriteOwn(const char* key, int value) {
    const rooms::Player* me = rooms::Rooms::client().localPlayer();
    if (!me) return;
    net::Properties p;
    p.Set(key, value);
    rooms::Rooms::client().SetPlayerProperties(me->actor, p);
}

// Empty before the room controller is found and while it has no soldier, so callers test the
// result.
Ref<PlayerNetwork> NGUI_Control::Soldier() const {
    return rc ? rc->ourPlayer : Ref<PlayerNetwork>();
}

void NGUI_Control::Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

void NGUI_Control::Awake() {
    // Set in Awake so that other components can find the HUD before its Start has run.
    Static = Ref<NGUI_Control>(this);
}

// The order matters. Saved numbers, tables and modes come first, then the room controller the
// loops read, then the tutorial choice that settles autoFire. The loops begin in between and
// repeat for the rest of the match. News and ad callbacks are hooked up last, when the widgets
// they touch have been set up.
void NGUI_Control::Start() {
    totalWin = SaveManager::GetInt(match::keys::kWinStat, 0);
    totalLose = SaveManager::GetInt(match::keys::kLoseStat, 0);
    totalDraw = SaveManager::GetInt(match::keys::kDrawStat, 0);
    totalMatch = totalWin + totalLose + totalDraw;
    rankedGame = SaveManager::GetInt(lobby::keys::kRanked, 0) == 1;
    LoadProgressData();
    // The flags of the scoreboard and the nation badges name countries by their place in the table.
    Guard("NGUI_Control: countries", [] { lobby::Countries::All(DataRoot::Path()); });
    SetUpModes();
    coinVerdi = false;
    Static = Ref<NGUI_Control>(this);
    // Experience left from an earlier match must not count in this one; the save is written only
    // when there is something to clear.
    if (SaveManager::GetInt(match::keys::kToplananEXP, 0) != 0) SaveManager::SetInt(match::keys::kToplananEXP, 0);
    // The controller is looked for by its object's name first, then through its static reference.
    // It may still be absent after both, which is why the loops test rc on each pass.
    if (auto room = Object::Find("_RoomController(Clone)")) rc = room->Get<RoomController>();
    if (!rc) rc = RoomController::Static;
    ghostMode = SaveManager::GetInt(lobby::keys::kGhostMode, 0) != 0;
    quickPlayMode = SaveManager::GetInt(lobby::keys::kQuickPlayMode, 1) == 1;
    // Hidden until UlkeIsimUpdate finds a nation match and shows them.
    SetShown(teamASpriteInGame, false);
    SetShown(teamBSpriteScoreInGame, false);
    toplamCoin = SaveManager::GetInt(match::keys::kTotalCoin, 0);
    SetText(toplamCoinText, std::to_string(toplamCoin));
    SpawnButtonlariniKapat();
    StartRoutine(ZamanKontrol());
    mapIndex = Scenes::activeIndex();
    // The tutorial runs in its own scene, whose steps are here only then: a player who left it
    // before its end ("Tutor" still 0) plays a room's rounds with every control.
    tutorActive = SaveManager::GetInt(lobby::keys::kTutor, 0) == 0 && TutorialSteps::Static;
    if (tutorActive) {
        for (auto* w : {&canvasObje, &fireButtonGO, &reloadButton, &aimButton, &weaponButton, &healthButtonGO})
            SetShown(*w, false);
        // The fire button has just been hidden, so the weapon has to fire by itself.
        autoFire = true;
    } else {
        KontrolLoad();
    }
    // Copied only after both branches, since KontrolLoad sets autoFire from the saved option.
    PlayerWeapons::autoFire = autoFire;
    // UIRESET divides by this to fill the armor bar.
    maxArmor = SaveManager::GetInt(match::keys::kArmorValue, 150);
    StartRoutine(QuestUpdate());
    StartRoutine(UIRESET());
    StartRoutine(ActionUpdate());
    SettingLoad();
    StartRoutine(EnergyBarUpdate());
    SetShown(rankGO, false);
    StartRoutine(EkranKanEffectCheck());
    StartRoutine(HealthRegeneretion());
    StartRoutine(ArmorRegeneretion());
    CheckRentTutor();
    RoomName();

    // The local soldier's deaths and kills.
    SoldierNews::killCam.Subscribe(*this, [this](const KillCamInfo& cam) { ShowKillCam(cam); });
    SoldierNews::killRewarded.Subscribe(*this, [this](const KillReward& reward) { KillRewarded(reward); });

    // The rewarded videos of the match come back here.
    GameAds::targets.giveWeapon = [self = Ref<NGUI_Control>(this)] {
        if (self) self->GiveWeapon();
    };
    GameAds::targets.doubleOdulVer = [self = Ref<NGUI_Control>(this)] {
        if (self) self->DoubleOdulVer();
    };
    GameAds::targets.moneyBag = [self = Ref<NGUI_Control>(this)] {
        if (self) self->MoneyBagVideoIzlendi();
    };
    GameAds::targets.healthKit = [self = Ref<NGUI_Control>(this)] {
        if (self) self->HealthVideoIzlendi();
    };
}

void NGUI_Control::LoadProgressData() {
    const match::ProgressTable& progress = match::Progress();
    levelCurve = progress.curve;
    rankNames = progress.rankNames;
    // Cleared first so that a second call does not double the list. The names keep the table's
    // order because KillCam_Order uses a weapon's id as the index.
    gunNames.clear();
    for (const WeaponStats& w : Weapons().weapons) gunNames.push_back(w.name);
}

// Single-player levels have no opposing score, so the score and the scoreboard hide and the
// controls guide takes its single-player text. singleModeActive also switches off the Tab
// scoreboard and FollowStandIn.
void NGUI_Control::SetUpModes() {
    singleModeActive = SaveManager::GetInt(lobby::keys::kSingleMode, 0) == 1;
    SetShown(scoreGO, !singleModeActive);
    SetShown(PanelTDMscoreboard, !singleModeActive);
    if (SoundController::Static) SoundController::Static->BackgroundMusic_Singleplayer(false);
    SetText(controlsGuideLabel, singleModeActive ? CONTROLS_TEXT_SINGLE : CONTROLS_TEXT_FULL);
}

void NGUI_Control::OnDestroy() {
    GameAds::targets.giveWeapon = nullptr;
    GameAds::targets.doubleOdulVer = nullptr;
    GameAds::targets.moneyBag = nullptr;
    GameAds::targets.healthKit = nullptr;
    // A static value, which would otherwise carry automatic fire into whatever runs next.
    PlayerWeapons::autoFire = false;
    // Only a layout this HUD set itself is cleared; one laid out by the tutorial or a level is
    // left to them.
    if (standInSet_) StandIn::ClearLayout();
}

void NGUI_Control::FollowStandIn() {
    // The tutorial and the single-player levels lay out the stand-in themselves.
    if (singleModeActive) return;
    Ref<PlayerNetwork> soldier = Soldier();
    // Playing means that the controls show and a living soldier is there to receive them.
    bool playing = Shown(canvasObje) && soldier && !soldier->playerKilled;
    // Update calls this each frame, so the layout is touched only when the answer changes.
    if (playing == standInSet_) return;
    standInSet_ = playing;
    if (!playing) return StandIn::ClearLayout();
    StandIn::SetLayout(ControlsStandIn(canvasObje->gameObject()));
}

Routine NGUI_Control::ZamanKontrol() {
    while (true) {
        // In the last three seconds a pass waits 0.9 + 0.1 = 1 s, which gives one tick a second;
        // before that the clock is looked at ten times a second.
        if (rc && rc->currentRoundTime < 3) {
            if (SoundController::Static) SoundController::Static->PlayTime();
            co_await Seconds{0.9f};
        }
        co_await Seconds{0.1f};
    }
}

// Ten times a second the HUD is redrawn from the room controller's state, so a widget set
// elsewhere lasts only if the state read here agrees with it. canvasObje and killCamGO are both:
// handlers set them, and this loop decides the other panels from them.
Routine NGUI_Control::UIRESET() {
    while (true) {
        if (rc) {
            const std::string& mode = rc->currentGameMode;
            if (mode == "TDM") {
                int a = rc->teamAScore, b = rc->teamBScore;
                int kill = 0, death = 0, side = 0;
                // A ghost match takes its score from the spawner, counted as the player's kills
                // and deaths, and places it by side. Kills 7 and deaths 4 on side 0 give A = 7 and
                // B = 4; on another side, A = 4 and B = 7.
                if (ghostMode && rc->networkedSpawner && rc->networkedSpawner->GhostScore(kill, death, side)) {
                    a = side == 0 ? kill : death;
                    b = side == 0 ? death : kill;
                }
                SetText(scoreLabel_A, std::to_string(a));
                SetText(scoreLabel_B, std::to_string(b));
            }
            SetText(timeLabel, rc->roundTimeString);

            Ref<PlayerNetwork> soldier = rc->ourPlayer;
            // Empties the ammunition text and forgets the remembered counts, so the next weapon is
            // drawn even if its numbers match the last one's.
            auto clearAmmo = [this] {
                SetText(WeaponAndAmmoText, "");
                _lastHadWeapon = false;
                _lastAmmoClip = _lastAmmoReserve = -1;
            };
            // The vitals show only while there is a soldier to have them: not before the first
            // spawn, nor while the death view stands in for the controls.
            SetShown(playerHealthArmorGO, soldier && !soldier->playerKilled);
            if (!soldier || soldier->playerKilled) {
                if (hpSlider) hpSlider->value = 0;
                if (armorSlider) armorSlider->value = 0;
                SetText(hpText, "");
                SetText(armorText, "");
                // Clears once and then leaves the label alone, instead of setting an empty text on
                // every pass.
                if (_lastHadWeapon || (WeaponAndAmmoText && !WeaponAndAmmoText->text().empty())) clearAmmo();
            } else {
                // Only a living soldier during play marks the round as played; the result shown at
                // its end depends on this.
                if (rc->currentGameStatus == match::kPlaying) roundPlayed = true;
                SetText(hpText, std::to_string(rc->currentHP));
                SetText(armorText, std::to_string(rc->currentArmor));
                if (hpSlider) hpSlider->value = static_cast<float>(rc->currentHP) / match::kMaxHealth;
                // Armor fills its bar against the player's own capacity.
                if (armorSlider)
                    armorSlider->value =
                        static_cast<float>(rc->currentArmor) / static_cast<float>(std::max(1, maxArmor));
                Ref<FPSWeapon> weapon =
                    soldier->playerWeapons ? soldier->playerWeapons->currentSelectedWeapon : Ref<FPSWeapon>();
                if (weapon && weapon->wSettings) {
                    int clip = weapon->wSettings->bulletsPerClip, reserve = weapon->wSettings->reserveBullets;
                    // The text is rebuilt only when a count changes or a weapon has just appeared,
                    // not ten times a second.
                    if (!_lastHadWeapon || clip != _lastAmmoClip || reserve != _lastAmmoReserve) {
                        SetText(WeaponAndAmmoText, match::AmmoText(clip, reserve));
                        _lastAmmoClip = clip;
                        _lastAmmoReserve = reserve;
                        _lastHadWeapon = true;
                    }
                    // An empty clip asks for a reload the same way the Reload button does.
                    if (clip == 0) GameSettings::mobileReloading = true;
                    // With no reserve left a reload cannot help, so the next weapon is asked for,
                    // again on each pass while the selected one stays empty.
                    if (clip == 0 && reserve == 0) ++GameSettings::switchWeaponIndex;
                } else if (_lastHadWeapon) {
                    clearAmmo();
                }
            }
            // The controller's total is kept as a distance from cnst(), so the cash shown is
            // cnst() minus totalCash.
            SetText(cashText, fmt::format("{} $", GameSettings::cnst() - rc->totalCash));

            int status = rc->currentGameStatus;
            // Taking canvasObje down is what keeps PanelTDM up: the check further on hides the
            // panel whenever the controls show.
            auto endView = [this] {
                SetShown(canvasObje, false);
                SetShown(killCamGO, false);
                if (GameAds::Static) GameAds::Static->HideBanner();
                SetShown(PanelTDM, true);
            };
            if (mode == "TDM") {
                SetText(respawnTimeText_TDM_End, match::AutoNextText(static_cast<int>(rc->currentRoundTime)));
                if (status == match::kTeamAWon || status == match::kTeamBWon || status == match::kDrawOrEnd) {
                    SetShown(coinTotalGO, true);
                    endView();
                    // A round this client never played books nothing and shows no banner.
                    int state = match::VictoryStateOf(status, GameSettings::ourTeam, roundPlayed);
                    // A new result is taken only while sonucAnnouncerAktif is set; otherwise the
                    // banners keep showing the one stored before.
                    if (sonucAnnouncerAktif) victoryState = state;
                    SetShown(victoryGO, victoryState == match::kWon);
                    SetShown(defeatGO, victoryState == match::kLost);
                    SetShown(drawGO, victoryState == match::kDraw);
                    // This is reached on each pass while the round stands ended, not just once.
                    SonucAnnouncer();
                }
            } else if (mode == "FFA" && status == match::kDrawOrEnd) {
                SetShown(canvasObje, false);
                SetShown(scoreboardPanelFFA, true);
            }
            // Nobody joins a side of a round that has ended: the board stands as its result.
            SetShown(teamAButton, status == match::kPlaying);
            SetShown(teamBButton, status == match::kPlaying);
            if (mode == "TDM" || mode == "FFA") {
                // Outside play the end-of-round buttons replace the usual ones and the in-game
                // panel hides. Back in play the result banners of a TDM round are cleared too.
                if (status != match::kPlaying) {
                    SetShown(inGamePanel, false);
                    SetShown(butonlar, false);
                    SetShown(butonlarEnd, true);
                } else {
                    SetShown(butonlar, true);
                    SetShown(butonlarEnd, false);
                    if (mode == "TDM") {
                        SetShown(victoryGO, false);
                        SetShown(defeatGO, false);
                        SetShown(drawGO, false);
                    }
                }
            }
            // Controls and boards exclude each other, and the controls win. Code that opens a
            // board has to hide canvasObje first, or the board closes within a tenth of a second.
            if (Shown(canvasObje)) {
                rc->showScoreBoard = false;
                SetShown(scoreboardPanelFFA, false);
                SetShown(PanelTDM, false);
            } else {
                SetShown(coinTotalGO, true);
            }
            // The death view: the spawn buttons and their countdown while the soldier is down, with
            // neither crosshair nor ammunition.
            bool down = !soldier || soldier->playerKilled;
            // Every new life renews the primary's skills and the kits.
            if (!down && !aliveLastPass_) SkillUpdate();
            // Remembering the last pass makes SkillUpdate run once per life, on the step from down
            // to alive.
            aliveLastPass_ = !down;
            // The kill cam keeps the touch buttons down until the next spawn brings them back, even
            // when a screen opened over it closes again.
            if (down && KillCamUp()) SetShown(canvasObje, false);
            // The thumb buttons come with the soldier: none before the first spawn, none on the
            // death view beside its spawn button.
            SetShown(thumbButtons, !down);
            // The death view gives way to PanelTDM, so its spawn button does not lie over a
            // scoreboard or the settings.
            SetShown(deathView, down && !Shown(PanelTDM));
            // Looking down the sights, the weapon's own sight takes the crosshair's place.
            SetShown(crosshairGO, !down && GameSettings::currentFOV == GameSettings::defaultFOV);
            SetShown(ammoGO, !down);
        }
        // The kill cam's stage draws only while its card is up.
        if (killCamGuns) killCamGuns->SetVisible(Shown(killCamGO));
        // The wait stands outside the test for rc; inside it, a missing controller would leave the
        // loop spinning without ever giving up the frame.
        co_await Seconds{0.1f};
    }
}

Routine NGUI_Control::ActionUpdate() {
    while (true) {
        bool always = ghostMode;
        // The feed is redrawn only when updateActionReports says something changed, except in
        // ghost matches, which redraw on every pass.
        if (rc && (always || GameSettings::updateActionReports)) {
            const auto& reports = rc->actionReports;
            // Limited both by the row widgets that exist and by the number of reports the game
            // wants shown.
            int rows = std::min<int>(static_cast<int>(feed.size()), GameSettings::actionReportsLimit);
            for (int i = 0; i < rows; ++i) {
                FeedRow& row = feed[static_cast<size_t>(i)];
                // Rows beyond the reports are emptied, or lines that have dropped out of the feed
                // would stay on screen. The weapon id of -1 hides the icon.
                if (i >= static_cast<int>(reports.size())) {
                    SetShown(row.reportBG, false);
                    SetText(row.vuranNGUI, "");
                    SetText(row.vurulanNGUI, "");
                    FindUsedWeaponForReport(i, -1);
                    // Ghost matches do not touch the strike counters, here or in the filled rows
                    // below.
                    if (!always) StrikeForReport(i, 0);
                    continue;
                }
                const RoomController::ActionReport& r = reports[static_cast<size_t>(i)];
                composeText.clear();
                // Names are other players' text: they are drawn as they came (the row's labels are
                // literal), in the side's colour, which is the widget's and never a tag in the text.
                SetText(row.vuranNGUI, r.leftText);
                SetText(row.vurulanNGUI, r.rightText);
                if (row.vuranNGUI) row.vuranNGUI->caption.color = TagColor(r.leftTextColor);
                if (row.vurulanNGUI) row.vurulanNGUI->caption.color = TagColor(r.rightTextColor);
                FindUsedWeaponForReport(i, r.middleText);
                if (!always) StrikeForReport(i, r.strike);
                SetShown(row.reportBG, true);
            }
            // Lowered after the rows are drawn, so one change costs one redraw.
            GameSettings::updateActionReports = false;
        }
        co_await Seconds{0.1f};
    }
}

void NGUI_Control::FindUsedWeaponForReport(int reportID, int weaponID) {
    // Only the first three rows take an icon; later ones are ignored even if the feed has more.
    if (reportID < 0 || reportID >= static_cast<int>(feed.size()) || reportID > 2) return;
    const Ref<ui::Sprite>& icon = feed[static_cast<size_t>(reportID)].weaponIcon;
    if (!icon) return;
    // One icon widget per row stands for the row's icon set: the weapon's class, or the head-shot
    // mark; an unknown weapon shows none.
    const WeaponTable& table = Weapons();
    // Tested before the table range, so the head-shot mark is never looked up as a weapon.
    if (weaponID == match::kHeadShotIcon) {
        icon->SetIcon("gps_fixed");
        SetShown(icon, true);
    } else if (weaponID >= 0 && weaponID < static_cast<int>(table.weapons.size())) {
        static constexpr const char* kClassIcons[] = {"back_hand", "bolt", "my_location", "center_focus_strong",
                                                      "content_cut"};
        // The icons stand in the order of the weapon classes and the index is the class itself. A
        // sixth class needs an icon here, since nothing else bounds the index.
        icon->SetIcon(kClassIcons[static_cast<int>(table.weapons[static_cast<size_t>(weaponID)].weaponClass)]);
        SetShown(icon, true);
    } else {
        SetShown(icon, false);
    }
}

void NGUI_Control::StrikeForReport(int reportID, int strikeCount) {
    if (reportID < 0 || reportID >= static_cast<int>(feed.size()) || reportID > 2) return;
    FeedRow& row = feed[static_cast<size_t>(reportID)];
    // One kill is not a streak: 0 and 1 hide the counter, 2 shows "2".
    SetShown(row.strikeGO, strikeCount >= 2);
    if (strikeCount >= 2) SetText(row.strikeLabel, std::to_string(strikeCount));
}

Routine NGUI_Control::EnergyBarUpdate() {
    while (true) {
        // Counts down 0.1 per 0.1 s pass, so the 2 set by EnergyBarAc keeps the bar up for about
        // two seconds after the last hit.
        if (energyBarSayac > 0)
            energyBarSayac -= 0.1f;
        else
            SetShown(energyBarGo, false);
        co_await Seconds{0.1f};
    }
}

void NGUI_Control::EnergyBarAc() {
    SetShown(energyBarGo, true);
    // Set rather than added: repeated hits restart the two seconds and do not pile up.
    energyBarSayac = 2;
}

// With half a second's wait on either side, health is checked once a second. At 499 the blood
// effect starts and at 500 it ends.
Routine NGUI_Control::EkranKanEffectCheck() {
    while (true) {
        co_await Seconds{0.5f};
        const rooms::Player* me = rooms::Rooms::client().localPlayer();
        if (me) {
            auto hp = me->props.Get<int>(keys::kPlayerHP);
            // Without a local player or a health property, the last known value stands.
            if (hp) HP = hp.value;
        }
        // Below zero is "no soldier yet" (the value a match starts with), not a wound.
        if (HP >= 500 || HP < 0) {
            KanEffectKapat();
            kanEffectEkranAktif = false;
        } else if (!kanEffectEkranAktif) {
            // The mark keeps the pulse from being restarted on every check while health stays low.
            kanEffectEkranAktif = true;
            KanEffectGoster();
        }
        co_await Seconds{0.5f};
    }
}

void NGUI_Control::StartKanEfectCheck() {
    StartRoutine(EkranKanEffectCheck());
}

void NGUI_Control::KanEffectGoster() {
    SetShown(healthAlarm, true);
    SetShown(kanEffectEkranGo, true);
    if (kanEffectEkranGo) {
        // Killed first so that two endless pulses never run on one widget.
        ui::Tweens::Kill(*kanEffectEkranGo);
        kanEffectEkranGo->alpha = 0.3f;
        // Alpha swings from 0.3 to 0.1 and back in 1.6 s, and loops without end until
        // KanEffectKapat kills it.
        ui::Sequence()
            .Append(ui::Fade(kanEffectEkranGo, 0.1f, 0.8f))
            .Append(ui::Fade(kanEffectEkranGo, 0.3f, 0.8f))
            .SetLoops(-1)
            .Play();
    }
}

void NGUI_Control::KanEffectKapat() {
    // The pulse has no end of its own, so hiding the widget without this would leave it running.
    if (kanEffectEkranGo) ui::Tweens::Kill(*kanEffectEkranGo);
    SetShown(healthAlarm, false);
    SetShown(kanEffectEkranGo, false);
}

void NGUI_Control::Update() {
    PlaceCrosshair();
    FollowStandIn();
    const auto& keys = GameSettings::playerKeys;
    // The size is tested before the index, as the key list may be shorter than the health key's
    // place. A kit is used only if one is left and its button shows, so the key can do no more
    // than the button.
    if (keys.size() > static_cast<size_t>(GameSettings::kHealthKey) &&
        Input::GetKeyDown(keys[GameSettings::kHealthKey].key) && toplamCanKutusu > 0 && Shown(healthButtonGO))
        CanVer();
    // The same keys close the panel and open it, but opening needs the touch controls on screen,
    // so they do nothing on the death view or over the scoreboard.
    if (Input::GetKeyDown("p") || Input::GetKeyDown("escape")) {
        if (Shown(settingsEkrani))
            Setting_Close();
        else if (Shown(canvasObje))
            Setting_Open();
    }
    if (Input::GetKeyDown("tab") && !singleModeActive && rc) {
        // Closing goes by the controller's flag, which UIRESET drops whenever the controls show;
        // opening asks for the controls, as with the settings.
        if (rc->showScoreBoard)
            ScoreboardClose();
        else if (Shown(canvasObje))
            ScoreboardShow();
    }
    bool useKey = Input::GetKeyDown("f") || Input::GetKeyDown("1") || Input::GetKeyDown("keypad 1");
    // One press answers one offer: with both buttons up, the money bag comes first and the health
    // kit waits for the next press.
    if (useKey && Shown(moneyBagVideoButton))
        MoneyBagVideoIzle();
    else if (useKey && Shown(healthKitButton))
        HealthVideoIzle();
}

void NGUI_Control::ScoreboardShow() {
    Click();
    SetShown(inGamePanel, false);
    if (rc) {
        // The list is refreshed before the board opens.
        rc->RefreshPlayerList_AI();
        rc->ShowScoreboard();
    }
    // While canvasObje shows, UIRESET closes PanelTDM and clears showScoreBoard, so the board
    // cannot stay open beside the controls.
    SetShown(canvasObje, false);
    SetShown(PanelTDM, true);
    SetShown(PanelTDMscoreboard, true);
    SetShown(PanelTDMresualt, false);
    SetShown(settingsEkrani, false);
    SetShown(scoreboardBack_Ingame, true);
}

bool NGUI_Control::KillCamUp() const {
    // Reads the card's own active flag, and is false when there is no card. Closing the settings
    // or the scoreboard asks this before bringing the controls back.
    return killCamGO && killCamGO->gameObject().activeSelf();
}

void NGUI_Control::ScoreboardClose() {
    Click();
    SetShown(inGamePanel, true);
    if (rc) rc->showScoreBoard = false;
    SetShown(PanelTDM, false);
    SetShown(scoreboardPanelFFA, false);
    // Closed over a kill cam, the board returns to the death view and not to the touch controls.
    SetShown(canvasObje, !KillCamUp());
    SetShown(scoreboardBack_Ingame, false);
}

void NGUI_Control::RoomName() {
    privateRoom = SaveManager::GetInt(lobby::keys::kPrivateRoom, 0) != 0;
    SetShown(roomNameGO, privateRoom);
    if (!privateRoom) return;
    const rooms::RoomState* room = rooms::Rooms::client().room();
    // The client may hold no room state, and then the label is left blank.
    SetText(roomNameLabel, room ? match::PrivateRoomTitle(room->name) : std::string());
}

bool NGUI_Control::ShowLostConnection() {
    // False tells the caller that this HUD has no such panel and nothing was shown.
    if (!lostConnectionGO) return false;
    SetShown(lostConnectionGO, true);
    return true;
}

bool NGUI_Control::MenuScreenShown() const {
    // Only the settings, the results and nativeEkrani count; the scoreboard and the death view do
    // not.
    return Shown(settingsEkrani) || Shown(PanelTDMresualt) || Shown(nativeEkrani);
}

}  // namespace fv
