#pragma once
// A map scene for the maps of data/maps while this build has no match to play on them: the
// players who joined the room see the map and each other's names, and can leave for the menu.
#include <string>

namespace fv::lobby {

/// Registers a scene for every map file in `<data>/maps` that no other part of the game has
/// registered, at the build indices after the last one in use.
void RegisterWaitingRooms();

}  // namespace fv::lobby
