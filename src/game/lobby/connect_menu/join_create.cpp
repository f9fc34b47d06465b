// The one way into a room: join the named room or create it, then load its map. Its failures and
// the cancel buttons return the player to the screen the attempt came from.
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "game/core/profanity_filter.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/country_choice.h"
#include "game/lobby/league_opponent.h"
#include "game/lobby/save_keys.h"
#include "services/rooms/rooms.h"

#include <utility>

namespace fv {

namespace {

constexpr float kMasterWait = 10;  // seconds to reach the master server before giving up
constexpr float kRetryWait = 8;    // before the one retry of a refused request
constexpr float kStep = 0.25f;

constexpr const char* kMenuScene = "Menu";
constexpr const char* kStartupScene = "Startup";

void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

/// A map this game can load: a registered scene that is not one of the game's own two.
bool IsKnownMap(const std::string& name) {
    return !name.empty() && name != kMenuScene && name != kStartupScene && Scenes::Has(name);
}

}  // namespace

Routine ConnectMenu::JoinCreateRoom(lobby::RoomRequest request) {
    request.name = GameProfanityFilter::SanitizeRoomName(request.name);
    // The card's clock tells the time spent on this attempt, from the search that led here if any.
    if (!loadingBarGO || !loadingBarGO->activeSelf()) loadingSayacInt = 0;
    Show({loadingBarGO});
    Hide({createPanelButtons});
    ShowText(loadingText, "Searching...");
    ShowText(gameSelectInfo, "");
    ShowText(createDurumText, "Creating a Room...");
    log::Info("[Menu] Begin joining/creating new room");

    if (client().offlineMode()) client().SetOfflineMode(false);
    if (!client().IsConnected()) {
        client().SetAppVersion(networkVersion);
        client().Connect();
    }
    co_await Seconds(2);
    ShowText(createDurumText, "Connecting...");
    // A connection that will not start is asked again, within the same time limit.
    for (float waited = 0; !(client().OnMasterServer() && client().IsConnectedAndReady()) && waited < kMasterWait;
         waited += kStep) {
        if (client().state() == rooms::ClientState::Disconnected) client().Connect();
        co_await RealSeconds(kStep);
    }

    client().SetNickname(lobby::Nickname(playerName));
    auto fail = [this] { ReturnToGameSelect("", kUnableToConnect); };
    if (!client().IsConnected() || !client().OnMasterServer()) {
        fail();
        co_return;
    }
    net::RoomOptions options = lobby::OptionsFor(request);
    bool accepted = client().JoinOrCreateRoom(request.name, options);
    if (!accepted) {
        ShowText(createDurumText, "Connecting...");
        for (float waited = 0; !(client().OnMasterServer() && client().IsConnectedAndReady()) && waited < kRetryWait;
             waited += kStep)
            co_await RealSeconds(kStep);
        if (client().OnMasterServer() && client().IsConnectedAndReady())
            accepted = client().JoinOrCreateRoom(request.name, options);
    }
    if (!accepted) fail();
}

void ConnectMenu::OnJoinedRoom() {
    if (const rooms::Player* me = client().localPlayer()) {
        client().SetPlayerProperties(me->actor,
                                     {{lobby::kUlkeInt, SaveManager::GetInt(lobby::keys::kUlkeInt, 0)},
                                      {lobby::kRakipUlkeInt, SaveManager::GetInt(lobby::keys::kGelenUlke, 0)},
                                      {lobby::kArmorLv, SaveManager::GetInt(lobby::keys::kArmorSeviye, 0)}});
    }
    log::Info("[Menu] Done joining/creating new room");
    std::string map = client().roomProperties().Get<std::string>(lobby::kMapName).Or("");
    if (!IsKnownMap(map)) {
        // Another player's room may name any map: only ours load, and the queue never stays paused.
        log::Warn("[Menu] room {} names the map \"{}\", which this game does not have",
                  client().room() ? client().room()->name : "", map);
        StopAllRoutines();
        client().LeaveRoom();
        client().SetQueuePaused(false);
        SinglePlayerStarting = false;
        bool fromCreate = createRoom || returnToCustomGameCreatePanel;
        ReturnToGameSelect(kMapMissing, kMapMissing);
        if (fromCreate) {
            Show({createEkrani});
            Hide({gameSelectEkrani});
        }
        StartRoutine(LoadingSayac(), "LoadingSayac");
        return;
    }
    client().SetQueuePaused(true);
    StartRoutine(Loading(), "Loading");
}

Routine ConnectMenu::Loading() {
    std::string map = client().roomProperties().Get<std::string>(lobby::kMapName).Or("");
    if (!client().InRoom() || map.empty()) co_return;
    ao = Scenes::LoadAsync(map);
    while (ao && !ao->isDone()) {
        ShowText(loadingText, "%" + std::to_string(static_cast<int>(ao->progress() * 100)));
        co_await NextFrame{};
    }
}

void ConnectMenu::ReturnToGameSelect(const std::string& info, const std::string& status) {
    Show({gameSelectEkrani, createPanelButtons, hangarPerde});
    Hide(
        {loadingBarGO, searcingTheRoom, lobbyEkrani, createEkrani, girisEkrani, randomMapShowCase, secilenMapShowCase});
    ShowText(gameSelectInfo, info);
    ShowText(createDurumText, status);
}

void ConnectMenu::OnCreateRoomFailed(int, const std::string&) {
    OnJoinRoomFailed(0, "create");
}

void ConnectMenu::OnJoinRoomFailed(int, const std::string& message) {
    if (SinglePlayerStarting) {
        SinglePlayerStarting = false;
        return;
    }
    if (SaveManager::GetInt(lobby::keys::kSingleMode, 0) == 1) return;
    log::Info("[Menu] {} failed", message == "create" ? "creating a room" : "joining a room");
    if (createRoom || returnToCustomGameCreatePanel) {
        Show({createEkrani, hangarPerde});
        Hide({gameSelectEkrani, loadingBarGO, searcingTheRoom, randomMapShowCase, secilenMapShowCase});
        ShowText(createDurumText, kUnableToConnect);
        ShowText(gameSelectInfo, kUnableToConnect);
        createRoom = returnToCustomGameCreatePanel = false;
    } else {
        ReturnToGameSelect(kUnableToConnect, kUnableToConnect);
    }
    StopAllRoutines();
    StartRoutine(LoadingSayac(), "LoadingSayac");
}

void ConnectMenu::OnDisconnected(const std::string&) {
    if (disconnectingForRefresh) {
        disconnectingForRefresh = false;
        return;
    }
    if (disconnectingForSearchRoom) return;
    if (SinglePlayerStarting) {
        SinglePlayerStarting = false;
        return;
    }
    if (SaveManager::GetInt(lobby::keys::kSingleMode, 0) == 1) return;
    StopAllRoutines();
    refreshingRooms = false;
    ReturnToGameSelect(kUnableToConnect, kConnectionProblem);
    StartRoutine(LoadingSayac(), "LoadingSayac");
}

void ConnectMenu::CancelPlay() {
    Click();
    StopAllRoutines();
    refreshingRooms = disconnectingForSearchRoom = false;
    searchRoomAndJoinHandle = {};
    // A map that was loading for the room would open with no room and no match: it is dropped.
    Scenes::Cancel(std::exchange(ao, nullptr));
    if (client().InRoom()) client().LeaveRoom();
    // A cancelled offline start (the tutorial, a level, "VS") gives the online service back.
    if (client().offlineMode()) {
        client().Disconnect();
        client().SetOfflineMode(false);
    }
    // A cancel between joining and the map's load must not leave the queue paused.
    client().SetQueuePaused(false);
    Hide({loadingBarGO, searcingTheRoom, vsPaneli, randomMapShowCase, secilenMapShowCase});
    // The attempt's progress ("Creating a Room...") is over: the panel it returns to says nothing.
    ShowText(createDurumText, "");
    if (LigSistemi::Static) LigSistemi::Static->Reset();
    if (returnToMainOnCancel) {
        // The tutorial starts from the entry panel, and goes back to it; what a first run asks
        // after the tutorial comes now.
        returnToMainOnCancel = false;
        Hide({gameSelectEkrani, lobbyEkrani, createEkrani});
        FirstRunScreens();
        // The country picker of a first start stays on top until a country is chosen.
        bool picking =
            UlkeSecim::Static && UlkeSecim::Static->ulkeSecPanel && UlkeSecim::Static->ulkeSecPanel->activeSelf();
        if (!picking) {
            Hide({hangarPerde});
            Show({girisEkrani});
        }
    } else if (returnToCustomGameOnCancel) {
        returnToCustomGameOnCancel = false;
        Hide({gameSelectEkrani});
        if (returnToCustomGameCreatePanel) {
            Show({createEkrani});
            Hide({lobbyEkrani});
            createRoom = true;
        } else {
            Show({lobbyEkrani});
            Hide({createEkrani});
            createRoom = false;
        }
    } else {
        Hide({lobbyEkrani, createEkrani});
        Show({gameSelectEkrani});
    }
    Show({createPanelButtons});
    StartRoutine(LoadingSayac(), "LoadingSayac");
}

void ConnectMenu::CancelSearchRoom() {
    disconnectingForSearchRoom = false;
    if (searchRoomAndJoinHandle) {
        StopRoutine(searchRoomAndJoinHandle);
        searchRoomAndJoinHandle = {};
    }
    refreshingRooms = false;
    Hide({searcingTheRoom, loadingBarGO});
    Show({createPanelButtons});
    Click();
}

void ConnectMenu::MainMenu() {
    if (Scenes::activeIndex() != 0) return;
    Click();
    StopAllRoutines();
    if (client().InRoom()) client().LeaveRoom();
}

Routine ConnectMenu::LoadingSayac() {
    while (true) {
        ShowText(loadingSayacText, lobby::ClockText(loadingSayacInt));
        co_await Seconds(1);
        ++loadingSayacInt;
    }
}

void ConnectMenu::Update() {
    if (searcingTheRoom && searcingTheRoom->activeSelf() &&
        (Input::GetKeyDown("escape") || Input::GetKeyDown("backspace")))
        CancelSearchRoom();
}

}  // namespace fv
