// The menu's other panels and the player's name.
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "game/core/profanity_filter.h"
#include "game/core/profile.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/player_name.h"
#include "game/lobby/save_keys.h"

namespace fv {

namespace {

// Opens and closes the settings and name panels, and takes in the player's new name. Each panel
// shares the backdrop hangarPerde with the others and trades places with the entry panel.
// EnterName leaves its panel first and judges the name afterwards, so a refused name does not hold
// the player there.
void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

}  // namespace

bool ConnectMenu::IsMobileDevice() {
    return Input::touchDevice();
}

void ConnectMenu::HideControlsButtonOnDesktop() {
    // The settings panel is searched first, and the lookup by name across the scene is the
    // fallback. A button that is already set skips both.
    if (!controlButton && anaSettingEkrani)
        if (Ref<Transform> found = anaSettingEkrani->transform().Find("Control_Button"))
            controlButton = Ref<Object>(&found->gameObject());
    if (!controlButton) controlButton = Object::Find("Control_Button");
    if (controlButton && !IsMobileDevice()) controlButton->SetActive(false);
}

void ConnectMenu::AnaSettingAc() {
    Click();
    Show({anaSettingEkrani, hangarPerde});
    Hide({girisEkrani});
}

void ConnectMenu::AnaSettingsKapa() {
    Click();
    Hide({anaSettingEkrani, hangarPerde});
    Show({girisEkrani});
}

void ConnectMenu::IsilGirEkraniAc() {
    Click();
    Show({profileIsimGirGo, hangarPerde});
    Hide({girisEkrani});
    // Without an active profile the field keeps its text.
    if (inputLabel && SM::activeProfile()) inputLabel->SetText(SM::profileName());
}

void ConnectMenu::IsimGirKapa() {
    Click();
    Hide({profileIsimGirGo, hangarPerde});
    Show({girisEkrani});
}

void ConnectMenu::EnterName() {
    Click();
    Hide({profileIsimGirGo});
    // A first run on a phone goes on to set up the touch controls, whatever the name.
    if (kontrolSettingEkrani && SaveManager::GetInt(lobby::keys::kKayitli, 0) == 0 && Input::touchDevice()) {
        // The backdrop stays up here, because the controls panel takes the name panel's place.
        Show({kontrolSettingEkrani});
    } else {
        Hide({hangarPerde});
        Show({girisEkrani});
    }
    if (!inputLabel) return;
    std::optional<std::string> name = lobby::AcceptedName(inputLabel->text(), kNameLimit);
    if (!name) return;  // blank: the name stays
    // A refused name puts the current one back in the field and returns before anything is saved.
    if (GameProfanityFilter::ContainsProfanity(*name)) {
        if (SoundController::Static) SoundController::Static->PlayNegative();
        inputLabel->SetText(playerName);
        return;
    }
    // Without a profile the name is not saved, but it still reaches playerName, from which the
    // room code makes the nickname.
    if (Profile* active = SM::activeProfile()) {
        active->SetUsername(*name);
        SM::sm()->SaveLocal(true);
    }
    playerName = *name;
}

}  // namespace fv
