#pragma once
// The messages of the rooms wire format (see wire.h for how each field is written). "c>s" goes from a
// client to the server, "s>c" back. Fields in order:
//
//   c>s Hello        u8 protocol, text version, text region, text nickname
//   c>s JoinLobby    -
//   c>s LeaveLobby   -
//   c>s EnterRoom    u8 how (`Enter`), text name, options (only for Create and JoinOrCreate)
//   c>s LeaveRoom    -
//   c>s RoomProps    props
//   c>s PlayerProps  int actor, props
//   c>s Call         u8 target (`Target`), uint view, name, uint count, values
//   c>s Spawn        uint view, name template, u8 room-owned, vector position, rotation, uint count, values
//   c>s Destroy      uint view
//   c>s SetMaster    int actor
//   c>s Ping         f64 client time
//   c>s Nickname     text
//   c>s Stream       (unreliable) f64 send time, uint count, count times (uint view, uint size, bytes)
//
//   s>c Welcome      text region, f64 server time
//   s>c Refused      u8 code (`Refusal`), text reason; the server closes the connection after it
//   s>c RoomList     uint count, count times (text name, u8 players, u8 max, u8 flags, props listed)
//   s>c Joined       int own actor, text room name, options (with the room's props), f64 room time,
//                    uint count, count times (int actor, text nickname, props), int master
//   s>c EnterFailed  u8 how, u8 code (`Refusal`), text reason
//   s>c Entered      int actor, text nickname, props          (another player joined)
//   s>c Left         int actor                                (another player left)
//   s>c RoomProps    int writer, props
//   s>c PlayerProps  int writer, int actor, props
//   s>c Call         int sender, u8 sender was master, uint view, name, uint count, values
//   s>c Spawned      uint view, int owner (0: the room), int creator, name template, vector, rotation,
//                    uint count, values
//   s>c Destroyed    uint view
//   s>c Master       int actor
//   s>c Pong         f64 client time, f64 room time (0 outside a room)
//   s>c LeftRoom     -
//   s>c Nickname     int actor, text
//   s>c Stream       (unreliable) int sender, f64 send time, uint count, count times (uint view, uint size, bytes)
//
//   options          u8 max players (0: no limit), u8 flags (`RoomFlags`), props, uint count, names listed
//
// A late joiner receives Joined, then every live object as Spawned in the order they were made,
// then the buffered calls in the order they were sent, before anything newer.
#include "net/value.h"
#include "net/wire.h"

#include <string>
#include <vector>

namespace fv::net {

inline constexpr uint8_t kProtocol = 1;

enum class Msg : uint8_t {
    Hello = 1,
    JoinLobby,
    LeaveLobby,
    EnterRoom,
    LeaveRoom,
    RoomProps,
    PlayerProps,
    Call,
    Spawn,
    Destroy,
    SetMaster,
    Ping,
    Nickname,
    Stream,

    Welcome = 64,
    Refused,
    RoomList,
    Joined,
    EnterFailed,
    Entered,
    Left,
    RoomPropsChanged,
    PlayerPropsChanged,
    CallFrom,
    Spawned,
    Destroyed,
    Master,
    Pong,
    LeftRoom,
    NicknameOf,
    StreamFrom,
};

enum class Enter : uint8_t { Create, Join, JoinOrCreate };
enum class Target : uint8_t { All, Others, AllBuffered, OthersBuffered };
inline bool Buffered(Target t) {
    return t == Target::AllBuffered || t == Target::OthersBuffered;
}

enum class Refusal : uint8_t {
    Malformed = 1,
    OutOfState,
    Flooding,
    TooLarge,
    Version,
    Full,
    Closed,
    NoSuchRoom,
    NameTaken,
    NotAllowed,
    ServerFull,
};
const char* RefusalName(Refusal code);

struct RoomFlags {
    static constexpr uint8_t open = 1, visible = 2;
};

struct RoomOptions {
    int maxPlayers = 0;  // 0: no limit
    bool open = true;
    bool visible = true;
    Properties props;
    std::vector<std::string> listed;  // the keys shown in the lobby, in order

    void Write(Writer& w) const;
    static RoomOptions Read(Reader& r);
};

/// One row of the lobby's room list.
struct RoomInfo {
    std::string name;
    int players = 0;
    int maxPlayers = 0;
    bool open = true;
    bool removed = false;  // never set by this server: each update is the whole list
    Properties props;      // the listed keys only
};

/// View numbers: 1 to 999 belong to the scene and exist on every client; a spawned object's view is
/// its creator's actor number times 1000 plus a count, so no two clients ever pick the same.
inline constexpr uint32_t kViewsPerActor = 1000;
inline int CreatorOfView(uint32_t view) {
    return static_cast<int>(view / kViewsPerActor);
}

}  // namespace fv::net
