#pragma once
// How a room client opens its link: ENet to a server named "HOST:PORT", or memory to a room server
// that a transport of its own keeps alive. Used by the client alone; the game goes through RoomClient.
#include "services/rooms/room_client.h"

#include <functional>
#include <string>

namespace fv::rooms {

/// A server elsewhere, over ENet; the link is serviced from another thread while in the background.
Transport EnetTransport(const std::string& server);
/// A fresh room server in memory for one client alone (offline mode); it ends with the last copy.
Transport OfflineTransport(const std::function<double()>& now);

}  // namespace fv::rooms
