#pragma once
// The "VS" start's search: the player's flag and name against the league opponent, first searched
// for, then found, over a curtain, with the elapsed time and a cancel.
#include "engine/scene/object.h"

namespace fv {

class ConnectMenu;

namespace lobby {

/// Builds the panel under `screen`, with its LigSistemi, and hands it to the menu as `vsPaneli`.
void BuildVsPanel(ConnectMenu& menu, Transform& screen);

}  // namespace lobby
}  // namespace fv
