#pragma once
// The menu's offers on screen: their buttons on the entry panel, the free-upgrade popup and its
// done view, the rate prompt, the rating and thank-you panels, the exchange, the free-cash and
// free-gold panels with their video buttons, the not-enough-gold panel, the credits and the videos;
// the leaderboard; the weapon screen's shortages' way on; and the native card of the entry panel.
#include "engine/scene/object.h"

#include <memory>

namespace fv {

class ConnectMenu;

namespace armory {
struct WeaponScreen;
}

namespace lobby {

/// Builds them under the menu's screen and entry panel, and hands their objects to the menu.
void BuildOfferScreens(ConnectMenu& menu, Transform& screen, Transform& entry);
/// The weapon screen's not-enough-cash and not-enough-gold popups become the menu's: beside their
/// close button, one goes on to the free-cash or free-gold videos, leaving the weapon screen.
void LinkWeaponShortages(ConnectMenu& menu, const std::shared_ptr<armory::WeaponScreen>& armory);
/// The native card at the top of the entry panel, filled by the house with the game's own features;
/// the card is its call to action and presses the feature's own button.
void BuildNativeCard(Transform& entry);

}  // namespace lobby
}  // namespace fv
