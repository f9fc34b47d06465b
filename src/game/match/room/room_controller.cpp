// The controller's life: waking, the start sequence (one step a frame), the per-frame and
// per-physics-step work, the master's heartbeat and the "RT" refresh.
#include "game/match/room/room_controller.h"

#include "engine/audio/source.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/ui/widget.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/economy/ads/analytics_manager.h"
#include "game/lobby/save_keys.h"
#include "game/match/buy/buy_menu.h"
#include "game/match/chat/multiplayer_chat.h"
#include "game/match/dressing/cursor_manager.h"
#include "game/match/map/spawn_manager.h"
#include "game/match/options/options_settings.h"
#include "game/player/fps_mouse_look.h"
#include "game/player/network/player_network.h"
#include "services/rooms/net_view.h"

namespace fv {

using namespace match;
using rooms::Rooms;

// Keeps one controller alive. A second one destroys its own object and returns before `WireCalls`
// and `HearSoldierNews`, so the first keeps its wiring.
void RoomController::Awake() {
    if (Static && Static.Get() != this) {
        Object::Destroy(Ref<Object>(&gameObject()));
        return;
    }
    Static = Ref<RoomController>(this);
    singleMode = SaveManager::GetInt(lobby::keys::kSingleMode) == 1;
    showScoreBoard = true;
    AnalyticsManager::FireGameModeEvent(singleMode ? "Single Game" : "Multi Game");
    WireCalls();
    HearSoldierNews();
}

// The comparisons with `this` matter when a duplicate from `Awake` is destroyed: it must not clear
// the pointers or the kill camera hook of the controller still in use.
void RoomController::OnDestroy() {
    if (Static.Get() == this) {
        Static = {};
        SoldierNews::botKillCam = nullptr;
    }
    if (GameSettings::rc.Get() == this) GameSettings::rc = {};
}

void RoomController::Start() {
    StartRoutine(StartSequence(), "StartSequence");
}

// Spread over frames by the `EndOfFrame` waits. Until `doneSetup` is set near the end, `Update`
// and `FixedUpdate` return at once, so neither sees half-filled state.
Routine RoomController::StartSequence() {
    auto& client = Rooms::client();
    // 1. Flags, the components beside this one and the spectator camera.
    nationFight = SaveManager::GetInt(lobby::keys::kNationMatch) == 1;
    client.SetQueuePaused(false);
    GameSettings::rc = Ref<RoomController>(this);
    GameSettings::menuOpened = true;
    leavingRoom = eneteredBuySpot = showOptions = showBuyMenu = false;
    showScoreBoard = true;
    timeToPurchase = 0;
    totalCash = GameSettings::cnst();
    mc = Get<MultiplayerChat>();
    os = Get<OptionsSettings>();
    sb = Get<ScoreboardWindow>();
    bm = Get<BuyMenu>();
    networkedSpawner = Get<BotSpawnerLink>();
    audioSource = Get<AudioSource>();
    // The windows reach back through `rc`; without it, closing the options could not clear
    // `showOptions`.
    if (os) os->rc = Ref<RoomController>(this);
    if (sb) sb->rc = Ref<RoomController>(this);
    // Handed over by the menu; a controller made before the map had woken takes them itself.
    if (teamASpawnPoints.empty() && teamBSpawnPoints.empty() && SpawnManager::Static)
        SpawnManager::Static->HandTo(*this);
    if (welcomeCamera) cameraMouseLook = welcomeCamera->Get<FPSMouseLook>();
    if (cameraMouseLook) cameraMouseLook->AssignTarget({});
    co_await EndOfFrame{};

    // 2. The local player's start values and the camera's resting pose.
    PublishStart();
    RefreshPlayerList_AI();
    if (welcomeCamera) {
        welcomeCameraTransform = Ref<Transform>(&welcomeCamera->transform());
        // Kept as the pose the spectator camera can return to after it has been moved.
        defaultCamPos = welcomeCameraTransform->position();
        defaultCamRot = welcomeCameraTransform->rotation();
    }
    // Starts the first frame-rate window at full length, so that `Update` does not close it on its
    // first frame.
    timeleft = updateInterval;
    co_await EndOfFrame{};

    // 3. The master opens the round; everyone else takes the round it finds.
    ReadStartState();
    co_await EndOfFrame{};

    // 4. Mode, duration, scores, limit and winner.
    const net::Properties& props = client.roomProperties();
    currentGameMode = props.Get<std::string>(match::room::kGameMode).Or("");
    // Without the property the controller keeps the duration it already has; the kill limit below
    // instead becomes -1 when it is missing.
    if (auto d = props.Get<float>(match::room::kRoundDuration)) roundDuration = d.value;
    GetTeamScores();
    // The status just read counts as the previous one too, so a player joining mid-round starts
    // with no change of status pending.
    previousGameStatus = currentGameStatus;
    currentKillLimit = props.Get<int>(match::room::kKillLimit).Or(-1);
    winningPlayer = props.Get<net::PlayerId>(match::room::kWinningPlayer).Or({}).actor;
    GameSettings::currentGameMode = currentGameMode;
    co_await EndOfFrame{};

    // 5. The nation names, then the loops that run for the controller's whole life.
    FillNationNames();
    // Set only after the clock, scores and names are in place, since it lets the per-frame and
    // per-step work begin.
    doneSetup = true;
    lastMaster_ = client.masterActor();
    StartRoutine(MasterBeat(), "MasterBeat");
    StartRoutine(MasterWatch(), "MasterWatch");
    StartRoutine(RemainingTimeRefresh(), "RemainingTimeRefresh");
    // With no scoreboard to choose a side, the controller takes the smaller one itself.
    if (!sb && !singleMode) {
        int a = static_cast<int>(teamAPlayersAll.size()), b = static_cast<int>(teamBPlayersAll.size());
        // The smaller side gets the player: 3 against 4 gives side 1, 4 against 3 gives side 2,
        // and equal numbers are settled by chance.
        int side = a < b ? 1 : b < a ? 2 : Random::Range(1, 3);
        PrepareRespawn(side, true);
    }
}

// Writes the player's counters back to 0 and its team to 0, meaning no side yet. Health and armour
// start at -1, which keeps them apart from a real 0. Outside a room `Me` is null and nothing is
// published.
void RoomController::PublishStart() {
    auto& client = Rooms::client();
    if (const rooms::Player* me = Me())
        client.SetPlayerProperties(me->actor, {{match::player::kKills, 0},
                                               {match::player::kDeaths, 0},
                                               {match::player::kPing, client.roundTripTime()},
                                               {match::player::kTeam, 0},
                                               {match::player::kPlayerHP, -1},
                                               {match::player::kPlayerArmor, -1}});
}

// The master sets its own fields as well as the properties, so it need not wait for its write to
// come back. The others only read: with no reference time they count the round from now, and with
// no status they assume play.
void RoomController::ReadStartState() {
    auto& client = Rooms::client();
    if (client.isMasterClient()) {
        currentGameStatus = kPlaying;
        referenceTime = static_cast<float>(RoomClock());
        client.SetRoomProperties({{match::room::kReferenceTime, referenceTime},
                                  {match::room::kRT, kRemainingTimeMark},
                                  {match::room::kGameStatus, kPlaying},
                                  {match::room::kTeamAScore, 0},
                                  {match::room::kTeamBScore, 0},
                                  {match::room::kAIspawn, 0}});
    } else {
        const net::Properties& props = client.roomProperties();
        referenceTime = props.Get<float>(match::room::kReferenceTime).Or(static_cast<float>(RoomClock()));
        currentGameStatus = props.Get<int>(match::room::kGameStatus).Or(kPlaying);
    }
}

// Reads saved names under the prefix and an index, "dost0" to "dost3" and likewise for "rakip". A
// missing one becomes "Player" with a random number; that name is not saved, so it can differ
// between clients and matches.
void RoomController::FillNationNames() {
    auto fill = [](std::array<std::string, 4>& names, const char* prefix) {
        for (size_t i = 0; i < names.size(); ++i) {
            std::string key = prefix + std::to_string(i);
            names[i] = SaveManager::HasKey(key) ? SaveManager::GetString(key)
                                                : "Player " + std::to_string(Random::Range(1000, 9000));
        }
    };
    fill(dostIsimler, "dost");
    fill(rakipIsimler, "rakip");
}

// ---- Every frame ---------------------------------------------------------------------------------

void RoomController::Update() {
    if (!doneSetup) return;
    // The flags are the source of truth and the windows follow them each frame. To open or close a
    // window, change its flag: a direct `SetEnabled` from elsewhere would be overwritten here.
    if (os) os->SetEnabled(showOptions);
    if (sb) sb->SetEnabled(showScoreBoard);
    if (bm) bm->SetEnabled(showBuyMenu);
    // The buy menu's key, unless it is being typed into a text field.
    if (!ui::Ui::focused())
        for (const KeyBinding& binding : GameSettings::playerKeys)
            if (std::string_view(binding.action) == "Buy Menu" && Input::GetKeyDown(binding.key)) OpenBuyMenu();
    bool menu = MenuOpen();
    GameSettings::menuOpened = menu;
    // A player without a soldier cannot be standing in a buy spot, so the mark from its last life
    // is dropped.
    if (!ourPlayer) eneteredBuySpot = false;

    float dt = Time::deltaTime();
    timeleft -= dt;
    // Dividing the time scale by the scaled step gives the real rate: at half speed a real 0.02 s
    // frame has a `dt` of 0.01, and 0.5 / 0.01 = 50. The test avoids dividing by zero while time
    // stands still.
    if (dt > 0) accum += Time::timeScale() / dt;
    ++frames;
    if (timeleft <= 0) {
        // The mean of the rates over the window: frames at 50 and 100 give 150 / 2 = 75.
        GameSettings::currentFPS = frames > 0 ? accum / static_cast<float>(frames) : 0;
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
    }
    // Eases towards 5 by a share of the gap: from 10, a 0.02 s frame covers 0.21 of it and gives
    // 8.95. The clamp stops a long frame from overshooting, so from about 0.095 s it lands on 5.
    distance += (5 - distance) * Clamp01(10.5f * dt);

    // `lockState` is 0 for a free cursor and 1 for a locked one. Remembering it means the cursor
    // is touched only when the menu opens or closes, not each frame.
    if (menu && lockState != 0) {
        lockState = 0;
        LockCursor(false);
    } else if (!menu && lockState != 1) {
        lockState = 1;
        LockCursor(true);
    }
}

// The clock and the feed run on physics steps. Every client ticks its own clock, but only the
// master checks for the round's end, so that one client decides it.
void RoomController::FixedUpdate() {
    if (!doneSetup) return;
    AgeActionReports(Time::fixedDeltaTime());
    if (currentGameStatus == kPlaying) {
        TickClock();
        if (Rooms::client().isMasterClient()) RoundEndCheck();
    } else {
        TickEndPhase();
    }
}

// The remaining time is worked out afresh from the shared room clock rather than counted down, so
// a slow client does not drift from the others.
void RoomController::TickClock() {
    currentRoundTime = RemainingSeconds(static_cast<float>(RoomClock()), referenceTime, roundDuration);
    ClockParts parts = ClockOf(currentRoundTime);
    seconds = static_cast<float>(parts.seconds);
    minutes = static_cast<float>(parts.minutes);
    // Many steps fall within one second, so the text is rebuilt only when the shown time changes.
    if (parts.seconds != _lastSeconds || parts.minutes != _lastMinutes) {
        roundTimeString = ClockText(parts);
        _lastSeconds = parts.seconds;
        _lastMinutes = parts.minutes;
    }
}

// A reference below 1 is taken as never set. The round then counts from now, and the new time is
// shared through the room so that the other clients use the same start.
void RoomController::RepairReferenceTime() {
    if (referenceTime >= 1) return;
    auto& client = Rooms::client();
    referenceTime = static_cast<float>(RoomClock());
    if (client.InRoom())
        client.SetRoomProperties(
            {{match::room::kReferenceTime, referenceTime}, {match::room::kRT, kRemainingTimeMark}});
    log::Debug("{}", "Reference time missing, setting it again");
}

// The system can release the cursor when focus is lost, while `lockState` still reads as locked.
// `Update` would then see no change to act on, so the cursor is set again here.
void RoomController::OnApplicationFocus(bool focused) {
    if (focused && doneSetup && !GameSettings::menuOpened)
        CursorManager::SetCursor(true, "RoomController.OnApplicationFocus");
}

// ---- The master's heartbeat ----------------------------------------------------------------------

Routine RoomController::MasterBeat() {
    // Runs on every client and tests the role at each beat, so a new master begins beating without
    // anything having to be started.
    while (true) {
        co_await Seconds{2};
        if (Rooms::client().isMasterClient() && view) view->RPC(match::calls::kSendMasterState, net::Target::All);
    }
}

// The beat goes to all, its sender included; the master has no one to watch and ignores it.
void RoomController::SendMasterState() {
    if (!Rooms::client().isMasterClient()) masterAFKtimeout = kMasterTolerance;
}

// Runs down the tolerance once a second on every client but the master, while beats and arriving
// streams refill it.
Routine RoomController::MasterWatch() {
    while (true) {
        co_await Seconds{1};
        auto& client = Rooms::client();
        if (!client.InRoom() || client.isMasterClient()) continue;
        // A master whose streams still arrive is alive; its beat is only held up behind a lost
        // message that the link is sending again.
        if (client.SilenceOf(client.masterActor()) < 1) masterAFKtimeout = kMasterTolerance;
        const rooms::Player* me = Me();
        const rooms::Player* next = client.NextPlayer(client.masterActor());
        // The last argument is true only on the client whose player comes next after the master,
        // so the watchers do not all claim the role at once.
        WatchTick tick = MasterWatchTick(masterAFKtimeout, static_cast<int>(client.players().size()),
                                         me && next && next->actor == me->actor);
        // Stored before acting, so the countdown carries on from here at the next tick unless a
        // beat refills it.
        masterAFKtimeout = tick.tolerance;
        if (tick.takeOver) {
            log::Info("[Match] the master fell silent; {} takes over", me->nickname);
            client.SetMasterClient(me->actor);
        }
    }
}

void RoomController::OnMasterClientSwitched(const rooms::Player& newMaster) {
    // Whoever comes next starts counting afresh, so a new master is never deposed at once.
    masterAFKtimeout = kMasterTolerance;
    lastMaster_ = newMaster.actor;
    log::Debug("---newMasterClient--- :{}", newMaster.nickname);
}

// Replaces the mark written at the start of a round with the whole seconds left, so 83.7 is sent
// as 83. Like the heartbeat, it runs everywhere but writes only on the master.
Routine RoomController::RemainingTimeRefresh() {
    while (true) {
        co_await Seconds{5};
        auto& client = Rooms::client();
        if (client.isMasterClient() && client.IsConnected() && client.InRoom())
            client.SetRoomProperties({{match::room::kRT, static_cast<int>(currentRoundTime)}});
    }
}

// ---- Helpers -------------------------------------------------------------------------------------

double RoomController::RoomClock() const {
    return Rooms::client().roomTime();
}

// Null outside a room, even if the client still holds a local player, so callers must test the
// result.
const rooms::Player* RoomController::Me() const {
    auto& client = Rooms::client();
    return client.InRoom() ? client.localPlayer() : nullptr;
}

Ref<MatchHud> RoomController::hud() {
    // Searched for on first use and then remembered; while none is found, each call searches again
    // and may return an empty reference.
    if (!hud_) hud_ = Object::FindObjectOfType<MatchHud>(true);
    return hud_;
}

}  // namespace fv
