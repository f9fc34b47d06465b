/*
 * Turns room data into the menu's decisions without keeping any state between calls. A listed room
 * becomes a RoomRequest, and OptionsFor turns a request into the properties of a new room, so both
 * sides must use the same keys and value types. The searches walk the list in its given order and
 * return an index into that same vector, good only until the list changes.
 */
#include "game/lobby/room_rules.h"

#include "engine/base/random.h"
#include "game/core/profanity_filter.h"

#include <cmath>
#include <cstdio>

namespace fv::lobby {

namespace {

std::string Text(const net::Properties& props, const char* key) {
    return props.Get<std::string>(key).Or("");
}

bool HasFreePlace(const net::RoomInfo& room) {
    // A maximum of 0 or less means no limit, so such a room counts as having a place however many
    // players it holds.
    return room.maxPlayers <= 0 || room.players < room.maxPlayers;
}

/// Country ids of the nation tab's toggles 1 to 10.
constexpr int kNationCountries[] = {0, 2, 4, 5, 6, 7, 8, 10, 11, 13};

}  // namespace

bool IsPrivate(std::string_view roomName) {
    return roomName.starts_with(kPrivatePrefix);
}

int RemainingTime(const net::RoomInfo& room) {
    float seconds = 0;
    if (const net::Value* v = room.props.Find(kRemainingTime); !v || !net::As(*v, seconds) || !std::isfinite(seconds))
        return 0;
    // Keeps the value inside what an int can hold, since converting a larger float is undefined.
    if (std::fabs(seconds) > 1e9f) return 0;
    return static_cast<int>(std::nearbyint(seconds));  // the default rounding mode: halves to even
}

RoomRequest RequestFor(const net::RoomInfo& room) {
    RoomRequest request;
    request.name = room.name;
    request.mapName = Text(room.props, kMapName);
    request.maxPlayers = room.maxPlayers;
    request.gameMode = Text(room.props, kGameMode);
    request.roundDuration = room.props.Get<float>(kRoundDuration).Or(0);
    // A room without a kill limit reads as -1, which OptionsFor leaves out again.
    request.killLimit = room.props.Get<int>(kKillLimit).Or(-1);
    return request;
}

net::RoomOptions OptionsFor(const RoomRequest& request) {
    net::RoomOptions options;
    options.open = true;
    options.visible = request.visible;
    options.maxPlayers = std::clamp(request.maxPlayers, 0, 255);  // the service holds it in a byte
    options.props.Set(kMapName, request.mapName);
    options.props.Set(kGameMode, request.gameMode);
    options.props.Set(kRoundDuration, request.roundDuration);
    // A new room starts with its whole round left; with a duration of 150 or less the team search
    // passes it over at once.
    options.props.Set(kRemainingTime, request.roundDuration);
    options.listed = {kMapName, kGameMode, kRoundDuration, kRemainingTime};
    if (request.killLimit > 0) {
        options.props.Set(kKillLimit, request.killLimit);
        options.listed.push_back(kKillLimit);
    }
    return options;
}

std::optional<size_t> PickTeamRoom(const std::vector<net::RoomInfo>& rooms, std::string_view chosenMap) {
    for (size_t i = 0; i < rooms.size(); ++i) {
        const net::RoomInfo& room = rooms[i];
        if (Text(room.props, kGameMode) != kTeamMode || !HasFreePlace(room) || !room.open) continue;
        // The rounded time decides: 150.5 becomes 150 and is refused, 150.6 becomes 151 and
        // passes.
        if (RemainingTime(room) <= kMinimumRemainingTime || IsPrivate(room.name)) continue;
        if (!chosenMap.empty() && Text(room.props, kMapName) != chosenMap) continue;
        return i;
    }
    return std::nullopt;
}

std::optional<size_t> PickFreeForAllRoom(const std::vector<net::RoomInfo>& rooms, std::string_view map) {
    for (size_t i = 0; i < rooms.size(); ++i) {
        const net::RoomInfo& room = rooms[i];
        if (Text(room.props, kGameMode) != kFreeForAllMode || !HasFreePlace(room) || !room.open) continue;
        if (IsPrivate(room.name) || Text(room.props, kMapName) != map) continue;
        return i;
    }
    return std::nullopt;
}

std::optional<size_t> FindPrivateRoom(const std::vector<net::RoomInfo>& rooms, std::string_view typedName) {
    std::string wanted = std::string(kPrivatePrefix) + std::string(typedName);
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (rooms[i].name == wanted && HasFreePlace(rooms[i]) && rooms[i].open) return i;
    }
    return std::nullopt;
}

std::vector<net::RoomInfo> OpenRooms(const std::vector<net::RoomInfo>& update) {
    std::vector<net::RoomInfo> open;
    for (const auto& room : update)
        if (room.open && !room.removed) open.push_back(room);
    return open;
}

std::string PlayersText(int players) {
    return std::to_string(players + 4) + "/8";
}

int RestoredIndex(std::optional<int> saved, int count, int fallback) {
    if (!saved) return fallback;
    return *saved < 0 || *saved >= count ? fallback : *saved;
}

int ClampIndex(int index, int count) {
    // An empty table gives 0, since std::clamp needs its upper bound not below its lower;
    // otherwise index 7 of 5 entries gives 4.
    return count <= 0 ? 0 : std::clamp(index, 0, count - 1);
}

std::string Nickname(std::string_view playerName) {
    size_t first = playerName.find_first_not_of(" \t\r\n");
    size_t last = playerName.find_last_not_of(" \t\r\n");
    std::string name =
        first == std::string_view::npos ? std::string() : std::string(playerName.substr(first, last - first + 1));
    if (name.empty() || GameProfanityFilter::ContainsProfanity(name))
        name = "Player " + std::to_string(Random::Range(11111, 99999));
    return name;
}

std::string ClockText(int seconds) {
    char text[8];
    // 3725 seconds is 62 minutes and 5 seconds, shown as "02:05".
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

std::optional<int> NationCountry(int toggle, int toggleCount) {
    // The upper bound is exclusive, and max keeps the range from being empty: fewer than two
    // toggles still give country 1.
    if (toggle == 0) return Random::Range(1, std::max(2, toggleCount));
    if (toggle < 1 || toggle > 10) return std::nullopt;
    // Toggles count from 1 and the table from 0: toggle 3 takes entry 2, country 4.
    return kNationCountries[toggle - 1];
}

std::string OfflineRoomName() {
    return "Oda" + std::to_string(Random::Range(0, 1000000));
}

}  // namespace fv::lobby
