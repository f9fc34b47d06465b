#pragma once
// The map scenes: one per arena in data/maps, named after the arena (the room's "MapName").
// Each holds the arena, its spawn manager, the spectator camera at its welcome camera, the touch
// layer and its ammo spots; the menu controller then makes the match controller in it.
namespace fv {

/// Registers every arena's scene and the match controller's template; later calls do nothing.
void RegisterMapScenes();

}  // namespace fv
