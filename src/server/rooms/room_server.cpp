/*
 * Turns link events into room state and relays what one member does to the others. Pump drains the
 * link through Handle, which keeps one Peer per connection and passes data to Received; that
 * checks budget, size and state, then calls the handler for the message type. Handlers change the
 * Room and answer through Send or SendToRoom, while Tick sends out changed lobby lists. A handler
 * that cannot read its message returns without effect, and Received then refuses the peer. Nothing
 * here takes a lock, so Pump must not run on two threads at once.
 */
#include "server/rooms/room_server.h"

#include <algorithm>
#include <cstdio>

namespace fv::rooms {

using net::Msg;
using net::Reader;
using net::Refusal;
using net::Writer;

namespace {

/// A token bucket: `rate` a second on average, bursts of twice that.
struct Bucket {
    double tokens = 0;
    double last = 0;
    bool Take(double now, double rate) {
        // With a rate of 10, a full bucket lets 20 through at once, and 0.1 s later one more. The
        // cap is twice the rate, so a rate below 0.5 would let nothing through.
        tokens = std::min(2 * rate, tokens + (now - last) * rate);
        last = now;
        if (tokens < 1) return false;
        tokens -= 1;
        return true;
    }
};

// Applied twice to name a room: region and version give the lobby key, and that key with the room
// name gives the key in rooms_, such as "eu", "1.0" and "Arena" on three lines. SendRoomList
// relies on the lobby key being a prefix.
std::string LobbyKey(const std::string& region, const std::string& version) {
    return region + '\n' + version;
}

}  // namespace

// One connection, from Connected until the link reports Disconnected. A refused peer stays in
// peers_ with `closing` set, so references to it hold while a handler unwinds.
struct RoomServer::Peer {
    net::PeerId id;
    bool ready = false;
    bool closing = false;
    std::string version, region, nickname;
    std::string lobbyKey;
    // True exactly while this peer's id is in the member set of lobbies_[lobbyKey]; whoever
    // changes one must change the other.
    bool inLobby = false;
    // Not owned, and set together with `actor`: outside a room they are null and 0.
    Room* room = nullptr;
    int actor = 0;
    // These carry state from message to message, so they serve the reliable channel only; stream
    // datagrams are read and written without them.
    net::NameDecoder namesIn;
    net::NameEncoder namesOut;
    Bucket messages, datagrams;
};

// Owned by rooms_ and alive as long as it has members: OnEnter makes it just before the first
// Join, and the last Leave erases it.
struct RoomServer::Room {
    std::string key;  // in rooms_
    std::string lobbyKey;
    std::string name;
    net::RoomOptions options;
    double created = 0;
    // Only ever counts up, so a number is not given out again within the room. Zero is never an
    // actor; it stands for "nobody excepted" in SendToRoom and for "the room" as an object's
    // owner.
    int nextActor = 1;
    int master = 0;
    std::vector<Member> members;  // by actor number, which is also the players' cyclic order
    std::vector<Object> objects;  // in the order they were made
    std::deque<Call> buffer;
    // The number of live objects per owner, with the room's own under key 0. It must follow every
    // change to `objects`, since OnSpawn checks its limits against it.
    std::map<int, int> objectsOf;
};

RoomServer::RoomServer(net::ServerLink& link, std::function<double()> now, ServerLimits limits, LogSink log)
    : link_(link), now_(std::move(now)), limits_(limits), log_(std::move(log)) {}

RoomServer::~RoomServer() = default;

void RoomServer::Log(LogLevel level, const std::string& line) {
    if (log_) {
        log_(level, line);
    } else {
        std::fprintf(stderr, "[Rooms] %s\n", line.c_str());
    }
}

// Handles everything that has arrived before Tick, so a burst of room changes ends up in a single
// lobby list.
void RoomServer::Pump() {
    net::LinkEvent event;
    while (link_.Poll(event)) Handle(event);
    Tick();
}

void RoomServer::Handle(const net::LinkEvent& event) {
    switch (event.type) {
        case net::LinkEvent::Connected: {
            // No Peer is made for a connection turned away here, so its later events find no entry
            // and are ignored.
            if (peers_.size() >= static_cast<size_t>(limits_.peers)) {
                Log(LogLevel::Warn, "refused a connection: server full");
                link_.Disconnect(event.peer);
                return;
            }
            auto peer = std::make_unique<Peer>();
            peer->id = event.peer;
            double now = now_();
            // The buckets start full and dated now; with their default zeros, the first burst
            // would depend on how long the server's clock has been running.
            peer->messages.last = peer->datagrams.last = now;
            peer->messages.tokens = 2 * limits_.messagesPerSecond;
            peer->datagrams.tokens = 2 * limits_.datagramsPerSecond;
            peers_[event.peer] = std::move(peer);
            return;
        }
        case net::LinkEvent::Disconnected: {
            auto it = peers_.find(event.peer);
            if (it == peers_.end()) return;
            Peer& peer = *it->second;
            // Leave needs the Peer, so it runs before the entry is erased. After a refusal the
            // peer has left already and this call does nothing.
            Leave(peer);
            if (peer.inLobby) lobbies_[peer.lobbyKey].members.erase(peer.id);
            peers_.erase(it);
            return;
        }
        case net::LinkEvent::Received: {
            auto it = peers_.find(event.peer);
            if (it == peers_.end() || it->second->closing) return;
            Received(*it->second, event.channel, event.data);
            return;
        }
    }
}

// Streams and messages draw on separate budgets, so heavy streaming cannot use up the allowance
// for calls and joins. Budget and size are checked before anything is parsed.
void RoomServer::Received(Peer& peer, net::Channel channel, const net::Bytes& data) {
    double now = now_();
    if (channel == net::Channel::Unreliable) {
        if (!peer.datagrams.Take(now, limits_.datagramsPerSecond)) return Refuse(peer, Refusal::Flooding, "streams");
        if (data.size() > net::Limits::datagram) return Refuse(peer, Refusal::TooLarge, "stream datagram");
        Reader r(data);
        if (static_cast<Msg>(r.U8()) != Msg::Stream) return Refuse(peer, Refusal::Malformed, "not a stream");
        if (!peer.room) return;  // a stream that crossed our leave
        OnStream(peer, r);
        if (!r.done()) Refuse(peer, Refusal::Malformed, "stream: " + r.error());
        return;
    }
    if (!peer.messages.Take(now, limits_.messagesPerSecond)) return Refuse(peer, Refusal::Flooding, "messages");
    if (data.size() > net::Limits::message) return Refuse(peer, Refusal::TooLarge, "message");
    Reader r(data, &peer.namesIn);
    auto type = static_cast<Msg>(r.U8());
    if (!r.ok()) return Refuse(peer, Refusal::Malformed, "empty message");
    // Hello sets the lobby key under which every lobby and room is looked up, so nothing else may
    // come before it.
    if (!peer.ready && type != Msg::Hello) return Refuse(peer, Refusal::OutOfState, "no hello yet");
    bool hasRoom = peer.room != nullptr;
    // Compares with the state from before dispatch and, on a mismatch, refuses the peer itself;
    // the caller only has to return.
    auto needRoom = [&](bool want) {
        if (hasRoom != want) Refuse(peer, Refusal::OutOfState, want ? "not in a room" : "already in a room");
        return hasRoom == want;
    };
    // What needs a room is dispatched by this table; the rest below.
    using Handler = void (RoomServer::*)(Peer&, Reader&);
    // The handlers listed here use peer.room without a check, because needRoom(true) runs first. A
    // new message that works on a room belongs in this table.
    static const std::pair<Msg, Handler> kInRoom[] = {
        {Msg::RoomProps, &RoomServer::OnRoomProps}, {Msg::PlayerProps, &RoomServer::OnPlayerProps},
        {Msg::Call, &RoomServer::OnCall},           {Msg::Spawn, &RoomServer::OnSpawn},
        {Msg::Destroy, &RoomServer::OnDestroy},     {Msg::SetMaster, &RoomServer::OnSetMaster}};
    auto inRoom = std::find_if(std::begin(kInRoom), std::end(kInRoom), [&](const auto& h) { return h.first == type; });
    if (inRoom != std::end(kInRoom)) {
        if (!needRoom(true)) return;
        (this->*inRoom->second)(peer, r);
    } else {
        switch (type) {
            case Msg::Hello: OnHello(peer, r); break;
            case Msg::JoinLobby:
                if (!needRoom(false)) return;
                // Asking again while in the lobby only sends the list again. It goes out at once,
                // so a newcomer does not wait for the next change.
                if (!peer.inLobby) {
                    peer.inLobby = true;
                    lobbies_[peer.lobbyKey].members.insert(peer.id);
                }
                SendRoomList(peer, peer.lobbyKey);
                break;
            case Msg::LeaveLobby:
                if (peer.inLobby) lobbies_[peer.lobbyKey].members.erase(peer.id);
                peer.inLobby = false;
                break;
            case Msg::EnterRoom:
                if (!needRoom(false)) return;
                OnEnter(peer, r);
                break;
            case Msg::LeaveRoom:
                if (!needRoom(true)) return;
                // Leave takes the peer off the member list before it tells the room, so LeftRoom
                // is the only notice the leaver gets. The Room may be gone afterwards.
                Leave(peer);
                Send(peer, [](Writer& w) { w.U8(static_cast<uint8_t>(Msg::LeftRoom)); });
                break;
            case Msg::Ping: {
                double t = r.F64();
                if (!r.done()) break;
                double roomTime = peer.room ? RoomTime(*peer.room) : 0;
                // The client's own time goes back untouched next to the room time, which is 0
                // outside a room.
                Send(peer, [&](Writer& w) {
                    w.U8(static_cast<uint8_t>(Msg::Pong));
                    w.F64(t);
                    w.F64(roomTime);
                });
                break;
            }
            case Msg::Nickname: {
                std::string nick = r.Text();
                if (!r.done()) break;
                peer.nickname = nick;
                if (Room* room = peer.room) {
                    // Join copied the nickname into the Member, so both copies must change or
                    // later joiners would be told the old one.
                    if (Member* m = FindMember(*room, peer.actor)) m->nickname = nick;
                    SendToRoom(*room, 0, [&](Writer& w) {
                        w.U8(static_cast<uint8_t>(Msg::NicknameOf));
                        w.Int(peer.actor);
                        w.Text(nick);
                    });
                }
                break;
            }
            // A Stream message sent on the reliable channel ends here too.
            default: return Refuse(peer, Refusal::Malformed, "unknown message type");
        }
    }
    // The common check for all handlers: a message must be read exactly to its end. A peer that
    // its handler refused is skipped, as it is closing already.
    if (!peer.closing && !r.done()) Refuse(peer, Refusal::Malformed, r.ok() ? "bytes left over" : r.error());
}

void RoomServer::OnHello(Peer& peer, Reader& r) {
    uint8_t protocol = r.U8();
    std::string version = r.Text(), region = r.Text(), nick = r.Text();
    // The fields are read in full before any state is checked, and `ready` is set only when
    // everything fits, so a bad hello leaves the peer as it was.
    if (!r.done()) return;
    if (peer.ready) return Refuse(peer, Refusal::OutOfState, "second hello");
    if (protocol != net::kProtocol) return Refuse(peer, Refusal::Version, "protocol " + std::to_string(protocol));
    peer.ready = true;
    peer.version = version;
    peer.region = region;
    peer.nickname = nick;
    peer.lobbyKey = LobbyKey(region, version);
    Send(peer, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Welcome));
        w.Text(region);
        w.F64(now_());
    });
}

