#pragma once
// The map scenes: one per arena in data/maps, named after the arena (the room's "MapName").
// Each holds the arena, its spawn manager, the spectator camera at its welcome camera, the touch
// layer and its ammo spots; the menu controller then makes the match controller in it.
#include <string>

namespace fv {

/// Registers every arena's scene and the match controller's template; later calls do nothing.
void RegisterMapScenes();

/// The menu's picture of the arena named `name` (a room's "MapName"): the build draws each arena
/// from its "Preview" camera into data/maps/previews. Empty when the arena or its picture is missing.
std::string MapPreviewPicture(const std::string& name);

}  // namespace fv
