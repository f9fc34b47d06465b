#pragma once
// The five regions of the room service, in the order of their buttons. A region's own address
// from the settings wins, else the server named at launch, else the server inside the game.
#include "services/rooms/room_client.h"

#include <string>

namespace fv::lobby {

inline constexpr int kRegionCount = 5;
/// The fixed region names of the buttons, whatever the settings call them.
inline constexpr const char* kRegionNames[kRegionCount] = {"eu", "us", "asia", "au", "jp"};

/// The address a connect to `region` goes to; empty: the server inside the game.
std::string RegionAddress(const std::string& region);
/// Points the client at `region` for its next connect; a connection already open is kept.
void UseRegion(rooms::RoomClient& client, const std::string& region);

}  // namespace fv::lobby
