// Remote calls, networked objects and the state streams they send and receive.
#include "services/rooms/room_client.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"

#include <utility>
#include <vector>

namespace fv::rooms {

using net::Msg;
using net::Reader;
using net::Writer;

// Sends first and then, for the targets that include the sender, runs the call here at once with a
// CallInfo filled from this client's own state. Returns false outside a room; true means the call
// was sent, not that a receiver took it.
bool RoomClient::Call(uint32_t view, const std::string& name, Target target, net::Array args) {
    if (!InRoom()) return false;
    SendReliable([&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Call));
        w.U8(static_cast<uint8_t>(target));
        w.Uint(view);
        w.Name(name);
        w.Args(args);
    });
    if (target == Target::All || target == Target::AllBuffered)
        RunCall(view, name, args, CallInfo{actor_, isMasterClient(), view});
    return true;
}

void RoomClient::RunCall(uint32_t view, const std::string& name, const net::Array& args, const CallInfo& info) {
    auto it = receivers_.find(view);
    if (it == receivers_.end()) {
        log::Warn("[Rooms] call \"{}\" for view {}, which is not here; dropped", name, view);
        return;
    }
    // Starts as Ran, so a receiver that fails before giving an outcome does not also get one of
    // the warnings below.
    auto outcome = CallTable::Outcome::Ran;
    Guard("[Rooms] call " + name, [&] { outcome = it->second->ReceiveCall(name, args, info); });
    if (outcome == CallTable::Outcome::UnknownName)
        log::Warn("[Rooms] view {} has no call \"{}\"; dropped", view, name);
    else if (outcome == CallTable::Outcome::WrongShape)
        log::Warn("[Rooms] call \"{}\" for view {} has the wrong arguments; dropped", name, view);
}

// View 0 means no view and is ignored. The pointer is kept and not owned, so a receiver must
// unregister before it dies; a later one for the same view replaces it.
void RoomClient::Register(uint32_t view, ViewReceiver* receiver) {
    if (view) receivers_[view] = receiver;
}

void RoomClient::Unregister(uint32_t view, ViewReceiver* receiver) {
    auto it = receivers_.find(view);
    // The pointer is compared so that a replaced receiver, unregistering late, does not remove its
    // successor.
    if (it != receivers_.end() && it->second == receiver) receivers_.erase(it);
}

uint32_t RoomClient::Spawn(const std::string& templateName, glm::vec3 position, glm::quat rotation, bool roomOwned,
                           net::Array data) {
    if (!InRoom()) return 0;
    if (roomOwned && !isMasterClient()) {
        log::Warn("[Rooms] only the master makes room objects (\"{}\")", templateName);
        return 0;
    }
    uint32_t view = 0;
    // View numbers come from the actor's own block, so clients do not collide. If the block were
    // 1000 wide, actor 3 would use 3001 to 3999 and then start again at 3001, skipping numbers
    // still in use. With the block full, view stays 0 and nothing is sent.
    for (uint32_t tries = 1; tries < net::kViewsPerActor && !view; ++tries) {
        uint32_t candidate = static_cast<uint32_t>(actor_) * net::kViewsPerActor + nextView_;
        nextView_ = nextView_ % (net::kViewsPerActor - 1) + 1;
        if (!objects_.count(candidate)) view = candidate;
    }
    if (!view) return 0;
    SpawnInfo info{view, roomOwned ? 0 : actor_, actor_, templateName, position, rotation, std::move(data)};
    SendReliable([&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Spawn));
        w.Uint(view);
        w.Name(templateName);
        w.U8(roomOwned ? 1 : 0);
        w.Vec(position);
        w.Rot(rotation);
        w.Args(info.data);
    });
    // Stored before the handler runs, so FindObject and IsMine already know the view there.
    objects_[view] = info;
    if (spawned_) Guard("[Rooms] spawn " + templateName, [&] { spawned_(info); });
    return view;
}

