#pragma once
// The menu's offers on screen: their buttons on the entry panel, the free-upgrade popup and its
// done view, the rate prompt, the rating and thank-you panels, the exchange, the free-cash and
// free-gold panels with their video buttons, the not-enough-gold panel, the credits and the videos.
#include "engine/scene/object.h"

namespace fv {

class ConnectMenu;

namespace lobby {

/// Builds them under the menu's screen and entry panel, and hands their objects to the menu.
void BuildOfferScreens(ConnectMenu& menu, Transform& screen, Transform& entry);

}  // namespace lobby
}  // namespace fv
