// Custom and private rooms: the room list with its rows, the create panel, and the search for a
// private room by its exact name.
#include "engine/base/log.h"
#include "engine/ui/localization.h"
#include "game/core/profanity_filter.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/save_keys.h"

namespace fv {

namespace {

void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

void Negative() {
    if (SoundController::Static) SoundController::Static->PlayNegative();
}

}  // namespace

void ConnectMenu::CustomPlay() {
    SaveManager::SetInt(lobby::keys::kQuickPlayMode, 1);
    Click();
    Hide({gameSelectEkrani});
    Show({lobbyEkrani, hangarPerde});
    // Must be cleared before the call below, which otherwise would only read the typed name and
    // leave the rows undrawn.
    createRoom = false;
    OdaAramaEkraniCalistir();
    // A list already held is shown at once. Only an empty one costs a reconnect, and other
    // routines are stopped first so that none competes with it.
    if (availableRooms.empty()) {
        StopAllRoutines();
        StartRoutine(LoadingSayac(), "LoadingSayac");
        StartRoutine(RefreshRooms(), "RefreshRooms");
    }
}

void ConnectMenu::CreatePanelAc() {
    Click();
    ShowText(killLimitText, std::to_string(killLimits[selectedKillLimit]));
    ShowText(playerLimitLabel, std::to_string(playerLimits[selectedPlayerLimit]));
    ShowText(createDurumText, "");
    // While this is set, list updates take the room name from the input instead of drawing rows,
    // and TypedRoomName() returns text.
    createRoom = true;
    Show({createEkrani, createPanelButtons});
    Hide({lobbyEkrani, gameSelectEkrani});
    UpdateModeButtons();
}

void ConnectMenu::PlayerLimitArttir() {
    Click();
    // The table has eight entries: 6 still steps to 7, the last index, and 7 stays.
    if (selectedPlayerLimit <= 6) ++selectedPlayerLimit;
    ShowText(playerLimitLabel, std::to_string(playerLimits[selectedPlayerLimit]));
}

void ConnectMenu::PlayerLimitAzalt() {
    Click();
    if (selectedPlayerLimit > 0) --selectedPlayerLimit;
    ShowText(playerLimitLabel, std::to_string(playerLimits[selectedPlayerLimit]));
}

void ConnectMenu::KillLimitArttir() {
    Click();
    // The last of the four limits is index 3: from 2 (75 kills) a press leads to 3 (100), and a
    // further one changes nothing.
    if (selectedKillLimit <= 2) ++selectedKillLimit;
    ShowText(killLimitText, std::to_string(killLimits[selectedKillLimit]));
}

void ConnectMenu::KillLimitAzalt() {
    Click();
    if (selectedKillLimit > 0) --selectedKillLimit;
    ShowText(killLimitText, std::to_string(killLimits[selectedKillLimit]));
}

void ConnectMenu::TDM() {
    Click();
    selectedGameMode = 0;
    UpdateModeButtons();
}

void ConnectMenu::FFA() {
    Click();
    selectedGameMode = 1;
    UpdateModeButtons();
}

// Trims spaces at both ends and keeps those inside. For "  My Room " the first letter is at 2 and
// the last at 8, so 7 characters are taken: "My Room". Blank input, a missing field or a closed
// create panel gives an empty string.
std::string ConnectMenu::TypedRoomName() const {
    std::string typed = createRoom && roomNameLabel ? roomNameLabel->text() : std::string();
    size_t first = typed.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

void ConnectMenu::CreateRoom() {
    // The custom room carries the typed name; an untouched input keeps the drawn one.
    if (std::string typed = TypedRoomName(); !typed.empty()) roomName = typed;
    WriteModes(0, 0, 0, 1, 0);
    returnToCustomGameCreatePanel = true;
    returnToCustomGameOnCancel = true;
    Hide({createPanelButtons});
    Click();
    lobby::RoomRequest create;
    // No prefix is added to the name here, unlike in CreateRoom_Private(), where it keeps the room
    // out of the visible rows.
    create.name = roomName;
    create.mapName = FreeForAllMap();
    create.maxPlayers = playerLimits[selectedPlayerLimit];
    create.gameMode = gameModes[selectedGameMode];
    create.roundDuration = float(roundDurations[selectedGameMode]);
    // Only free-for-all has a kill limit: index 1 gives 50 there, while a team room gets -1.
    create.killLimit = selectedGameMode == 1 ? killLimits[selectedKillLimit] : -1;
    StartJoin(create);
    // Start() restores these three indexes on the next visit. The kill limit is not among them and
    // begins again at its default.
    SaveSelections(selectedPlayerLimit, selectedGameMode, selectedMap);
}

// A name is required here, with no fallback to the drawn one, because a private room has no row in
// the list and is found by its name.
void ConnectMenu::CreateRoom_Private() {
    std::string typed = TypedRoomName();
    if (typed.empty()) {
        Negative();
        ShowText(createDurumText, kEnterRoomName);
        return;
    }
    // Tested before any mode, flag or panel changes, so a refused name leaves the create panel
    // ready for another try.
    if (GameProfanityFilter::ContainsProfanity(typed)) {
        Negative();
        ShowText(createDurumText, kInappropriateName);
        return;
    }
    WriteModes(0, 0, 0, 1, 0);
    returnToCustomGameCreatePanel = true;
    returnToCustomGameOnCancel = true;
    Hide({createPanelButtons});
    Click();
    lobby::RoomRequest create;
    // lobby::IsPrivate() is asked about the name alone, so this prefix is what hides the room from
    // the list.
    create.name = std::string(lobby::kPrivatePrefix) + typed;
    create.mapName = FreeForAllMap();
    create.maxPlayers = kPrivateRoomPlayers;  // no bots: every place is a friend's
    create.gameMode = gameModes[selectedGameMode];
    create.roundDuration = float(roundDurations[selectedGameMode]);
    create.killLimit = selectedGameMode == 1 ? killLimits[selectedKillLimit] : -1;
    StartRoutine(JoinCreateRoom(create), "JoinCreateRoom");
    SaveSelections(selectedPlayerLimit, selectedGameMode, selectedMap);
}

void ConnectMenu::JoinBySearching() {
    std::string typed = searchNameLabel ? searchNameLabel->text() : std::string();
    // Text made only of spaces counts as no name.
    if (typed.find_first_not_of(' ') == std::string::npos) {
        ShowText(createDurumText, kEnterRoomName);
        Negative();
        return;
    }
    Click();
    Hide({createPanelButtons});
    Show({searcingTheRoom});
    ShowText(createDurumText, "");  // a new search says nothing of the last one's outcome
    returnToCustomGameOnCancel = returnToCustomGameCreatePanel = true;
    // Stops an earlier search before its handle is replaced below, so only one search drives the
    // connection.
    StopAllRoutines();
    StartRoutine(LoadingSayac(), "LoadingSayac");
    searchRoomAndJoinHandle = StartRoutine(SearchRoomAndJoin(typed), "SearchRoomAndJoin");
}

// The name is taken by value because the routine still needs it after the reconnect, when the
// caller's string is gone.
Routine ConnectMenu::SearchRoomAndJoin(std::string typedName) {
    quickPlayOdaBuldu = false;
    WriteModes(0, 0, 0, 1, 0);  // the room found is a private one: no bots, its name shown
    loadingSayacInt = 0;
    // The search card has its own clock and cancel; the loading view comes once a room is joined.
    if (!searcingTheRoom) Show({loadingBarGO});
    ShowText(loadingText, "Searching...");
    refreshingRooms = true;
    selectedRoom = -1;
    co_await ReconnectForList(disconnectingForSearchRoom);
    // Lowered before the redraw below, which does nothing during a refresh.
    refreshingRooms = false;
    disconnectingForSearchRoom = false;
    OdaAramaEkraniCalistir();
    Click();
    // The waiting part is over, so the handle no longer stands for a search in progress when the
    // join starts.
    searchRoomAndJoinHandle = {};
    // Any mode: a private free-for-all room is found as a team one is.
    if (auto found = lobby::FindPrivateRoom(availableRooms, typedName)) {
        quickPlayOdaBuldu = true;
        Hide({searcingTheRoom});
        StartJoin(lobby::RequestFor(availableRooms[*found]));
        co_return;
    }
    // Also reached when the reconnect ran out of time: the list is then empty, nothing matches,
    // and the player reads the same notice.
    Hide({searcingTheRoom, loadingBarGO});
    Show({createPanelButtons});
    ShowText(createDurumText, kRoomNotFound);
}

void ConnectMenu::SelectRow(int index) {
    // A row holds the index it was drawn with, and the list may have become shorter since.
    if (index < 0 || index >= int(availableRooms.size())) return;
    Click();
    selectedRoom = index;
    ShowText(lobbyInfo, "");
    // The selection is part of the key of the shown rows, so this call rebuilds them with the new
    // row marked.
    OdaAramaEkraniCalistir();
}

void ConnectMenu::Join() {
    // Covers both no choice yet (-1) and a choice that lies past the end of a newer, shorter list.
    if (selectedRoom < 0 || selectedRoom >= int(availableRooms.size())) {
        Negative();
        ShowText(lobbyInfo, ui::Localization::Text("lobby.choose_room"));
        return;
    }
    returnToCustomGameOnCancel = true;
    // This join starts from the list and not from the create panel, so a value left by an earlier
    // create must be cleared.
    returnToCustomGameCreatePanel = false;
    loadingSayacInt = 0;
    WriteModes(0, 0, 0, 0, 0);
    Click();
    StartJoin(lobby::RequestFor(availableRooms[selectedRoom]));
}

void ConnectMenu::BackLobby() {
    Click();
    createRoom = false;
    Show({gameSelectEkrani, hangarPerde});
    Hide({girisEkrani, lobbyEkrani, createEkrani});
}

void ConnectMenu::BackCreate() {
    Click();
    // From here on, list updates draw the rows again instead of reading the name input.
    createRoom = false;
    Show({lobbyEkrani, hangarPerde});
    Hide({girisEkrani, createEkrani, gameSelectEkrani});
}

}  // namespace fv
