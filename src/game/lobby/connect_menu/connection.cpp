// Regions, the connection and the room list.
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/regions.h"
#include "game/lobby/save_keys.h"
#include "game/lobby/screens/room_row.h"
#include "services/rooms/rooms.h"

namespace fv {

namespace {

// How long a search waits for each stage of a fresh list, in real seconds.
constexpr float kMasterTimeLimit = 15;
constexpr float kLobbyTimeLimit = 8;
constexpr float kListTimeLimit = 8;
// At this step the 15-second limit allows about 300 checks and each 8-second one about 160. The
// three waits run one after another, so together they take at most about 31 seconds.
constexpr float kPollStep = 0.05f;

void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

}  // namespace

void Show(std::initializer_list<Ref<Object>> objects) {
    for (const auto& o : objects)
        if (o) o->SetActive(true);
}

void Hide(std::initializer_list<Ref<Object>> objects) {
    for (const auto& o : objects)
        if (o) o->SetActive(false);
}

rooms::RoomClient& ConnectMenu::client() const {
    return rooms::Rooms::client();
}

void ConnectMenu::ShowText(const Ref<ui::Label>& label, const std::string& text) {
    if (label) label->caption.text = text;
}

void ConnectMenu::SelectServer() {
    Click();
    Show({selectServerEkrani, hangarPerde});
    Hide({girisEkrani});
}

void ConnectMenu::ChooseRegion(int index) {
    // Checked before the save, so an index outside the region table is never stored or looked up.
    if (index < 0 || index >= lobby::kRegionCount) return;
    SaveManager::SetInt(lobby::keys::kServer, index);
    Click();
    lobby::UseRegion(client(), lobby::kRegionNames[index]);
    ShowText(serverName, std::string("Server : ") + lobby::kRegionNames[index]);
    Show({girisEkrani});
    Hide({selectServerEkrani, hangarPerde});
}

void ConnectMenu::OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) {
    availableRooms = lobby::OpenRooms(rooms);
    // Set for an empty list too: a region without rooms has still answered, and ReconnectForList()
    // can stop waiting.
    _roomListReceived = true;
    // During a refresh or a search the rows wait. Both routines lower the flag after the reconnect
    // and then draw once themselves.
    if (!refreshingRooms) OdaAramaEkraniCalistir();
}

// The flag is written again after several suspensions, so the reference must outlive them. Both
// callers pass a member of the menu and await the routine to its end.
Routine ConnectMenu::ReconnectForList(bool& plannedFlag) {
    plannedFlag = true;
    // Connecting is tested as well, so an attempt still under way is dropped before the new one
    // begins.
    while (client().IsConnected() || client().state() == rooms::ClientState::Connecting) {
        client().Disconnect();
        co_await NextFrame{};  // the disconnect's callback arrives while the flag is still set
    }
    co_await NextFrame{};
    // Lowered before Connect(), so that a disconnect during the new attempt does not arrive marked
    // as planned.
    plannedFlag = false;
    client().SetOfflineMode(false);
    client().SetAppVersion(networkVersion);
    client().Connect();

    float waited = 0;
    // Running out of time does not end the routine. The later steps still run, and a caller that
    // got no list finds availableRooms empty.
    while (!client().OnMasterServer() && waited < kMasterTimeLimit) {
        co_await RealSeconds(kPollStep);
        waited += kPollStep;
    }
    currentPing = client().roundTripTime();
    availableRooms.clear();
    // Reset before JoinLobby(), so that a list from before the reconnect cannot satisfy the wait
    // below.
    _roomListReceived = false;

    if (!client().InLobby()) client().JoinLobby();
    for (waited = 0; !client().InLobby() && waited < kLobbyTimeLimit; waited += kPollStep)
        co_await RealSeconds(kPollStep);
    // The lobby is part of the condition, so the wait ends at once if the lobby was never entered
    // or has been left.
    for (waited = 0; !_roomListReceived && client().InLobby() && waited < kListTimeLimit; waited += kPollStep)
        co_await RealSeconds(kPollStep);
    if (!_roomListReceived) log::Info("[Menu] no room list arrived in time");
}

Routine ConnectMenu::RefreshRooms() {
    loadingSayacInt = 0;
    Show({loadingBarGO});
    ShowText(loadingText, "Refreshing...");
    refreshingRooms = true;
    // The selection is an index into the list about to be replaced, so it cannot be carried over.
    selectedRoom = -1;
    co_await ReconnectForList(disconnectingForRefresh);
    ShowText(serverName, "Server : " + client().region());
    // Must come before the redraw, which returns early while this flag is set.
    refreshingRooms = false;
    Hide({loadingBarGO});
    OdaAramaEkraniCalistir();
    log::Debug("REFRESH BITTI !");
}

void ConnectMenu::RefreshRoom() {
    Click();
    // Ends a refresh already running, so two never reconnect at once. The clock stops with it and
    // is therefore started again.
    StopAllRoutines();
    StartRoutine(LoadingSayac(), "LoadingSayac");
    StartRoutine(RefreshRooms(), "RefreshRooms");
}

}  // namespace fv

namespace fv {

void ConnectMenu::OdaAramaEkraniCalistir() {
    if (createRoom && roomNameLabel) {
        if (std::string typed = TypedRoomName(); !typed.empty()) roomName = typed;
        return;
    }
    if (refreshingRooms || !roomObjeParent) return;
    // A room's clock changes the list every few seconds; rows that would look the same stay.
    std::string shown = std::to_string(selectedRoom);
    // The key begins with the selection, so choosing another row also forces a redraw. With
    // nothing chosen and one room it reads like "-1|Gaming Room 11111,TDM,3,Rust Harbour".
    for (const auto& room : availableRooms)
        if (!lobby::IsPrivate(room.name))
            shown += "|" + room.name + "," + room.props.Get<std::string>(lobby::kGameMode).Or("") + "," +
                     std::to_string(room.players) + "," + room.props.Get<std::string>(lobby::kMapName).Or("");
    if (shown == roomRowsShown && roomObjeParent->transform().childCount() > 0) return;
    roomRowsShown = shown;
    for (Transform* child : roomObjeParent->transform().children()) Object::Destroy(Ref<Object>(&child->gameObject()));
    int rows = 0;
    for (size_t i = 0; i < availableRooms.size(); ++i) {
        if (lobby::IsPrivate(availableRooms[i].name)) continue;
        ++rows;
        // The row keeps its place in availableRooms, not its place on screen. With a private room
        // at 0, the first visible row carries index 1, which is what SelectRow() and Join()
        // expect.
        int index = int(i);
        lobby::BuildRoomRow(roomObjeParent->transform(), availableRooms[i], client().roundTripTime(),
                            index == selectedRoom, [this, index] { SelectRow(index); });
    }
    // Counts drawn rows, so a list of private rooms alone still shows the label.
    if (noRoomsLabel) noRoomsLabel->gameObject().SetActive(rows == 0);
}

}  // namespace fv

namespace fv {

int ConnectMenu::RegionIndex() const {
    for (int i = 0; i < lobby::kRegionCount; ++i)
        if (client().settings().region == lobby::kRegionNames[i]) return i;
    // A region that is not in the table is reported as the first one.
    return 0;
}

}  // namespace fv