// Only the two creating ways carry options; a plain Join sends just a name. With an empty name,
// Join fails as NoSuchRoom, while the others make a room under the next free "Room N". A failure
// to enter is answered with EnterFailed and the connection stays; only a malformed or oversized
// request drops it.
void RoomServer::OnEnter(Peer& peer, Reader& r) {
    auto how = static_cast<net::Enter>(r.U8());
    std::string name = r.Text();
    net::RoomOptions options;
    if (how == net::Enter::Create || how == net::Enter::JoinOrCreate)
        options = net::RoomOptions::Read(r);
    else if (how != net::Enter::Join)
        r.Fail("unknown way in");
    if (!r.done()) return;
    if (options.props.size() > limits_.roomKeys) return Refuse(peer, Refusal::TooLarge, "room properties");

    auto it = name.empty() ? rooms_.end() : rooms_.find(LobbyKey(peer.lobbyKey, name));
    if (it != rooms_.end()) {
        if (how == net::Enter::Create) return SendEnterFailed(peer, how, Refusal::NameTaken);
        // From here JoinOrCreate acts as a plain join: the options it brought are ignored and the
        // room keeps its own.
        Room& room = *it->second;
        // With a server limit of 16, a maxPlayers of 4 gives 4, while 0 and 20 both give 16.
        int cap = room.options.maxPlayers > 0 ? std::min(room.options.maxPlayers, limits_.playersPerRoom)
                                              : limits_.playersPerRoom;
        if (!room.options.open) return SendEnterFailed(peer, how, Refusal::Closed);
        if (static_cast<int>(room.members.size()) >= cap) return SendEnterFailed(peer, how, Refusal::Full);
        return Join(peer, room);
    }
    if (how == net::Enter::Join) return SendEnterFailed(peer, how, Refusal::NoSuchRoom);
    if (rooms_.size() >= static_cast<size_t>(limits_.rooms)) return SendEnterFailed(peer, how, Refusal::ServerFull);
    while (name.empty() || rooms_.count(LobbyKey(peer.lobbyKey, name))) name = "Room " + std::to_string(++roomNumber_);

    auto room = std::make_unique<Room>();
    room->key = LobbyKey(peer.lobbyKey, name);
    room->lobbyKey = peer.lobbyKey;
    room->name = name;
    room->options = std::move(options);
    room->created = now_();
    // Stays valid after the move below, because the map takes over the pointer and the Room itself
    // does not move.
    Room& made = *room;
    rooms_[made.key] = std::move(room);
    Log(LogLevel::Info, "room \"" + name + "\" made (" + peer.region + ", " + peer.version + ")");
    Join(peer, made);
}

