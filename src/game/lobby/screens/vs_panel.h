#pragma once
// The "VS" start's search: the player's flag and name against the league opponent, first searched
// for, then found, over a curtain, with the elapsed time and a cancel.
#include "engine/scene/object.h"

namespace fv {

class ConnectMenu;
class UlkeSecim;

namespace lobby {

/// Builds the panel under `screen`, with its LigSistemi, and hands it to the menu as `vsPaneli`; the
/// picker keeps its flag of the player up to date.
void BuildVsPanel(ConnectMenu& menu, UlkeSecim& picker, Transform& screen);

}  // namespace lobby
}  // namespace fv
