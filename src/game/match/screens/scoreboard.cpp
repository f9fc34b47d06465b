/*
 * Picks the local player's side when the match scene starts, then fills both team tables whenever
 * the component is enabled. Start reads the saved mode flags and launches two routines: one finds
 * the HUD and leads on to the automatic choice, the other draws a side against the computer. In
 * that mode they meet at ghostPick_, on which the choice waits until the draw has set it. After
 * Start, enabling the component fills the tables at once and again half a second later.
 */
#include "game/match/screens/scoreboard.h"

#include "engine/base/random.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/lobby/save_keys.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/player_info.h"
#include "game/match/player_network_info.h"
#include "game/match/room/room_rules.h"
#include "game/match/screens/match_ui.h"
#include "game/match/session/combo_manager.h"
#include "game/match/templates/room_controller_template.h"
#include "game/player/network/player_network.h"
#include "services/rooms/net_view.h"
#include "services/rooms/rooms.h"

namespace fv {

namespace match_ui {
// Defined beside the table builder in scoreboard_screen.cpp; a signature that differs from that
// definition fails at link time.
void WireTableRows(const Ref<ui::Widget>& table);
}

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kOwnRow{0, 1, 0, 1};

// A row may lack a label, which is skipped. The colour is written along with the text, so a row
// that was green for the own player turns white when someone else moves into it.
void WriteRow(PlayerInfo& row, const std::string& name, const std::string& kills, const std::string& deaths, Color c) {
    for (const auto& [label, text] : {std::pair{row.name, name}, {row.kill, kills}, {row.deaths, deaths}}) {
        if (!label) continue;
        label->SetText(text);
        label->caption.color = c;
    }
}

}  // namespace

int Scoreboard::SmallerSide(int teamA, int teamB, int coin) {
    if (teamA < teamB) return 1;
    if (teamB < teamA) return 2;
    return coin;
}

void Scoreboard::Start() {
    singleMode = SaveManager::GetInt(lobby::keys::kSingleMode, 0) == 1;
    ghostMode = SaveManager::GetInt(lobby::keys::kGhostMode, 0) != 0;
    StartRoutine(NguiGecAc());
    StartRoutine(GhostModeControl());
    started_ = true;
    // From here on the controller enables this component to follow its `showScoreBoard`.
    SetEnabled(false);
}

void Scoreboard::OnEnable() {
    // Enabling can come before Start has read the mode flags; nothing is filled then.
    if (!started_) return;
    // The table is filled as it opens, not half a second later with empty rows until then.
    if (rooms::Rooms::client().InRoom()) ScoreboardWindowNGUI();
    StartRoutine(Refresh());
}

Routine Scoreboard::NguiGecAc() {
    if (auto root = Object::Find("UI Root")) {
        ngui_controlScript = root->Get<NGUI_Control>();
        if (ngui_controlScript) ngui_controlScript->SetEnabled(true);
    }
    // The choice starts at 0.4 s, before the ghost draw at 0.5 s, which is why OtoSpawn has to
    // wait for ghostPick_.
    co_await Seconds{0.4f};
    StartRoutine(OtoSpawn());
}

// The second pass finds the clear flags already spent and writes over the rows in place. The flags
// are set again afterwards, so the next opening starts from blank rows.
Routine Scoreboard::Refresh() {
    co_await Seconds{0.5f};
    if (rooms::Rooms::client().InRoom()) ScoreboardWindowNGUI();
    co_await Seconds{0.1f};
    scoreboardTemizleA = scoreboardTemizleB = true;
}

void Scoreboard::ScoreboardWindowNGUI() {
    if (!rc || !ngui_controlScript) return;
    NGUI_Control& n = *ngui_controlScript;
    int a = rc->teamAScore, b = rc->teamBScore;
    int kill = 0, death = 0, side = 0;
    // GhostScore reports from the player's side: 7 kills and 4 deaths on side 1 give the police 4
    // and the rebels 7. When it returns false the controller's team scores stand.
    if (ghostMode && rc->networkedSpawner && rc->networkedSpawner->GhostScore(kill, death, side)) {
        a = side == 0 ? kill : death;
        b = side == 0 ? death : kill;
    }
    if (n.policeScore) n.policeScore->SetText(std::to_string(a));
    if (n.rebelScore) n.rebelScore->SetText(std::to_string(b));
    FillTable(rc->teamAPlayersAll, n.policeTablo, scoreboardTemizleA, true);
    FillTable(rc->teamBPlayersAll, n.rebelTablo, scoreboardTemizleB, false);
}