// The caller has checked that the peer is in no room and that this one has a place. The newcomer
// is sent the members and the master first, then the objects, then the buffered calls, so that
// each call finds its view already spawned.
void RoomServer::Join(Peer& peer, Room& room) {
    if (peer.inLobby) lobbies_[peer.lobbyKey].members.erase(peer.id);
    peer.inLobby = false;
    peer.room = &room;
    peer.actor = room.nextActor++;
    // Added before Joined is written, so the newcomer finds itself in the member list. Appending
    // rising actor numbers also keeps `members` sorted, which the choice of a new master needs.
    room.members.push_back({peer.actor, peer.id, peer.nickname, {}});
    // The first to enter becomes master; after that the post moves only through Leave and
    // OnSetMaster.
    if (!room.master) room.master = peer.actor;
    lobbies_[room.lobbyKey].dirty = true;
    Log(LogLevel::Info, peer.nickname + " joined \"" + room.name + "\" as actor " + std::to_string(peer.actor));

    Send(peer, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Joined));
        w.Int(peer.actor);
        w.Text(room.name);
        room.options.Write(w);
        w.F64(RoomTime(room));
        w.Uint(room.members.size());
        for (const Member& m : room.members) {
            w.Int(m.actor);
            w.Text(m.nickname);
            w.Props(m.props);
        }
        w.Int(room.master);
    });
    // The properties are empty because a new member has none yet.
    SendToRoom(room, peer.actor, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Entered));
        w.Int(peer.actor);
        w.Text(peer.nickname);
        w.Props({});
    });
    for (const Object& o : room.objects) {
        Send(peer, [&](Writer& w) { WriteSpawned(w, o); });
    }
    for (const Call& c : room.buffer) {
        Send(peer, [&](Writer& w) {
            w.U8(static_cast<uint8_t>(Msg::CallFrom));
            w.Int(c.sender);
            // Whether the sender was master when it called, which may no longer be so.
            w.U8(c.wasMaster ? 1 : 0);
            w.Uint(c.view);
            w.Name(c.name);
            w.Args(c.args);
        });
    }
}

