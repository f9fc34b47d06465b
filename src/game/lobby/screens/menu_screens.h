#pragma once
// The menu scene's screens and its controller. The screens hand their widgets to ConnectMenu,
// which switches them; every screen has a way back and one amber main action.
#include "engine/scene/object.h"

namespace fv {

class ConnectMenu;

namespace lobby {

/// Builds the controller (on its own object, "ConnectMenu") and every screen of the menu.
ConnectMenu& BuildMenuScreens();

}  // namespace lobby
}  // namespace fv
