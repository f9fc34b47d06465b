#pragma once
// The base of a component that hears the room client's callbacks while it is enabled.
#include "engine/scene/component.h"
#include "services/rooms/rooms.h"

namespace fv::rooms {

class RoomBehaviour : public Component, public RoomCallbacks {
public:
    void OnEnable() override { Rooms::client().AddCallbacks(this); }
    void OnDisable() override { Rooms::client().RemoveCallbacks(this); }
    ~RoomBehaviour() override { Rooms::client().RemoveCallbacks(this); }
};

}  // namespace fv::rooms