// Does nothing outside a room, so leaving, refusal and disconnection can all call it, even one
// after another. The others hear of the departure first, then of each object that went with it,
// and last of a new master.
void RoomServer::Leave(Peer& peer) {
    Room* room = peer.room;
    if (!room) return;
    int actor = peer.actor;
    peer.room = nullptr;
    peer.actor = 0;
    std::erase_if(room->members, [&](const Member& m) { return m.actor == actor; });
    Log(LogLevel::Info, peer.nickname + " left \"" + room->name + "\"");
    lobbies_[room->lobbyKey].dirty = true;
    if (room->members.empty()) {
        Log(LogLevel::Info, "room \"" + room->name + "\" closed");
        // This destroys the Room that `room` points to, hence the return right after it.
        rooms_.erase(room->key);
        return;
    }
    SendToRoom(*room, 0, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Left));
        w.Int(actor);
    });
    std::vector<uint32_t> gone;
    std::erase_if(room->objects, [&](const Object& o) {
        // Objects owned by the room have owner 0 and stay, even those that this actor created.
        if (o.owner != actor) return false;
        gone.push_back(o.view);
        return true;
    });
    room->objectsOf.erase(actor);
    for (uint32_t view : gone) {
        SendToRoom(*room, 0, [&](Writer& w) {
            w.U8(static_cast<uint8_t>(Msg::Destroyed));
            w.Uint(view);
        });
    }
    // Calls by others to the vanished views go as well; kept, they would be replayed to later
    // joiners for objects that those never see.
    std::erase_if(room->buffer, [&](const Call& c) {
        return c.sender == actor || std::find(gone.begin(), gone.end(), c.view) != gone.end();
    });
    // With actors 2, 5 and 7, the post goes from 5 to 7, and from 7 round to 2. `front()` exists
    // because an empty room returned above.
    if (room->master == actor) {
        // The next in the cyclic order of actor numbers.
        auto next =
            std::find_if(room->members.begin(), room->members.end(), [&](const Member& m) { return m.actor > actor; });
        room->master = next != room->members.end() ? next->actor : room->members.front().actor;
        SendToRoom(*room, 0, [&](Writer& w) {
            w.U8(static_cast<uint8_t>(Msg::Master));
            w.Int(room->master);
        });
    }
}

