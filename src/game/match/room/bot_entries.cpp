// The bots' scoreboard entries in the room's properties: written by the master alone, so they
// survive a change of master and reach players who join later.
#include "game/match/player_network_info.h"
#include "game/match/room/room_controller.h"
#include "services/rooms/net_view.h"

namespace fv {

using namespace match;
using rooms::Rooms;

namespace {

bool MasterInRoom() {
    auto& client = Rooms::client();
    return client.InRoom() && client.isMasterClient();
}

// Reading needs a live connection and a room but not the master's role, so each client can show
// the bots' entries.
bool CanRead() {
    auto& client = Rooms::client();
    return client.IsConnected() && client.InRoom();
}

}  // namespace

// Sets the mark that `IsRespanwable` tests; `ReadStartState` puts it back to 0 when a master opens
// a round.
void RoomController::AIRespawn() {
    if (MasterInRoom()) Rooms::client().SetRoomProperties({{match::room::kAIspawn, 1}});
}

// True while the mark is present and not 1. A missing or unreadable mark counts as false, so
// nothing respawns before the master has written the start state.
bool RoomController::IsRespanwable() const {
    if (!Rooms::client().InRoom()) return false;
    auto spawned = Rooms::client().roomProperties().Get<int>(match::room::kAIspawn);
    return spawned.ok() && spawned.value != 1;
}

// Gives the bot its own set of keys, with kills and deaths starting at 0. Only the property write
// depends on being master; the join line after it is sent by whichever client calls.
void RoomController::AddBotsInfoToRoom(int playerID, const std::string& playerName, int countryID, int teamID,
                                       int weaponIndex) {
    if (MasterInRoom())
        Rooms::client().SetRoomProperties({{BotKey(match::room::kAIName, playerID), playerName},
                                           {BotKey(match::room::kAICountry, playerID), countryID},
                                           {BotKey(match::room::kAIWeapon, playerID), weaponIndex},
                                           {BotKey(match::room::kAIKillCount, playerID), 0},
                                           {BotKey(match::room::kAIDeathCount, playerID), 0}});
    JoinedTeamAI(teamID, playerName);
}

// Takes the count before this kill: 4 passed in is stored and sent as 5. The property keeps the
// total for those who join later, while the call updates the clients already here. A total is sent
// rather than a step, so hearing it twice does not count twice.
void RoomController::AddAIKill(int playerID, int killCount) {
    if (!MasterInRoom()) return;
    int kills = killCount + 1;
    Rooms::client().SetRoomProperties({{BotKey(match::room::kAIKillCount, playerID), kills}});
    if (view) view->RPC(match::calls::kAddAIKillToPlayerInfo, net::Target::All, playerID, kills);
}

// Counts like `AddAIKill`, from the value before the kill; `AddAIDeath` sets the stored strike
// back to 0.
void RoomController::UpdateStrikeForAI(int playerID, int strikeCount) {
    if (!MasterInRoom()) return;
    int strike = strikeCount + 1;
    Rooms::client().SetRoomProperties({{BotKey(match::room::kAIStrikeCount, playerID), strike}});
    if (view) view->RPC(match::calls::kAddAIStrikeToPlayerInfo, net::Target::All, playerID, strike);
}

// Unlike the kill count, `deathCount` is stored as given, so the caller passes the total that
// already includes this death. The strike ends in the same write, so no client sees the new death
// beside the old strike.
void RoomController::AddAIDeath(int playerID, int deathCount) {
    if (!MasterInRoom()) return;
    Rooms::client().SetRoomProperties({{BotKey(match::room::kAIDeathCount, playerID), deathCount},
                                       {BotKey(match::room::kAIStrikeCount, playerID), 0}});
    if (view) view->RPC(match::calls::kAddAIDeathPlayerInfo, net::Target::All, playerID, deathCount);
}

// Adds one to the score found in the room, taking a missing score as 0, so the first point writes
// 1. A team other than 1 or 2 changes nothing.
void RoomController::AddTeamScoreAI(int teamID) {
    if (!MasterInRoom()) return;
    const net::Properties& props = Rooms::client().roomProperties();
    if (teamID == 1)
        Rooms::client().SetRoomProperties(
            {{match::room::kTeamAScore, props.Get<int>(match::room::kTeamAScore).Or(0) + 1}});
    else if (teamID == 2)
        Rooms::client().SetRoomProperties(
            {{match::room::kTeamBScore, props.Get<int>(match::room::kTeamBScore).Or(0) + 1}});
}

// `aiName` holds the last answer and is returned unchanged when the room cannot be read. In a
// room, a value of the wrong type gives "Unknown" and a missing one an empty name, so the two
// cases can be told apart.
std::string RoomController::GetAIName(int playerID) {
    if (!CanRead()) return aiName;
    auto read = Rooms::client().roomProperties().Get<std::string>(BotKey(match::room::kAIName, playerID));
    if (read.ok())
        aiName = read.value;
    else if (read.status == net::ReadStatus::WrongType)
        aiName = "Unknown";
    else
        aiName.clear();
    return aiName;
}

namespace {
// Shared by the four number getters below. `field` is the caller's own member, passed by
// reference, so the last value of each kind is kept apart and still answers while the room cannot
// be read.
int ReadBotInt(const char* prefix, int playerID, int& field) {
    if (!CanRead()) return field;
    field = Rooms::client().roomProperties().Get<int>(BotKey(prefix, playerID)).Or(0);
    return field;
}
}  // namespace

int RoomController::GetAICountryID(int playerID) {
    return ReadBotInt(match::room::kAICountry, playerID, aiCountryID);
}
int RoomController::GetAIKillCount(int playerID) {
    return ReadBotInt(match::room::kAIKillCount, playerID, aiKillCount);
}
int RoomController::GetAIDeathCount(int playerID) {
    return ReadBotInt(match::room::kAIDeathCount, playerID, aiDeathCount);
}
int RoomController::GetAIWeaponIndex(int playerID) {
    return ReadBotInt(match::room::kAIWeapon, playerID, aiWeaponIndex);
}

// Clears only the records on this client's bot objects; the counts in the room's properties stay
// as they are. Entries whose object is gone are skipped.
void RoomController::ResetKillDeathsFromScript() {
    for (auto& o : playersAI) {
        if (!o) continue;
        if (auto info = o->Get<PlayerNetworkInfo>()) info->killCount = info->deathCount = 0;
    }
}

void RoomController::BotStop() {
    if (networkedSpawner) networkedSpawner->SetBotsStopped(true);
}

void RoomController::BotPlay() {
    if (networkedSpawner) networkedSpawner->SetBotsStopped(false);
}

// Only the master pushes, so a newcomer does not get the same records from every client. Each
// arrival starts a routine of its own.
void RoomController::OnPlayerEnteredRoom(const rooms::Player&) {
    if (Rooms::client().isMasterClient() && networkedSpawner) StartRoutine(LateJoinerPush());
}

// The waits add up, since each starts after the push before it: delays of 1 and 3 would push at 1
// and 4 seconds. The master's role is checked again after each wait because it can pass to another
// client meanwhile.
Routine RoomController::LateJoinerPush() {
    for (float delay : SyncBotInfosDelays) {
        co_await Seconds{delay};
        if (!Rooms::client().isMasterClient()) co_return;
        if (networkedSpawner) networkedSpawner->SyncBotInfosToNewJoiners();
    }
}

}  // namespace fv
