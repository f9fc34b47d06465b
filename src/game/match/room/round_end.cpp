// Round end and the next round. The master decides when a round ends and who won, and starts the
// next one 7 s later; every client follows "GameStatus" through the room-properties callback.
#include "engine/scene/scenes.h"
#include "game/core/game_settings.h"
#include "game/core/screens/screen_fader.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/room_rules.h"
#include "game/match/player_network_info.h"
#include "game/match/room/room_controller.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "services/rooms/rooms.h"

namespace fv {

using namespace match;
using rooms::Rooms;

// Ends the round only when the time has run out and both the room clock and referenceTime are
// positive; otherwise the tick goes to RepairReferenceTime. In team mode a ghost score, where the
// spawner has one, decides instead of the team scores. A mode that is neither team nor
// free-for-all ends as kDrawOrEnd with winner 0, meaning no winner.
void RoomController::RoundEndCheck() {
    float clock = static_cast<float>(RoomClock());
    if (!(currentRoundTime < 0.1f && clock > 0 && referenceTime > 0)) {
        RepairReferenceTime();
        return;
    }
    int status = kDrawOrEnd;
    int winner = 0;
    if (currentGameMode == lobby::kTeamMode) {
        int kill = 0, death = 0, side = 0;
        if (networkedSpawner && networkedSpawner->GhostScore(kill, death, side))
            status = GhostRoundResult(kill, death, side);
        else
            status = TeamRoundResult(teamAScore, teamBScore);
    } else if (currentGameMode == lobby::kFreeForAllMode) {
        // The list is refreshed first because its front entry is taken as the winner; an empty
        // list leaves winner at 0.
        RefreshPlayerList_AI();
        if (!teamAPlayers.empty()) winner = teamAPlayers.front();
    }
    ResetGameStatus(status, winner);
}

// Serves both changes, into the end phase and back to kPlaying. Restamping referenceTime makes the
// coming phase count from this moment. previousGameStatus is left alone on purpose:
// OnRoomPropertiesUpdate compares against it, so the master still runs OnRoundEnded or OnNextRound
// when the echo arrives.
void RoomController::ResetGameStatus(int statusIndex, int winner) {
    auto& client = Rooms::client();
    referenceTime = static_cast<float>(RoomClock());
    if (client.InRoom()) {
        net::Properties props{{match::room::kReferenceTime, referenceTime},
                              {match::room::kRT, kRemainingTimeMark},
                              {match::room::kGameStatus, statusIndex}};
        // Scores are zeroed only for a new round. At a round's end they must stay in the room,
        // since MVP_Control reads them throughout the end phase.
        if (statusIndex == kPlaying) {
            props.Set(match::room::kTeamAScore, 0);
            props.Set(match::room::kTeamBScore, 0);
            for (int slot = 0; slot < kBotSlots; ++slot) {
                props.Set(BotKey(match::room::kAIKillCount, kFirstBotId + slot), 0);
                props.Set(BotKey(match::room::kAIDeathCount, kFirstBotId + slot), 0);
            }
        }
        // Winner 0 is written as an empty value rather than left out, so the last round's winner
        // does not stay in the room.
        props.Set(match::room::kWinningPlayer, winner ? net::Value(net::PlayerId{winner}) : net::Value());
        client.SetRoomProperties(props);
    }
    // The master acts on its own write at once, so the decision is taken once; the reactions come
    // with the echo, as on every client.
    currentGameStatus = statusIndex;
    // Arms the one-time SkipScoreBoard step of TickEndPhase again.
    resetledi = false;
}

// Compares the room's own scores, so 12 to 9 passes 1 and 9 to 12 passes 2. Equal scores under a
// won status make no call.
void RoomController::MVP_Control() {
    auto h = hud();
    if (!h) return;
    if (currentGameStatus == kTeamAWon || currentGameStatus == kTeamBWon) {
        const net::Properties& props = Rooms::client().roomProperties();
        int a = props.Get<int>(match::room::kTeamAScore).Or(0), b = props.Get<int>(match::room::kTeamBScore).Or(0);
        if (a != b) h->MVP(a > b ? 1 : 2);
    } else if (currentGameStatus == kDrawOrEnd) {
        h->MVP(0);
    }
}

void RoomController::TickEndPhase() {
    MVP_Control();
    showBuyMenu = showOptions = false;
    showScoreBoard = false;  // the end phase belongs to the result screens
    // currentRoundTime is reused as the end phase's countdown: with 7 s, 65 tenths since
    // referenceTime leave 0.5 s.
    currentRoundTime = kEndPhaseSeconds - ElapsedTenths(static_cast<float>(RoomClock()), referenceTime) / 10.0f;
    roundTimeString = "00:00";
    Guard("HATA OLDU", [&] {
        if (auto h = hud()) h->SpawnButtonlariniKapat();
    });
    // This threshold lies above the master's 0.1 below, so the result screen is closed before the
    // status changes, even when one long frame passes both. resetledi keeps it to one call, and
    // roundEndShownHere_ tells OnNextRound that no catch-up is needed.
    if (currentRoundTime < 0.2f && !resetledi) {
        resetledi = true;
        roundEndShownHere_ = true;
        if (auto h = hud()) h->SkipScoreBoard();
    }
    if (Rooms::client().isMasterClient() && currentRoundTime < 0.1f) ResetGameStatus(kPlaying, 0);
}

// ---- Room callbacks ------------------------------------------------------------------------------

void RoomController::OnRoomPropertiesUpdate(const net::Properties&) {
    auto& client = Rooms::client();
    // An update skipped here leaves previousGameStatus as it was, so a later one still notices the
    // change of status.
    if (!client.InRoom() || !doneSetup) return;
    // Reads the room's full properties, not the changed ones passed in. A key that is absent
    // leaves its field as it stands; only the winner falls back to a default.
    const net::Properties& props = client.roomProperties();
    GetTeamScores();
    if (auto r = props.Get<float>(match::room::kReferenceTime)) referenceTime = r.value;
    if (auto s = props.Get<int>(match::room::kGameStatus)) currentGameStatus = s.value;
    if (auto m = props.Get<std::string>(match::room::kGameMode)) currentGameMode = m.value;
    if (auto d = props.Get<float>(match::room::kRoundDuration)) roundDuration = d.value;
    if (auto k = props.Get<int>(match::room::kKillLimit)) currentKillLimit = k.value;
    winningPlayer = props.Get<net::PlayerId>(match::room::kWinningPlayer).Or({}).actor;

    // This callback also runs for changes such as a score, so the comparison with
    // previousGameStatus keeps each reaction to once per change.
    if (currentGameStatus != kPlaying) {
        StopRoutine("RespawnCountdown");
        if (currentGameStatus != previousGameStatus) OnRoundEnded();
    } else if (previousGameStatus != kPlaying) {
        OnNextRound();
    }
}

void RoomController::OnRoundEnded() {
    ++roundsEnded;
    RefreshPlayerList_AI();
    BotStop();
    if (ourPlayer && ourPlayer->playerWeapons) ourPlayer->playerWeapons->gameObject().SetActive(false);
    showScoreBoard = false;
    roundTimeString = "00:00";
    ParkCamera();
    // Cleared at each round's end, then set by TickEndPhase or, failing that, by OnNextRound.
    roundEndShownHere_ = false;
    const rooms::Player* me = Me();
    // winningPlayer was read earlier in the same callback. Only free-for-all names a winner,
    // through RoundEndCheck or FreeForAllKillLimit.
    if (me && winningPlayer == me->actor) StartRoutine(WinnerCash());
    previousGameStatus = currentGameStatus;
}

// Where killCash passes a body part to AddKillCash, the win passes -1.
Routine RoomController::WinnerCash() {
    co_await Seconds{0.35f};
    AddKillCash(-1);
}

void RoomController::OnNextRound() {
    auto& client = Rooms::client();
    // Only the master writes the shared counters; the steps after this block run on every client.
    if (client.isMasterClient()) {
        StopRoutine("KillDeathReset");
        StartRoutine(KillDeathReset(), "KillDeathReset");
        if (networkedSpawner) networkedSpawner->ResetGhostScore();
    }
    ResetKillDeathsFromScript();
    if (const rooms::Player* me = Me())
        if (auto team = me->props.Get<int>(match::player::kTeam)) {
            ourTeam = team.value;
            GameSettings::ourTeam = ourTeam;
        }
    previousGameStatus = kPlaying;
    // A client that stalled through the end phase's last moment still gets its result and respawn.
    if (!roundEndShownHere_) {
        roundEndShownHere_ = true;
        if (auto h = hud()) h->CatchUpRoundEnd();
    }
    // Without a HUD nobody can press a spawn button, so the respawn starts here, and
    // RespawnCountdown then spawns the soldier itself. Team 0 has no side and is not spawned.
    if (!hud() && ourTeam != 0) PrepareRespawn(ourTeam, false);
}

Routine RoomController::KillDeathReset() {
    while (Rooms::client().players().empty()) co_await NextFrame{};
    for (const rooms::Player* p : Rooms::client().players())
        Rooms::client().SetPlayerProperties(p->actor, {{match::player::kKills, 0}, {match::player::kDeaths, 0}});
}

// Runs for any player's change, since another player's kill can reach the limit. Health and armor
// are taken only when both are present.
void RoomController::OnPlayerPropertiesUpdate(const rooms::Player&, const net::Properties&) {
    if (!doneSetup) return;
    RefreshPlayerList_AI();
    if (const rooms::Player* me = Me())
        if (auto hp = me->props.Get<int>(match::player::kPlayerHP),
            armor = me->props.Get<int>(match::player::kPlayerArmor);
            hp && armor) {
            currentHP = hp.value;
            currentArmor = armor.value;
        }
    FreeForAllKillLimit();
}

void RoomController::FreeForAllKillLimit() {
    auto& client = Rooms::client();
    // ResetGameStatus changes currentGameStatus at once, so further updates arriving before the
    // echo stop here and cannot end the round twice.
    if (!client.isMasterClient() || currentGameStatus != kPlaying || currentGameMode != lobby::kFreeForAllMode) return;
    if (teamAPlayers.empty()) return;
    const rooms::Player* leader = client.FindPlayer(teamAPlayers.front());
    // A leader that FindPlayer does not return counts as 0 kills.
    int kills = leader ? leader->props.Get<int>(match::player::kKills).Or(0) : 0;
    float since = static_cast<float>(RoomClock()) - referenceTime;
    if (KillLimitReached(kills, currentKillLimit, since)) ResetGameStatus(kDrawOrEnd, teamAPlayers.front());
}

// ---- Leaving -------------------------------------------------------------------------------------

namespace {
void BackToMenu() {
    if (ScreenFader::Instance())
        ScreenFader::LoadSceneWithFade(1, 0.35f, 0.35f);
    else
        Scenes::Load(1);
}
}  // namespace

void RoomController::OnLeftRoom() {
    // leavingRoom marks a departure that was asked for: it goes straight to the menu, with no
    // lost-connection notice.
    if (leavingRoom) {
        leavingRoom = false;
        BackToMenu();
        return;
    }
    StopRoutine("LostConnection");
    StartRoutine(LostConnection(), "LostConnection");
}

void RoomController::OnDisconnected(const std::string&) {
    // The flag is not cleared here; OnLeftRoom does that and loads the menu.
    if (leavingRoom) return;
    // A single loss can raise both callbacks, so a LostConnection still waiting is stopped before
    // a new one starts.
    StopRoutine("LostConnection");
    StartRoutine(LostConnection(), "LostConnection");
}

Routine RoomController::LostConnection() {
    if (auto h = hud()) h->ShowLostConnection();
    ConnectMenu::roomLost = true;
    co_await Seconds{0.3f};
    BackToMenu();
}

}  // namespace fv