void RoomServer::OnRoomProps(Peer& peer, Reader& r) {
    net::Properties props = r.Props();
    if (!r.done()) return;
    Room& room = *peer.room;
    // Merged into a copy, so a write that breaks the limit leaves the room untouched. Everyone,
    // the writer included, is then sent only the change, not the whole set.
    net::Properties merged = room.options.props;
    merged.Merge(props);
    if (merged.size() > limits_.roomKeys) return Refuse(peer, Refusal::TooLarge, "room properties");
    room.options.props = std::move(merged);
    for (const auto& [key, v] : props) {
        // Lobby lists show only the listed keys, so other changes cause no new list.
        if (std::find(room.options.listed.begin(), room.options.listed.end(), key) != room.options.listed.end())
            lobbies_[room.lobbyKey].dirty = true;
    }
    SendToRoom(room, 0, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::RoomPropsChanged));
        w.Int(peer.actor);
        w.Props(props);
    });
}

void RoomServer::OnPlayerProps(Peer& peer, Reader& r) {
    int actor = r.Int32();
    net::Properties props = r.Props();
    if (!r.done()) return;
    Room& room = *peer.room;
    Member* target = FindMember(room, actor);
    if (!target) return;  // the player left while the write was on its way
    // Players write their own properties; the master may write anyone's.
    if (actor != peer.actor && room.master != peer.actor) {
        Log(LogLevel::Warn, "actor " + std::to_string(peer.actor) + " may not write the properties of actor " +
                                std::to_string(actor) + "; dropped");
        // An empty echo tells the writer that its write is over, so it falls back to the server's values.
        Send(peer, [&](Writer& w) {
            w.U8(static_cast<uint8_t>(Msg::PlayerPropsChanged));
            w.Int(peer.actor);
            w.Int(actor);
            w.Props({});
        });
        return;
    }
    net::Properties merged = target->props;
    merged.Merge(props);
    if (merged.size() > limits_.playerKeys) return Refuse(peer, Refusal::TooLarge, "player properties");
    target->props = std::move(merged);
    SendToRoom(room, 0, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::PlayerPropsChanged));
        w.Int(peer.actor);
        w.Int(actor);
        w.Props(props);
    });
}

