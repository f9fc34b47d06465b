/*
 * Registers an object with the room client under its view number, so that remote calls can reach
 * it, and takes the registration back when the number changes or the object goes.
 */
#include "services/rooms/net_view.h"

#include "services/rooms/rooms.h"
#include "services/rooms/spawning.h"

namespace fv::rooms {

NetView::NetView() {
    if (const SpawnInfo* info = SpawnScope::Take()) {
        viewId = info->view;
        ownerActor = info->owner;
        creatorActor = info->creator;
        instantiationData = info->data;
    }
}

NetView::~NetView() {
    // Covers an object destroyed without OnDestroy(), which clears the flag.
    if (registered_) Rooms::client().Unregister(viewId, this);
}

bool NetView::isMine() const {
    RoomClient& c = Rooms::client();
    if (!c.InRoom()) return true;  // outside a room every object is run here
    return c.IsMine(viewId);
}

void NetView::SetViewId(uint32_t view) {
    // Unregistering needs the old number, so it comes before the change; 0 leaves the object
    // unregistered. Once awake, change viewId only through here.
    if (registered_) Rooms::client().Unregister(viewId, this);
    viewId = view;
    registered_ = view != 0;
    if (registered_) Rooms::client().Register(viewId, this);
}

bool NetView::Send(const std::string& name, Target target, net::Array args) {
    return Rooms::client().Call(viewId, name, target, std::move(args));
}

void NetView::Awake() {
    SetViewId(viewId);
}

void NetView::OnDestroy() {
    if (registered_) Rooms::client().Unregister(viewId, this);
    registered_ = false;
}

CallTable::Outcome NetView::ReceiveCall(const std::string& name, const net::Array& args, const CallInfo& info) {
    return calls_.Run(name, args, info);
}

}  // namespace fv::rooms
