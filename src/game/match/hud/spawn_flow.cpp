// Team join, the spawn buttons, the forced spawn after a death, the spawn itself and leaving.
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "game/core/save_manager.h"
#include "game/core/screens/screen_fader.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/lobby/save_keys.h"
#include "game/match/hud/hud_widgets.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/rules/hud_rules.h"
#include "game/player/network/soldier_rules.h"
#include "services/rooms/rooms.h"

namespace fv {

using hud::SetInteractable;
using hud::SetShown;
using hud::SetText;

// The panels change even when there is no room controller; only the respawn preparation is skipped
// then.
void NGUI_Control::JoinTeam(int team) {
    Click();
    if (rc) rc->PrepareRespawn(team, true);
    SetShown(PanelTDM, false);
    SetShown(scoreboardPanelFFA, false);
    SetShown(canvasObje, true);
    SetShown(inGamePanel, true);
}

void NGUI_Control::TeamA() {
    if (auto room = Object::Find("_RoomController(Clone)")) rc = room->Get<RoomController>();
    JoinTeam(1);
    // SpawnOwnSide spawns from this number in ghost mode, where the team is not read from the
    // player's own properties.
    ghostPlayerTeamInt = 1;
}

void NGUI_Control::TeamB() {
    JoinTeam(2);
    ghostPlayerTeamInt = 2;
}

void NGUI_Control::FFF_Join() {
    JoinTeam(1);  // a free-for-all puts everyone who joins by its button on team 1
}

// The last step of both spawn paths. Outside ghost mode it needs the player's own team property,
// and without one no spawn is requested.
void NGUI_Control::SpawnOwnSide() {
    if (!rc) return;
    rc->waitBeforeRespawn = 2;
    if (ghostMode)
        rc->SpawnPlayer(ghostPlayerTeamInt);
    else if (HasOwn(keys::kTeam))
        rc->SpawnPlayer(ReadOwn(keys::kTeam));
}

// The next button is only made unresponsive here, while the three spawn buttons are also hidden.
void NGUI_Control::SpawnButtonlariniKapat() {
    SetInteractable(spawnButtonInGame, false);
    SetInteractable(spawnButtonDM, false);
    SetInteractable(nextToNativeButton, false);
    SetShown(spawnButtonTDMscoreboard, false);
    SetShown(spawnButtonInGame, false);
    SetShown(spawnButtonDM, false);
}

// Opens the two ordinary buttons without a countdown, so the player may wait as long as they like.
// The scoreboard's spawn button and the next button stay as they were.
void NGUI_Control::SpawnButtonlariniAc() {
    SetInteractable(spawnButtonInGame, true);
    SetInteractable(spawnButtonDM, true);
    SetShown(spawnButtonInGame, true);
    SetShown(spawnButtonDM, true);
}

// Opens every button that SpawnButtonlariniKapat closes and starts a five second countdown. If the
// player presses nothing, the countdown spawns them.
void NGUI_Control::SpawnButtonlariniAcZorunlu() {
    SetInteractable(nextToNativeButton, true);
    SetInteractable(spawnButtonInGame, true);
    SetInteractable(spawnButtonDM, true);
    SetShown(spawnButtonTDMscoreboard, true);
    SetShown(spawnButtonInGame, true);
    SetShown(spawnButtonDM, true);
    // Only one countdown runs: a second opening restarts it rather than leaving the first to spawn
    // a player who is already alive.
    if (zorunluSpawnAktif) StopRoutine(_zorunluSpawn);
    _zorunluSpawn = StartRoutine(ZorunluSpawn(5));
}

// With a time of 5 the labels count 5, 4, 3, 2, 1, and after the fifth wait spawnTime is 0 and the
// spawn follows. A time of 0 skips the loop and spawns at once.
Routine NGUI_Control::ZorunluSpawn(int time) {
    zorunluSpawnAktif = true;
    spawnTime = time;
    for (int i = 0; i < time; ++i) {
        SetText(respawnTimeText_first, match::AutoNextText(spawnTime));
        SetText(respawnTimeTextDeathInGame, match::AutoNextText(spawnTime));
        SetText(respawnTimeText, "");
        co_await Seconds{1};
        --spawnTime;
    }
    zorunluSpawnAktif = false;
    if (spawnTime <= 0) {
        SetText(respawnTimeText_first, "");
        SetText(respawnTimeTextDeathInGame, "");
        _zorunluSpawn = {};  // the spawn below must not stop this routine under itself
        SpawnPlayerNGUI();
    }
}

// Each flag tells whether its countdown is running, so calling this with none running does
// nothing.
void NGUI_Control::ZorunluSpawnlariKapat() {
    if (zorunluSpawnAktif) {
        StopRoutine(_zorunluSpawn);
        zorunluSpawnAktif = false;
    }
    if (skip) {
        StopRoutine(_zorunluSpawnSkip);
        skip = false;
    }
}

// The countdown ends here as well. Both countdowns are stopped before the spawn is requested,
// because one left running would later spawn a player who is already alive.
void NGUI_Control::SpawnPlayerNGUI() {
    Guard("NGUI_Control.SpawnPlayerNGUI", [&] {
        SetShown(canvasObje, true);
        SetShown(killCamGO, false);
        if (GameAds::Static) GameAds::Static->HideBanner();
        SetShown(playerHealthArmorGO, true);
        SetShown(inGamePanel, true);
        MVP(0);
        if (rc) rc->resetledi = false;
        SetShown(PanelTDMscoreboard, true);
        Pop(PanelTDMscoreboard);
        SetShown(PanelTDMresualt, false);
        Click();
        if (_zorunluSpawn) StopRoutine(_zorunluSpawn);
        zorunluSpawnAktif = false;
        if (skip) {
            StopRoutine(_zorunluSpawnSkip);
            skip = false;
        }
        // The buttons close before the spawn request, so a second press cannot ask for another.
        SpawnButtonlariniKapat();
        SpawnOwnSide();
    });
}

// Follows the same course as SpawnPlayerNGUI, but first turns off the single-player music, applies
// the weapon selection and stops the native screen's slider routine. The selection has to come
// before the spawn at the end.
void NGUI_Control::SpawnPlayerNGUI_REPLAY() {
    if (SoundController::Static) SoundController::Static->BackgroundMusic_Singleplayer(false);
    SelectWeaponOnInventory();
    if (nativeCoroutineActive) {
        StopRoutine(nativeSliderRoutine_);
        nativeCoroutineActive = false;
    }
    if (rc) rc->resetledi = false;
    SetShown(scoreboardPanelFFA, false);
    SetShown(inGamePanel, true);
    SetShown(canvasObje, true);
    SetShown(PanelTDM, false);
    SetShown(killCamGO, false);
    if (GameAds::Static) GameAds::Static->HideBanner();
    SetShown(PanelTDMscoreboard, true);
    Pop(PanelTDMscoreboard);
    SetShown(nativeEkrani, false);
    SetShown(PanelTDMresualt, false);
    Click();
    ZorunluSpawnlariKapat();
    SpawnButtonlariniKapat();
    SpawnOwnSide();
}

// There are two ways out. Single mode loads the menu scene directly and returns before the room
// client is touched; otherwise the client is asked to leave and its callback does the rest.
// leavingRoom is set before either begins.
void NGUI_Control::LeaveRoom() {
    Click();
    if (rc) rc->leavingRoom = true;
    if (SaveManager::GetInt(lobby::keys::kSingleMode, 0) == 1) {
        SaveManager::SetInt(lobby::keys::kFromSingle, 1);
        StartRoutine(LoadMainSceneDirect());
        return;
    }
    // The controller's left-room callback takes the player back to the menu.
    if (rooms::Rooms::client().InRoom()) rooms::Rooms::client().LeaveRoom();
}

Routine NGUI_Control::LoadMainSceneDirect() {
    // A slowed or paused game goes back to normal speed before the menu loads.
    Time::SetTimeScale(1);
    co_await RealSeconds{0.2f};
    // Writes out the single-mode mark that LeaveRoom has just set, before the scene is replaced.
    SaveManager::Save();
    if (SingletonComponent<ScreenFader>::Exists())
        ScreenFader::LoadSceneWithFade(1, 0.35f, 0.35f);
    else
        Scenes::Load(1);
}

// Stopping the old tween keeps two of them from pulling at the same scale. The widget starts at
// 0.85, overshoots slightly and settles at 1, and repeated calls start over instead of adding up.
void NGUI_Control::Pop(const Ref<ui::Widget>& w) {
    if (!w) return;
    ui::Tweens::Kill(*w);
    w->transform().SetLocalScale(Vec3(0.85f, 0.85f, 1));
    ui::Play(ui::ScaleTo(w, 1.0f, 0.25f, ui::Ease::OutBack));
}

}  // namespace fv
