/*
 * Lets the player pick a country and puts its flag on the menu. UlkeSecimAc swaps the entry panel
 * for the picker, BayrakSec stores the pick and swaps back, and RefreshFlag then paints the flags
 * from the save store, as Start also does. The country table must have been read by then, or picks
 * are dropped and the menu's sprites keep the flags they had.
 */
#include "game/lobby/country_choice.h"

#include "engine/base/log.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/countries.h"
#include "game/lobby/save_keys.h"
#include "game/match/dressing/scene_dressing.h"

namespace fv {

void UlkeSecim::Awake() {
    Static = Ref<UlkeSecim>(this);
}

void UlkeSecim::OnDestroy() {
    // Cleared just for the current holder, so a late destroy of an old picker leaves its successor
    // in place.
    if (Static.Get() == this) Static = {};
}

void UlkeSecim::Start() {
    RefreshFlag();
}

void UlkeSecim::UlkeSecimAc() {
    Hide({girisPanelGO});
    Show({ulkeSecPanel, perde});
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

void UlkeSecim::BayrakSec(int country) {
    if (country < 0 || country >= int(lobby::Countries::All().size())) return;
    Show({maskot});
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    log::Info("[Menu] country {} chosen", country);
    SaveManager::SetInt(lobby::keys::kUlkeInt, country);
    SaveManager::Save();
    Hide({ulkeSecPanel, perde});
    Show({girisPanelGO});
    // Reads the number back from the store, so it has to follow SetInt.
    RefreshFlag();
}

void UlkeSecim::RefreshFlag() {
    ulkeInt = SaveManager::GetInt(lobby::keys::kUlkeInt, 0);
    const auto& countries = lobby::Countries::All();
    if (bayrakSprite && ulkeInt >= 0 && ulkeInt < int(countries.size())) bayrakSprite->SetFlag(countries[ulkeInt].flag);
    OyuncuNationYerlestir(ulkeInt);
    if (FlagSystem::Static) FlagSystem::Static->FlagYerlestir();
}

void UlkeSecim::OyuncuNationYerlestir(int bayrakInt) {
    const auto& countries = lobby::Countries::All();
    if (bayrakInt < 0 || bayrakInt >= int(countries.size())) return;
    for (const auto& flag : nationOyuncuBayraklari)
        if (flag) flag->SetFlag(countries[bayrakInt].flag);
}

}  // namespace fv
