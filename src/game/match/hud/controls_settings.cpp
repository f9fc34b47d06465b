// The touch buttons, their saved layout, the in-match settings panel (which pauses the game when
// it is not played online) and the crosshair's colour.
#include "engine/audio/source.h"
#include "engine/scene/engine.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/settings.h"
#include "game/match/hud/hud_widgets.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/rules/hud_rules.h"
#include "game/match/rules/save_keys.h"
#include "services/rooms/rooms.h"

#include <string>

namespace fv {

using hud::SetShown;
using hud::Shown;

// Touch handlers do not act on the weapon: they raise flags or step a counter in GameSettings, and
// tick off the tutorial's matching step on the way. Settings travel from the save through members
// into the sliders and the live sound, sensitivity and crosshair, and SettingSave takes them back
// the other way. Setting_Open and Setting_Close work as a pair, sharing the time scale kept before
// the pause and the flag that says a pause was made. Both swap whole panels, with canvasObje
// deciding whether the touch controls show.
void NGUI_Control::AteseBasla() {
    GameSettings::mobileFiring = true;
    if (tutorActive && !fireTutorEnded) fireTutorEnded = true;
}

void NGUI_Control::AtesiDurdur() {
    GameSettings::mobileFiring = false;
}

void NGUI_Control::Jump() {
    GameSettings::mobileJumping = true;
}

void NGUI_Control::Aim() {
    GameSettings::mobileAiming = true;
    if (tutorActive && !aimTutorEnded) aimTutorEnded = true;
}

// Aim() only raises a request, so it is sent only while the sniper scope is up; sent with no scope
// showing, it would ask for aiming instead of ending it.
void NGUI_Control::AimKapat() {
    if (Shown(sniperScope)) Aim();
}

// A counter rather than a flag, so two quick presses count as two steps.
void NGUI_Control::ChangeWeapon() {
    ++GameSettings::switchWeaponIndex;
    if (tutorActive && !changeTutorEnded) changeTutorEnded = true;
}

void NGUI_Control::Reload() {
    GameSettings::mobileReloading = true;
    if (tutorActive && !reloadTutorEnded) reloadTutorEnded = true;
}

void NGUI_Control::KontrolLoad() {
    // Option 0, also the value when nothing was saved, means automatic fire, which needs no fire
    // button.
    int fireOption = SaveManager::GetInt(match::keys::kFireOption, 0);
    autoFire = fireOption == 0;
    SetShown(fireButtonGO, fireOption != 0);
    // The layout editor stores each button's pivot in UI world space; a layout never saved leaves
    // the buttons where the screen placed them.
    struct Place {
        // The save keys are the prefix plus X or Y, such as "FireX" and "FireY". The lower-case
        // "jump" is part of the stored key, so changing its case would lose saved layouts.
        const char* prefix;
        Ref<ui::Widget> button;
    };
    for (const Place& p : {Place{"Fire", fireButtonGO}, Place{"Aim", aimButton}, Place{"Reload", reloadButton},
                           Place{"Weapon", weaponButton}, Place{"jump", jumpButton}, Place{"Health", healthButtonGO}}) {
        std::string x = std::string(p.prefix) + "X", y = std::string(p.prefix) + "Y";
        // Both coordinates must have been saved. Half a pair would otherwise send the button to 0
        // on the other axis.
        if (!p.button || !SaveManager::HasKey(x) || !SaveManager::HasKey(y)) continue;
        p.button->SetWorldPosition({SaveManager::GetFloat(x, 0), SaveManager::GetFloat(y, 0)});
    }
}

// Runs at the match's start and on each opening of the panel, so slider moves that were never
// saved are dropped. Each slider and receiver is optional.
void NGUI_Control::SettingLoad() {
    music_value = SaveManager::GetFloat(match::keys::kMusicValue, 0.15f);
    if (SoundController::Static && SoundController::Static->backgroundGameEnd)
        SoundController::Static->backgroundGameEnd->volume = music_value;
    if (musicSlader) musicSlader->SetValue(music_value, false);
    sensitivity_value = SaveManager::GetFloat(match::keys::kSensitivityValue, 1.5f);
    GameSettings::mouseSensitivity = sensitivity_value;
    // The slider holds a third of the sensitivity: the default of 1.5 puts it at 0.5.
    if (sensitivitySlader) sensitivitySlader->SetValue(sensitivity_value / 3, false);
    CrossColodLoad();
    sound_value = SaveManager::GetFloat(match::keys::kSes, 1);
    if (SoundController::Static) SoundController::Static->SesAyarlari(sound_value);
    if (soundSlader) soundSlader->SetValue(sound_value, false);
}

// A missing music or sensitivity slider keeps the value already in its member, so SettingLoad must
// have run first. A missing sound slider counts as full volume.
void NGUI_Control::SettingSave() {
    Click();
    if (musicSlader) music_value = musicSlader->value();
    if (sensitivitySlader) sensitivity_value = match::SensitivityFromSlider(sensitivitySlader->value());
    sound_value = soundSlader ? soundSlader->value() : 1;
    SaveManager::SetFloat(match::keys::kMusicValue, music_value);
    SaveManager::SetFloat(match::keys::kSensitivityValue, sensitivity_value);
    SaveManager::SetFloat(match::keys::kSes, sound_value);
    if (SoundController::Static && SoundController::Static->backgroundGameEnd)
        SoundController::Static->backgroundGameEnd->volume = music_value;
    GameSettings::mouseSensitivity = sensitivity_value;
    if (SoundController::Static) SoundController::Static->SesAyarlari(sound_value);
    CrossColorSave();
    // Comes last so that the crosshair colour, set just above, goes out in the same save.
    SaveManager::Save();
}

void NGUI_Control::Setting_Open() {
    SettingLoad();
    auto& client = rooms::Rooms::client();
    // Time stops only outside a room or in offline mode. In an online room the match goes on
    // behind the panel.
    if (!client.InRoom() || client.offlineMode()) {
        float scale = Time::timeScale();
        // A scale of 0 is remembered as 1, or closing the panel would leave the game frozen; 0.5
        // is remembered and restored as 0.5.
        _timeScaleBeforePause = scale == 0 ? 1 : scale;
        Time::SetTimeScale(0);
        _didPauseTimeScale = true;
    } else {
        _didPauseTimeScale = false;
    }
    SetShown(PanelTDM, true);
    SetShown(PanelTDMresualt, false);
    SetShown(PanelTDMscoreboard, false);
    SetShown(settingsEkrani, true);
    SetShown(inGamePanel, false);
    Click();
    // UIRESET hides PanelTDM on its next pass while canvasObje shows, so the controls must go down
    // for the panel to stay up.
    SetShown(canvasObje, false);
    if (GraphicManager::Instance) GraphicManager::Instance->ToogleUpdate();
}

void NGUI_Control::Setting_Close() {
    // Only a pause made by Setting_Open is undone; a time scale set elsewhere is left alone.
    if (_didPauseTimeScale) {
        Time::SetTimeScale(_timeScaleBeforePause > 0 ? _timeScaleBeforePause : 1);
        _didPauseTimeScale = false;
    }
    SetShown(PanelTDMscoreboard, true);
    SetShown(PanelTDM, false);
    // The touch controls come back only if no kill cam is waiting underneath.
    SetShown(canvasObje, !KillCamUp());
    SetShown(inGamePanel, true);
    SetShown(settingsEkrani, false);
    Click();
}

void NGUI_Control::SetCrosshair(int index) {
    Click();
    crossColor = index;
    Color c;
    // A number with no colour leaves the crosshair pieces as they were.
    if (!match::CrosshairColor(index, c)) return;
    for (auto& piece : crosshairs)
        if (piece) piece->color = c;
}

void NGUI_Control::CrossColodLoad() {
    crossColor = SaveManager::GetInt(match::keys::kCrossColor, 0);
    Color c;
    // Applied through SetCrosshair, so loading a known colour also plays the click.
    if (match::CrosshairColor(crossColor, c)) SetCrosshair(crossColor);
}

void NGUI_Control::CrossColorSave() {
    // This only sets the value; SettingSave makes the Save call after it.
    SaveManager::SetInt(match::keys::kCrossColor, crossColor);
}

void NGUI_Control::Options() {
    Click();
    if (rc) {
        rc->showScoreBoard = false;
        rc->showBuyMenu = false;
        rc->showOptions = true;
    }
    SetShown(inGamePanel, true);
}

}  // namespace fv