// Row i shows list entry i, in the order the table's children were built. `clear` refers to the
// caller's flag and is used up here, so one opening blanks the table once.
void Scoreboard::FillTable(const std::vector<Ref<Object>>& list, const Ref<ui::Widget>& table, bool& clear,
                           bool teamA) {
    if (!table) return;
    match_ui::WireTableRows(table);
    std::vector<Ref<PlayerInfo>> rows;
    for (Transform* child : table->transform().children())
        if (auto info = child->gameObject().Get<PlayerInfo>()) rows.push_back(info);
    auto blank = [&] {
        for (auto& row : rows) {
            WriteRow(*row, "", "", "", kWhite);
            row->SetCountry(-1);
        }
    };
    if (list.empty() || clear) {
        blank();
        clear = false;
        if (list.empty()) return;
    }
    const auto& client = rooms::Rooms::client();
    // Players beyond the built rows are left out: eight players on a six-row table fill six.
    size_t count = std::min(list.size(), rows.size());
    // A reference that went missing while filling (a player who just left) ends this table's fill;
    // the rows already written stay.
    Guard("Scoreboard.FillTable", [&] {
        for (size_t i = 0; i < count; ++i) {
            const Ref<Object>& entry = list[i];
            // A skipped entry leaves its row as it was; later entries do not move up.
            if (!entry) continue;
            PlayerInfo& row = *rows[i];
            auto info = entry->Get<PlayerNetworkInfo>();
            if (!info) continue;
            auto soldier = entry->Get<PlayerNetwork>();
            // An entry without a PlayerNetwork is a bot, whose figures the controller holds under
            // its playerID. An empty name or a country of 0 falls back to the entry's own info.
            if (!soldier) {
                int id = info->playerID;
                std::string name = rc->GetAIName(id);
                int country = rc->GetAICountryID(id);
                WriteRow(row, name.empty() ? info->playerName : name, std::to_string(rc->GetAIKillCount(id)),
                         std::to_string(rc->GetAIDeathCount(id)), kWhite);
                row.SetCountry(country != 0 ? country : info->countryID);
                continue;
            }
            // The owner of a soldier is the owner of its network view, on every client.
            int actor = info->playerID;
            if (auto view = entry->Get<rooms::NetView>(); view && view->ownerActor != 0) actor = view->ownerActor;
            const rooms::Player* owner = client.FindPlayer(actor);
            if (!owner) break;
            int kills = owner->props.Get<int>(match::player::kKills).Or(0);
            int deaths = owner->props.Get<int>(match::player::kDeaths).Or(0);
            bool own = soldier->isMine();
            std::string name = own && !teamA ? info->playerName : owner->nickname;
            WriteRow(row, name, std::to_string(kills), std::to_string(deaths), own ? kOwnRow : kWhite);
            row.SetCountry(info->countryID);
        }
    });
}

Routine Scoreboard::OtoSpawn() {
    // A campaign level has no sides: its own screens bring the soldier in at the checkpoint.
    if (singleMode || SaveManager::GetInt(lobby::keys::kQuickPlayMode, 1) != 1) co_return;
    while (!rooms::Rooms::client().InRoom()) co_await Seconds{0.1f};
    // Without a controller both lists count as empty, and the "Team" properties alone decide.
    int a = rc ? static_cast<int>(rc->teamAPlayersAll.size()) : 0;
    int b = rc ? static_cast<int>(rc->teamBPlayersAll.size()) : 0;
    // A player who has taken a side may not have its soldier here yet (it comes a moment after
    // the join): its "Team" counts it all the same, or two players could end up alone on one side.
    int sidedA = 0, sidedB = 0;
    for (const rooms::Player* p : rooms::Rooms::client().players()) {
        // The local player is still choosing, so a "Team" it already carries must not weigh on the
        // result.
        if (p == rooms::Rooms::client().localPlayer()) continue;
        int side = p->props.Get<int>(match::player::kTeam).Or(0);
        sidedA += side == 1 ? 1 : 0;
        sidedB += side == 2 ? 1 : 0;
    }
    // The larger count is taken, not the sum, because one player can appear in both: 2 soldiers
    // and 3 sided players make 3, not 5.
    a = std::max(a, sidedA);
    b = std::max(b, sidedB);
    int team = 0;
    if (ghostMode) {
        // The bots are made around the player's "Team"; it is the side the ghost pick pressed.
        while (ghostPick_ == 0) co_await Seconds{0.1f};
        team = ghostPick_;
    } else {
        team = SmallerSide(a, b, Random::Range(1, 3));
    }
    // The side is published well before the respawn, so other clients making their own choice can
    // count this player while its soldier is still to come.
    NGUI_Control::WriteOwn(match::player::kTeam, team);
    co_await Seconds{0.1f};
    if (ngui_controlScript) ngui_controlScript->UlkeIsimUpdate();
    co_await Seconds{1};
    if (rc) rc->PrepareRespawn(team, true);
    if (!ghostMode) masterTeamID = team;
}

Routine Scoreboard::GhostModeControl() {
    co_await Seconds{0.5f};
    if (!ghostMode) co_return;
    bool rebels = Random::Range(0, 2) == 1;
    if (ngui_controlScript) {
        if (rebels)
            ngui_controlScript->TeamB();
        else
            ngui_controlScript->TeamA();
    }
    // Set after the press, and even when there is no HUD control, since OtoSpawn would otherwise
    // wait without end.
    ghostPick_ = rebels ? 2 : 1;
}

void Scoreboard::ScoreboardClose() {
    if (rc) rc->showScoreBoard = false;
}

void Scoreboard::TeamA() {
    if (rc) rc->PrepareRespawn(1, true);
}

void Scoreboard::TeamB() {
    if (rc) rc->PrepareRespawn(2, true);
}

void Scoreboard::FFF_Join() {
    if (rc) rc->PrepareRespawn(1, true);
}

// The scoreboard and the buy menu are switched off along with it, so the options do not open on
// top of them.
void Scoreboard::Options() {
    if (!rc) return;
    rc->showScoreBoard = false;
    rc->showBuyMenu = false;
    rc->showOptions = true;
}

void Scoreboard::LeaveRoom() {
    // Raised before the call, so whatever leaving sets off already finds it.
    if (rc) rc->leavingRoom = true;
    rooms::Rooms::client().LeaveRoom();
}

Ref<Object> InstallMatchHud() {
    // The part is registered once per run, while the UI is built on each call; a second
    // registration would put two scoreboards on every new controller.
    static bool installed = false;
    if (!installed) {
        installed = true;
        AddRoomControllerPart([](Object& root) { root.Add<Scoreboard>(); });
    }
    return BuildMatchUi();
}

}  // namespace fv
