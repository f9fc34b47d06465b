#pragma once
// One row of the custom-room list: name, mode, players, map and ping; tapping it selects the room.
#include "engine/scene/object.h"
#include "net/messages.h"

#include <functional>

namespace fv::lobby {

/// The selected row is drawn in the accent colour.
Ref<Object> BuildRoomRow(Transform& parent, const net::RoomInfo& room, int ping, bool selected,
                         std::function<void()> select);

}  // namespace fv::lobby