bool RoomClient::Destroy(uint32_t view) {
    if (!InRoom() || !objects_.count(view)) return false;
    if (!IsMine(view)) {
        log::Warn("[Rooms] only the owner destroys view {}", view);
        return false;
    }
    SendReliable([&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Destroy));
        w.Uint(view);
    });
    objects_.erase(view);
    if (destroyed_) Guard("[Rooms] destroy", [&] { destroyed_(view); });
    return true;
}

bool RoomClient::IsMine(uint32_t view) const {
    if (!InRoom()) return false;
    // Numbers below the first actor's block belong to no actor; the master speaks for them, with
    // no entry in objects_ needed.
    if (view > 0 && view < net::kViewsPerActor) return isMasterClient();
    auto it = objects_.find(view);
    if (it == objects_.end()) return false;
    return it->second.owner == actor_ || (it->second.owner == 0 && isMasterClient());
}

const SpawnInfo* RoomClient::FindObject(uint32_t view) const {
    auto it = objects_.find(view);
    return it == objects_.end() ? nullptr : &it->second;
}

void RoomClient::SetSpawnHandlers(std::function<void(const SpawnInfo&)> spawned,
                                  std::function<void(uint32_t)> destroyed) {
    spawned_ = std::move(spawned);
    destroyed_ = std::move(destroyed);
}

void RoomClient::SendStreams() {
    if (!link_) return;
    std::vector<std::pair<uint32_t, net::Bytes>> states;
    for (const auto& [view, receiver] : receivers_) {
        if (!IsMine(view)) continue;
        Writer entry;
        bool wrote = false;
        Guard("[Rooms] stream", [&] { wrote = receiver->WriteStream(entry); });
        // This limit also keeps the batching loop moving: 11 bytes of header, 8 for the entry and
        // a state this small fit one datagram, so a batch holds at least one state.
        if (wrote && entry.size() > 0 && entry.size() < net::Limits::datagram - 32)
            states.emplace_back(view, entry.Take());
    }
    double sent = roomTime();
    size_t i = 0;
    while (i < states.size()) {
        // Batch as many as fit one datagram.
        size_t end = i, bytes = 1 + 8 + 2;
        // Counts 11 bytes for type, time and count, then 8 per state for its view and size. If a
        // datagram were 1200 bytes, three states of 500 would count 519, 1027 and 1535, so two go
        // now and one in the next.
        while (end < states.size() && bytes + states[end].second.size() + 8 <= net::Limits::datagram)
            bytes += states[end++].second.size() + 8;
        Writer w;
        w.U8(static_cast<uint8_t>(Msg::Stream));
        w.F64(sent);
        w.Uint(end - i);
        for (; i < end; ++i) {
            w.Uint(states[i].first);
            w.Uint(states[i].second.size());
            w.Raw(states[i].second);
        }
        link_->Send(net::Channel::Unreliable, w.Take());
    }
}

void RoomClient::HandleStream(Reader& r) {
    StreamInfo info;
    info.sender = r.Int32();
    info.sendTime = r.F64();
    heard_[info.sender] = now_();
    size_t n = r.Count(net::Limits::datagram / 2, 2);
    for (size_t i = 0; i < n && r.ok(); ++i) {
        uint32_t view = r.Uint32();
        size_t size = r.Count(net::Limits::datagram);
        // Taken before the view is looked up, so skipping an entry leaves the reader at the start
        // of the next.
        auto bytes = r.Raw(size);
        if (!r.ok()) return;
        auto it = receivers_.find(view);
        // A stream for a view that is ours, perhaps sent before ownership moved, must not
        // overwrite our state.
        if (it == receivers_.end() || IsMine(view)) continue;
        // A reader of its own, so a receiver that reads too little does not shift the entries
        // after it.
        Reader state(bytes);
        Guard("[Rooms] stream", [&] { it->second->ReadStream(state, info); });
    }
}

}  // namespace fv::rooms
