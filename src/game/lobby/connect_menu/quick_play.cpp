// Quick play: one press into a match. The team search reconnects, waits for a fresh list in the
// lobby and joins a suitable room or makes one; the free-for-all search uses the list it has.
#include "engine/base/log.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/save_keys.h"

#include <algorithm>

namespace fv {

namespace {

void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

}  // namespace

void ConnectMenu::WriteModes(int single, int nation, int ghost, int privateRoom, int ranked) {
    namespace k = lobby::keys;
    SaveManager::SetInt(k::kSingleMode, single);
    SaveManager::SetInt(k::kNationMatch, nation);
    SaveManager::SetInt(k::kQuickPlayMode, 1);
    SaveManager::SetInt(k::kGhostMode, ghost);
    SaveManager::SetInt(k::kPrivateRoom, privateRoom);
    SaveManager::SetInt(k::kRanked, ranked);
}

lobby::RoomRequest ConnectMenu::NewTeamRoom() const {
    lobby::RoomRequest create;
    create.mapName = TeamMap();
    create.maxPlayers = playerLimits[selectedPlayerLimit];
    create.gameMode = lobby::kTeamMode;
    create.roundDuration = float(roundDurations[0]);
    return create;
}

lobby::RoomRequest ConnectMenu::NewFreeForAllRoom() const {
    lobby::RoomRequest create;
    create.mapName = FreeForAllMap();  // the map the player chose on this tab
    create.maxPlayers = playerLimits[selectedPlayerLimit];
    create.gameMode = lobby::kFreeForAllMode;
    create.roundDuration = float(roundDurations[0]);
    create.killLimit = killLimits[1];
    return create;
}

void ConnectMenu::StartJoin(lobby::RoomRequest request) {
    StartRoutine(JoinCreateRoom(std::move(request)), "JoinCreateRoom");
}

void ConnectMenu::QuickJoinTDM() {
    Click();
    if (CheckForFreeUpgrade()) {
        // The offer stands between the button and the search; both its ways on go to the search.
        Hide({gameSelectEkrani});
        Show({freeUpgradeOffer, hangarPerde});
        return;
    }
    WriteModes(0, 0, 0, 0, randomMapInt != 0 ? 1 : 0);
    selectedGameMode = 0;
    StartRoutine(RefreshRoomsAndPlay(), "RefreshRoomsAndPlay");
}

void ConnectMenu::QuickJoinNation() {
    Click();
    WriteModes(0, 1, 0, 0, 1);
    SaveManager::SetInt(lobby::keys::kGelenUlke, randomUlke);  // the country the tab chose
    DostRakipIsimBelirle();
    selectedGameMode = 0;
    if (randomMapInt == 0) ChooseTeamMap(0);  // a nation match plays a map drawn at random
    StartRoutine(RefreshRoomsAndPlay(), "RefreshRoomsAndPlay");
}

void ConnectMenu::FitShowCase(const Ref<Object>& showCase) {
    constexpr float kWidest = 360;
    Ref<Transform> name = showCase ? showCase->transform().Find("MapName") : Ref<Transform>();
    Ref<ui::Label> label = name ? name->gameObject().Get<ui::Label>() : Ref<ui::Label>();
    if (label) label->size.x = std::min(kWidest, label->PreferredWidth() + 4);
}

Routine ConnectMenu::RefreshRoomsAndPlay() {
    returnToCustomGameOnCancel = false;
    loadingSayacInt = 0;
    Hide({gameSelectEkrani});
    Show({loadingBarGO, hangarPerde});
    Show({randomMapInt != 0 ? randomMapShowCase : secilenMapShowCase});
    Hide({randomMapInt != 0 ? secilenMapShowCase : randomMapShowCase});
    FitShowCase(randomMapInt != 0 ? randomMapShowCase : secilenMapShowCase);
    ShowText(loadingText, "Refreshing...");
    refreshingRooms = true;
    selectedRoom = -1;
    co_await ReconnectForList(disconnectingForRefresh);
    refreshingRooms = false;
    OdaAramaEkraniCalistir();
    Click();

    std::string chosen = randomMapInt != 0 ? std::string() : TeamMap();
    if (auto pick = quickPlayOdaBuldu ? std::nullopt : lobby::PickTeamRoom(availableRooms, chosen)) {
        quickPlayOdaBuldu = true;
        StartJoin(lobby::RequestFor(availableRooms[*pick]));
        co_return;
    }
    StartJoin(NewTeamRoom());
}

void ConnectMenu::QuickJoinDM() {
    Click();
    WriteModes(0, 0, 0, 0, 0);
    selectedGameMode = 1;
    returnToCustomGameOnCancel = false;
    log::Debug("availableRooms.Length = {}", availableRooms.size());
    // Private rooms are skipped here as in the team search.
    if (auto pick = quickPlayOdaBuldu ? std::nullopt : lobby::PickFreeForAllRoom(availableRooms, FreeForAllMap())) {
        quickPlayOdaBuldu = true;
        StartJoin(lobby::RequestFor(availableRooms[*pick]));
        return;
    }
    StartJoin(NewFreeForAllRoom());
}

void ConnectMenu::QuickJoinCreateRoomTDM() {
    Click();
    returnToCustomGameOnCancel = false;
    WriteModes(0, 0, 0, 0, randomMapInt != 0 ? 1 : 0);
    selectedGameMode = 0;
    StartJoin(NewTeamRoom());
    // Saved as the quick creates always have: the limit's value and mode 0; the start reads them back.
    SaveSelections(playerLimits[selectedPlayerLimit], 0, selectedMap + randomMapInt - 1);
}

void ConnectMenu::QuickJoinCreateRoomDM() {
    Click();
    returnToCustomGameOnCancel = false;
    WriteModes(0, 0, 0, 0, 0);
    selectedGameMode = 1;
    StartJoin(NewFreeForAllRoom());
    SaveSelections(playerLimits[selectedPlayerLimit], 0, selectedMap);
}

void ConnectMenu::QuickJoinCreateRoomNation() {
    Click();
    returnToCustomGameOnCancel = false;
    WriteModes(0, 1, 0, 0, 1);
    selectedGameMode = 0;
    if (randomMapInt == 0) ChooseTeamMap(0);  // a nation match plays a map drawn at random
    SaveManager::SetInt(lobby::keys::kGelenUlke, randomUlke);
    DostRakipIsimBelirle();
    StartJoin(NewTeamRoom());
    SaveSelections(8, 0, selectedMap + randomMapInt - 1);
}

void ConnectMenu::CreateRoomQuick() {
    Click();
    // Made from the create panel, and a cancel or a failure goes back to it.
    returnToCustomGameOnCancel = returnToCustomGameCreatePanel = true;
    WriteModes(0, 0, 1, 0, 0);
    if (std::string typed = TypedRoomName(); !typed.empty()) roomName = typed;
    lobby::RoomRequest create;
    create.name = roomName;
    create.mapName = mapsNames.front();
    create.maxPlayers = playerLimits[1];
    create.gameMode = gameModes[0];
    create.roundDuration = float(roundDurations[selectedGameMode]);
    StartJoin(create);
    SaveSelections(1, 0, 1);
}

void ConnectMenu::SaveSelections(int playerLimit, int gameMode, int map) {
    SaveManager::SetInt(lobby::keys::kSelectedPlayerLimit, playerLimit);
    SaveManager::SetInt(lobby::keys::kSelectedGameMode, gameMode);
    SaveManager::SetInt(lobby::keys::kSelectedMap, map);
}

}  // namespace fv
