#pragma once
// The menu's choices about rooms, as plain functions of the room list and the player's selections.
// ConnectMenu reads the service, calls these and shows the outcome.
#include "net/messages.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fv::lobby {

/// Rooms whose name starts with this are private: no row, no quick play; found by exact name.
inline constexpr std::string_view kPrivatePrefix = "RilP_";

// Room property keys, in the order the lobby lists them.
inline constexpr const char* kMapName = "MapName";
inline constexpr const char* kGameMode = "GameMode";
inline constexpr const char* kRoundDuration = "RoundDuration";
inline constexpr const char* kRemainingTime = "RT";
inline constexpr const char* kKillLimit = "KillLimit";

// Player property keys set on joining.
inline constexpr const char* kUlkeInt = "UlkeInt";
inline constexpr const char* kRakipUlkeInt = "RakipUlkeInt";
inline constexpr const char* kArmorLv = "ArmorLv";

inline constexpr const char* kTeamMode = "TDM";
inline constexpr const char* kFreeForAllMode = "FFA";

/// A team room is only joined while more than this many seconds of its round are left.
inline constexpr int kMinimumRemainingTime = 150;

bool IsPrivate(std::string_view roomName);

/// "RT" as a whole number: rounded to the nearest, halves to even; unreadable counts as 0.
int RemainingTime(const net::RoomInfo& room);

/// The values a listed room is joined with.
struct RoomRequest {
    std::string name;  // empty: any new room, named by the service's rule
    std::string mapName;
    int maxPlayers = 0;
    std::string gameMode;
    float roundDuration = 0;
    int killLimit = -1;  // 0 or less: none
    bool visible = true;
};
RoomRequest RequestFor(const net::RoomInfo& room);

/// The options and properties of a room made by the menu: the five listed keys ("KillLimit" only
/// when there is one), open, with the requested size.
net::RoomOptions OptionsFor(const RoomRequest& request);

/// The team search: the first open "TDM" room with a free place, more than 150 s left, not private,
/// and, when the player chose a map (`chosenMap` non-empty), on that map.
std::optional<size_t> PickTeamRoom(const std::vector<net::RoomInfo>& rooms, std::string_view chosenMap);
/// The free-for-all search: the first "FFA" room on `map` with a free place, not private.
std::optional<size_t> PickFreeForAllRoom(const std::vector<net::RoomInfo>& rooms, std::string_view map);
/// The private search: the room named exactly "RilP_" + `typedName` with a free place, any mode.
std::optional<size_t> FindPrivateRoom(const std::vector<net::RoomInfo>& rooms, std::string_view typedName);

/// The open rooms of a list update, in its order.
std::vector<net::RoomInfo> OpenRooms(const std::vector<net::RoomInfo>& update);

/// The players column of a row: the count plus the four that the match fills with bots, of 8.
std::string PlayersText(int players);

/// A saved selection read back as an index; outside [0, count) it becomes `fallback`.
int RestoredIndex(std::optional<int> saved, int count, int fallback);

/// An index into a table of `count` entries, kept inside it.
int ClampIndex(int index, int count);

/// The nickname sent to the room service: trimmed; empty or profane gets "Player " and a number.
std::string Nickname(std::string_view playerName);

/// The seconds of the search view's clock, as "mm:ss"; minutes wrap at 60.
std::string ClockText(int seconds);

/// The nation tab's toggle to the opponent country; toggle 0 draws from 1 to toggles - 1. Outside the
/// table: none.
std::optional<int> NationCountry(int toggle, int toggleCount);

/// "Oda" and a number from 0 to 999999: the name of an offline room.
std::string OfflineRoomName();

}  // namespace fv::lobby
