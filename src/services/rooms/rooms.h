#pragma once
// The game's one room client and its place in the frame: Attach runs its dispatch as the engine's
// network step, so callbacks, calls and streams reach components at the start of a frame, before
// physics. Networked objects are made from named templates (fv::Templates) and carry a NetView.
#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "services/rooms/room_client.h"

#include <string>

namespace fv {
class Engine;
class Object;
}  // namespace fv

namespace fv::rooms {

class Rooms {
public:
    /// The client, made on first use; its time is the engine's clock.
    static RoomClient& client();
    /// Dispatches at Step::Network of `engine` and follows its trips to the background.
    static void Attach(Engine& engine);

    /// Makes a networked copy of a template owned by the local player, here and on every client.
    static Ref<Object> Instantiate(const std::string& templateName, Vec3 position, Quat rotation, net::Array data = {});
    /// The same for an object of the room, which outlives its maker; the master alone may.
    static Ref<Object> InstantiateRoomObject(const std::string& templateName, Vec3 position, Quat rotation,
                                             net::Array data = {});
    /// Destroys a networked object everywhere; only its owner may.
    static bool Destroy(Object& object);
    static Ref<Object> Find(uint32_t view);
};

}  // namespace fv::rooms
