// Between rounds: the list of owned and rented primaries to carry into the next round, and one
// random primary offered for rent against a rewarded video. During play: the pick-up button of a
// weapon lying on the floor.
#include "engine/base/random.h"
#include "game/core/save_manager.h"
#include "game/economy/ads/game_ads.h"
#include "game/lobby/save_keys.h"
#include "game/match/buy/buy_menu.h"
#include "game/match/hud/hud_widgets.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/hud/weapon_holdings.h"
#include "game/match/room/room_controller.h"
#include "game/match/rules/rental_offers.h"
#include "game/match/rules/save_keys.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_table.h"

#include <string>

namespace fv {

using hud::SetShown;
using hud::SetText;

using match::PrimaryOwned;
using match::PrimaryRented;

// Reloads the tutorial flag and recounts finished games from the saved wins, losses and draws, so
// both fields follow the save and not earlier calls. The marker shows only while the flag is unset
// and at least one game is counted: 2 wins, 1 loss and 0 draws give 3 and show it, while a new
// player with 0 doesn't see it.
void NGUI_Control::CheckRentTutor() {
    rentTutor = SaveManager::GetInt(match::keys::kRentTutor, 0) == 1;
    playedGameCount = SaveManager::GetInt(match::keys::kWinStat, 0) + SaveManager::GetInt(match::keys::kLoseStat, 0) +
                      SaveManager::GetInt(match::keys::kDrawStat, 0);
    SetShown(rentIdentificator, !rentTutor && playedGameCount > 0);
}

// The flag is saved first because CheckRentTutor reads it back from the save; in the other order
// the marker would stay up.
void NGUI_Control::RentTutorCompleted() {
    SaveManager::SetInt(match::keys::kRentTutor, 1);
    CheckRentTutor();
}

void NGUI_Control::ListWeapons() {
    gelenSilah = match::ListHeldPrimaries(gunsInventory, gunsToggles);
}

// Equips what the toggles select, so ListWeapons must have filled them for the current holdings.
void NGUI_Control::SelectWeaponOnInventory() {
    match::EquipToggledPrimary(gunsInventory, gunsToggles);
    if (rc && rc->bm) rc->bm->ResetWeapons();  // the buy menu sells for the weapon now carried
}

void NGUI_Control::ChooseWeaponToRent() {
    auto draw = [](int n) { return Random::Range(0, n); };
    auto taken = [](int p) { return PrimaryOwned(p) || PrimaryRented(p); };
    // Owned and already rented primaries count as taken. The icon count is the bound passed in, so
    // the icons need to stand in the order of the offer indices.
    std::optional<int> offer = match::ChooseRentalOffer(static_cast<int>(weaponIconsForRent.size()), draw, taken);
    if (!offer) {
        SetShown(rentOfferGo, false);
        return;
    }
    // Kept for GiveWeapon, which takes the offer at this same index later.
    rentWeaponRandom = *offer;
    for (size_t i = 0; i < weaponIconsForRent.size(); ++i)
        SetShown(weaponIconsForRent[i], static_cast<int>(i) == rentWeaponRandom);
    // Without the ads object, with its flag unset or in single mode, the panel stays hidden even
    // though a weapon was drawn.
    bool ready = GameAds::Static && GameAds::Static->gostermeyeHazir && !singleModeActive;
    SetShown(rentOfferGo, ready);
    if (const match::RentalOffer* o = match::RentalOfferAt(rentWeaponRandom)) SetText(weaponNameToRent, o->label);
}

// Grants nothing itself: it ends the tutorial hint, clears the banner and the offer, then starts
// the video. GiveWeapon hands over the weapon.
void NGUI_Control::RentWeapon() {
    RentTutorCompleted();
    if (GameAds::Static) GameAds::Static->HideBanner();
    SetShown(rentOfferGo, false);
    if (GameAds::Static) GameAds::Static->VideoReklami_RentInGame();
    Click();
}

// Relists afterwards so that the rented primary can appear among the toggles.
void NGUI_Control::GiveWeapon() {
    if (const match::RentalOffer* o = match::TakeRentalOffer(rentWeaponRandom)) SetText(weaponNameToRent, o->label);
    ListWeapons();
}

void NGUI_Control::GetWeaponButton(bool show, int ID) {
    SetShown(getWeaponButton, show);
    // Hiding the button keeps the last ID; GetWeapon passes on whatever was stored by the latest
    // show.
    if (show) getWeaponID = ID;
}

void NGUI_Control::GetWeapon() {
    Click();
    Ref<PlayerNetwork> soldier = Soldier();
    if (soldier && soldier->playerWeapons) soldier->playerWeapons->GetWeaponOnTheFloor(getWeaponID);
}

}  // namespace fv
