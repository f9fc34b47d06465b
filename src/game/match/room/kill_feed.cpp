// The kill feed: a line is composed where the event happens, sent to every client, and coloured
// by each viewer from its own side. Also the kill cash and the counter calls for players.
#include "game/core/game_settings.h"
#include "game/match/room/room_controller.h"
#include "services/rooms/net_view.h"

namespace fv {

using namespace match;
using rooms::Rooms;

namespace {

// Read from the room's properties rather than a local counter; 0 when there is no local player or
// no strike yet.
int OwnStreak() {
    const rooms::Player* me = Rooms::client().localPlayer();
    return me ? me->props.Get<int>(match::player::kStrike).Or(0) : 0;
}

}  // namespace

// The left name is this client's own nickname, so the call belongs on the killer's client. Sides
// travel as team numbers because the colour depends on who is looking.
void RoomController::ReportKill(const std::string& killedName, int weaponID, int killedTeam, int) {
    if (view)
        view->RPC(match::calls::kPostActivityRemote, net::Target::All, Rooms::client().nickname(), weaponID, killedName,
                  ourTeam, killedTeam, OwnStreak());
}

// Sends actor numbers instead of names, since each client resolves them through its own lists. The
// killer is sent as -1 when this client is outside a room or has no soldier.
void RoomController::ReportKill_Nation(int killedID, int weaponID, int killedTeam) {
    const rooms::Player* me = Me();
    if (view)
        view->RPC(match::calls::kPostActivityRemote_Nation, net::Target::All, me && ourPlayer ? me->actor : -1,
                  weaponID, killedID, ourTeam, killedTeam);
}

// Takes the killer's name, side and strike from the caller, so it can report a kill that is not
// this client's own.
void RoomController::GhostReportKill(const std::string& killerName, const std::string& killedNameGhost,
                                     int weaponIDGhost, int killedTeamGhost, int ourTeamGhost, int strike) {
    if (view)
        view->RPC(match::calls::kPostActivityRemote, net::Target::All, killerName, weaponIDGhost, killedNameGhost,
                  ourTeamGhost, killedTeamGhost, strike);
}

void RoomController::JoinedTeam(int team) {
    JoinedTeamAI(team, Rooms::client().nickname());
}

// A join travels as a kill line with an empty left name and weapon -1. The side colours the right
// name, and anything but 1 or 2 is sent as 0, so a team of 3 goes out as 0.
void RoomController::JoinedTeamAI(int team, const std::string& name) {
    if (view)
        view->RPC(match::calls::kPostActivityRemote, net::Target::All, std::string(), -1, name + " joined", 0,
                  team == 1 || team == 2 ? team : 0, 0);
}

// Uses the same remote call as a bot's kill but passes the count on unchanged: the caller has
// already added the kill. No room property is written here.
void RoomController::AddKillForPlayer(int playerID, int killCount) {
    if (view) view->RPC(match::calls::kAddAIKillToPlayerInfo, net::Target::All, playerID, killCount);
}

void RoomController::UpdateStrikeForPlayer(int playerID, int strikeCount) {
    if (view) view->RPC(match::calls::kUpdateStrikeToPlayerInfo, net::Target::All, playerID, strikeCount);
}

void RoomController::AddKillCash(int bodyPart) {
    totalCash -= KillCash(bodyPart);
}

// The player list is rebuilt before the line is added. Both side numbers are turned into colours
// against this client's own team, so one message can look different on two screens. The 5 is the
// line's timer, which `AgeActionReports` runs down in seconds.
void RoomController::PostActivityRemote(const std::string& leftText, int middleText, const std::string& rightText,
                                        int leftColorRef, int rightColorRef, int strike) {
    RefreshPlayerList_AI();
    int viewer = GameSettings::ourTeam;
    AppendReport({leftText, middleText, rightText, FeedColor(leftColorRef, viewer), FeedColor(rightColorRef, viewer), 5,
                  strike});
}

// Unlike the plain feed, the colours here come from the side numbers alone, without the viewer's
// team, and the strike is sent on as 0.
void RoomController::PostActivityRemote_Nation(int killerID, int middleText, int killedID, int leftColorRef,
                                               int rightColorRef) {
    const rooms::Player* me = Me();
    // The four names are indexed by actor number; anyone past them is named by the room.
    auto nameOf = [&](int actor) -> std::string {
        // The own player must be tested first, as its actor number may fall among the four names.
        // Actor 2 gives `dostIsimler[2]`, unless this client is actor 2, which gives its nickname;
        // actor 7 is looked up in the room.
        if (me && actor == me->actor) return me->nickname;
        if (actor >= 0 && actor < static_cast<int>(dostIsimler.size())) return dostIsimler[static_cast<size_t>(actor)];
        if (const rooms::Player* p = Rooms::client().FindPlayer(actor)) return p->nickname;
        return {};
    };
    leftText_nation = nameOf(killerID);
    rightText_nation = nameOf(killedID);
    AppendReport(
        {leftText_nation, middleText, rightText_nation, NationColor(leftColorRef), NationColor(rightColorRef), 5, 0});
}

// The newest line is at the back, so trimming from the front drops the oldest: with a limit of 4,
// a fifth line pushes out the first. The flag is raised for each change of the list, here and when
// a line expires.
void RoomController::AppendReport(ActionReport report) {
    actionReports.push_back(std::move(report));
    while (static_cast<int>(actionReports.size()) > GameSettings::actionReportsLimit)
        actionReports.erase(actionReports.begin());
    GameSettings::updateActionReports = true;
}

// Called from `FixedUpdate`, so lines age by physics steps: at 0.02 s a step, a timer of 5 lasts
// about 250 steps. The step that brings a timer to 0 or below leaves the line in place; the next
// one removes it.
void RoomController::AgeActionReports(float dt) {
    for (size_t i = 0; i < actionReports.size(); ++i) {
        if (actionReports[i].timer > 0) {
            actionReports[i].timer -= dt;
        } else {
            actionReports.erase(actionReports.begin() + static_cast<long>(i));
            GameSettings::updateActionReports = true;
            // The line that moves into its place waits for the next step.
        }
    }
}

}  // namespace fv