void RoomServer::OnCall(Peer& peer, Reader& r) {
    auto target = static_cast<net::Target>(r.U8());
    uint32_t view = r.Uint32();
    std::string name = r.Name();
    net::Array args = r.Args();
    if (!r.done()) return;
    // The byte was cast to the enum unchecked, so values past the last target must be caught
    // before it is used or stored.
    if (target > net::Target::OthersBuffered) return Refuse(peer, Refusal::Malformed, "call target");
    Room& room = *peer.room;
    // Dropped without a refusal, since the object may have been destroyed while the call was on
    // its way.
    if (!ViewExists(room, view)) {
        Log(LogLevel::Warn, "call \"" + name + "\" to missing view " + std::to_string(view) + "; dropped");
        return;
    }
    bool wasMaster = room.master == peer.actor;
    if (net::Buffered(target)) {
        // An identical earlier call gives way, so a call that is sent again does not pile up.
        std::erase_if(room.buffer, [&](const Call& c) {
            // The sender is not compared: the same call from two players is kept once, as the
            // later one's and at the end of the buffer.
            return c.view == view && c.target == target && c.name == name && c.args == args;
        });
        // Counted after the removal above, so repeating a call still works when the buffer is
        // full.
        if (room.buffer.size() >= limits_.bufferedCalls) return Refuse(peer, Refusal::TooLarge, "call buffer");
        room.buffer.push_back({peer.actor, wasMaster, target, view, name, args});
    }
    // The sender of a call to all ran it already, so nobody sends it back.
    SendToRoom(room, peer.actor, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::CallFrom));
        w.Int(peer.actor);
        w.U8(wasMaster ? 1 : 0);
        w.Uint(view);
        w.Name(name);
        w.Args(args);
    });
}

// The client picks the view number and has its object already, so only the others are told. A
// number that breaks the rules costs the connection; a room object from someone who is not master
// is just dropped, as the post can change hands while the message travels.
void RoomServer::OnSpawn(Peer& peer, Reader& r) {
    Object o;
    o.view = r.Uint32();
    o.templateName = r.Name();
    bool roomOwned = r.U8() != 0;
    o.position = r.Vec();
    o.rotation = r.Rot();
    o.data = r.Args();
    if (!r.done()) return;
    Room& room = *peer.room;
    // The number must come from the sender's own range, and multiples of kViewsPerActor are never
    // used: were that 1000, view 2000 would be refused from anyone.
    if (net::CreatorOfView(o.view) != peer.actor || o.view % net::kViewsPerActor == 0)
        return Refuse(peer, Refusal::NotAllowed, "view number not its own");
    if (FindObject(room, o.view)) return Refuse(peer, Refusal::NotAllowed, "view number in use");
    if (roomOwned && room.master != peer.actor) {
        Log(LogLevel::Warn, "actor " + std::to_string(peer.actor) + " is not the master; room object dropped");
        return;
    }
    // Owner 0 leaves the object with the room, so it passes to each new master without being
    // changed.
    o.owner = roomOwned ? 0 : peer.actor;
    o.creator = peer.actor;
    // A first spawn creates the entry at 0. The count goes up only once the limit has been
    // checked.
    int& count = room.objectsOf[o.owner];
    if (count >= (roomOwned ? limits_.roomObjects : limits_.objectsPerPlayer))
        return Refuse(peer, Refusal::TooLarge, "too many objects");
    ++count;
    room.objects.push_back(o);
    SendToRoom(room, peer.actor, [&](Writer& w) { WriteSpawned(w, o); });
}

void RoomServer::OnDestroy(Peer& peer, Reader& r) {
    uint32_t view = r.Uint32();
    if (!r.done()) return;
    Room& room = *peer.room;
    Object* o = FindObject(room, view);
    if (!o) return;  // gone already
    if (!IsOwner(room, peer.actor, view)) {
        Log(LogLevel::Warn, "actor " + std::to_string(peer.actor) + " may not destroy view " + std::to_string(view));
        return;
    }
    // Must come before the removal, because `o` points into the vector that the next line changes.
    --room.objectsOf[o->owner];
    std::erase_if(room.objects, [&](const Object& x) { return x.view == view; });
    // Otherwise later joiners would be sent calls to a view that is gone.
    std::erase_if(room.buffer, [&](const Call& c) { return c.view == view; });
    SendToRoom(room, peer.actor, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Destroyed));
        w.Uint(view);
    });
}

void RoomServer::OnSetMaster(Peer& peer, Reader& r) {
    int actor = r.Int32();
    if (!r.done()) return;
    Room& room = *peer.room;
    // Naming someone who has left, or the current master, changes nothing and is not answered.
    // Otherwise all members are told, the sender too.
    if (!FindMember(room, actor) || room.master == actor) return;
    room.master = actor;
    SendToRoom(room, 0, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Master));
        w.Int(actor);
    });
}

void RoomServer::OnStream(Peer& peer, Reader& r) {
    double sendTime = r.F64();
    // An entry takes at least one byte for its view and one for its size, so a datagram holds at
    // most half its size in entries.
    size_t n = r.Count(net::Limits::datagram / 2, 2);
    Room& room = *peer.room;
    struct Entry {
        uint32_t view;
        // Borrowed, not copied, so it must be written out before the received data goes away.
        std::span<const uint8_t> bytes;
    };
    std::vector<Entry> kept;
    for (size_t i = 0; i < n && r.ok(); ++i) {
        uint32_t view = r.Uint32();
        size_t size = r.Count(net::Limits::datagram);
        auto bytes = r.Raw(size);
        // Entries for views the sender does not own are left out and the rest still go on, so a
        // change of owner costs only those entries.
        if (r.ok() && IsOwner(room, peer.actor, view)) kept.push_back({view, bytes});  // only owners stream
    }
    // If any entry cannot be read, none of them is relayed.
    if (!r.ok() || kept.empty()) return;
    // Without a name encoder the bytes are the same for every receiver, so they are built once,
    // unlike in SendToRoom.
    Writer out;
    out.U8(static_cast<uint8_t>(Msg::StreamFrom));
    out.Int(peer.actor);
    out.F64(sendTime);
    out.Uint(kept.size());
    for (const Entry& e : kept) {
        out.Uint(e.view);
        out.Uint(e.bytes.size());
        out.Raw(e.bytes);
    }
    net::Bytes data = out.Take();
    for (const Member& m : room.members)
        if (m.actor != peer.actor) link_.Send(m.peer, net::Channel::Unreliable, data);
}

// Ends a connection after a broken rule. `closing` is set first, so a second refusal does nothing
// and later messages are ignored. The reason is sent before the disconnect, and the room is left
// at once instead of when the link reports the loss. The Peer itself remains until then, so
// callers may still look at it.
void RoomServer::Refuse(Peer& peer, Refusal code, const std::string& why) {
    if (peer.closing) return;
    peer.closing = true;
    Log(LogLevel::Warn, "dropped client " + std::to_string(peer.id) + " (" + peer.nickname +
                            "): " + net::RefusalName(code) + ", " + why);
    Send(peer, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Refused));
        w.U8(static_cast<uint8_t>(code));
        w.Text(why);
    });
    Leave(peer);
    if (peer.inLobby) lobbies_[peer.lobbyKey].members.erase(peer.id);
    peer.inLobby = false;
    link_.Disconnect(peer.id);
}

void RoomServer::SendEnterFailed(Peer& peer, net::Enter how, Refusal code) {
    Send(peer, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::EnterFailed));
        w.U8(static_cast<uint8_t>(how));
        w.U8(static_cast<uint8_t>(code));
        w.Text(net::RefusalName(code));
    });
}

// Shared by OnSpawn and Join, so late joiners read the same form as those who were present.
void RoomServer::WriteSpawned(Writer& w, const Object& o) {
    w.U8(static_cast<uint8_t>(Msg::Spawned));
    w.Uint(o.view);
    w.Int(o.owner);
    w.Int(o.creator);
    w.Name(o.templateName);
    w.Vec(o.position);
    w.Rot(o.rotation);
    w.Args(o.data);
}

void RoomServer::SendRoomList(Peer& peer, const std::string& lobbyKey) {
    std::vector<const Room*> rows;
    // rooms_ is sorted, so a lobby's rooms lie together. For a lobby key ending in version "1",
    // the scan starts at its first room and stops before those of version "10", as a newline sorts
    // before "0".
    auto first = rooms_.lower_bound(lobbyKey + '\n');
    for (auto it = first; it != rooms_.end() && it->second->lobbyKey == lobbyKey; ++it) {
        // Hidden rooms use up no row; rooms past the row limit are left out, in key order.
        if (it->second->options.visible) rows.push_back(it->second.get());
        if (rows.size() >= limits_.roomListRows) break;
    }
    Send(peer, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::RoomList));
        w.Uint(rows.size());
        for (const Room* room : rows) {
            w.Text(room->name);
            // The count travels in one byte, so a larger room shows as 255.
            w.U8(static_cast<uint8_t>(std::min<size_t>(room->members.size(), 255)));
            w.U8(static_cast<uint8_t>(room->options.maxPlayers));
            w.U8(room->options.open ? net::RoomFlags::open : 0);
            net::Properties listed;
            for (const auto& key : room->options.listed)
                if (const net::Value* v = room->options.props.Find(key)) listed.Set(key, *v);
            w.Props(listed);
        }
    });
}

void RoomServer::Tick() {
    double now = now_();
    for (auto& [key, lobby] : lobbies_) {
        // A lobby that is not due stays dirty, so nothing is lost. With an interval of 5 s and a
        // list sent at 100, changes at 102 and 104 go out together at 105.
        if (!lobby.dirty || lobby.members.empty() || now - lobby.lastSent < limits_.lobbyInterval) continue;
        lobby.dirty = false;
        lobby.lastSent = now;
        for (net::PeerId id : lobby.members) {
            auto it = peers_.find(id);
            if (it != peers_.end()) SendRoomList(*it->second, key);
        }
    }
}

// `fill` writes through this peer's own name encoder, so the finished bytes are meant for this
// peer alone and cannot be sent to another.
template <typename F>
void RoomServer::Send(Peer& peer, F&& fill) {
    Writer w(&peer.namesOut);
    fill(w);
    link_.Send(peer.id, net::Channel::Reliable, w.Take());
}

// `fill` runs once per receiver, so it must only write and never change state. Actor numbers start
// at 1, so an `except` of 0 reaches everyone.
template <typename F>
void RoomServer::SendToRoom(Room& room, int except, F&& fill) {
    for (const Member& m : room.members) {
        if (m.actor == except) continue;
        auto it = peers_.find(m.peer);
        if (it != peers_.end()) Send(*it->second, fill);
    }
}

// The pointer is into the vector and holds only until a member is added or removed; FindObject's
// has the same limit.
RoomServer::Member* RoomServer::FindMember(Room& room, int actor) {
    for (Member& m : room.members)
        if (m.actor == actor) return &m;
    return nullptr;
}

RoomServer::Object* RoomServer::FindObject(Room& room, uint32_t view) {
    for (Object& o : room.objects)
        if (o.view == view) return &o;
    return nullptr;
}

bool RoomServer::ViewExists(Room& room, uint32_t view) {
    // Views from 1 to kViewsPerActor - 1 belong to the scene and exist without an Object. View 0
    // never exists, since OnSpawn refuses it.
    return (view > 0 && view < net::kViewsPerActor) || FindObject(room, view);
}

// The master owns the scene's views and the room's objects.
bool RoomServer::IsOwner(Room& room, int actor, uint32_t view) {
    if (view > 0 && view < net::kViewsPerActor) return room.master == actor;
    Object* o = FindObject(room, view);
    if (!o) return false;
    return o->owner == actor || (o->owner == 0 && room.master == actor);
}

double RoomServer::RoomTime(const Room& room) const {
    // For a room made at 50, a clock of 62.5 gives kRoomClockStart + 12.5.
    return kRoomClockStart + (now_() - room.created);
}

}  // namespace fv::rooms
