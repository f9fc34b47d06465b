// Offline starts: the tutorial and the "VS" match against bots. Each writes the keys the match reads,
// switches the room client to offline mode and makes a room of its own; the joined-room callback
// then loads the room's map as for any other room.
#include "engine/base/random.h"
#include "engine/scene/scenes.h"
#include "engine/ui/localization.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/league_opponent.h"
#include "game/lobby/menu_hints.h"
#include "game/lobby/room_rules.h"
#include "game/lobby/save_keys.h"

namespace fv {

namespace {

constexpr const char* kTutorialMap = "Tutor";
constexpr const char* kSingleLevelMap = "Single0";

void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

/// An offline room: open, visible, no limit and nothing listed.
net::RoomOptions OfflineRoom(const char* map, float roundDuration) {
    net::RoomOptions options;
    options.props.Set(lobby::kMapName, map);
    options.props.Set(lobby::kGameMode, lobby::kTeamMode);
    options.props.Set(lobby::kRoundDuration, roundDuration);
    return options;
}

/// Offline as online, the player goes by its own name in its room: the kill feed and the
/// scoreboard name it from there.
void GoOffline(rooms::RoomClient& client, const std::string& playerName) {
    client.SetNickname(lobby::Nickname(playerName));
    client.SetOfflineMode(true);
}

}  // namespace

void ConnectMenu::TutorModeKontrol() {
    if (SaveManager::GetInt(lobby::keys::kTutor, 0) != 0) return;
    // The first start goes through the tutorial when this build has its map.
    if (!Scenes::Has(kTutorialMap)) return;
    Hide({girisEkrani});
    StartRoutine(Tutor_Baslat(), "Tutor_Baslat");
}

void ConnectMenu::Tutor() {
    StartRoutine(Tutor_Baslat(), "Tutor_Baslat");
}

void ConnectMenu::VS_Mode() {
    StartRoutine(VS_Baslat(), "VS_Baslat");
}

void ConnectMenu::SinglePlayer() {
    if (UI_Tutorial::Static) UI_Tutorial::Static->SinglePlayerTutorCompleted();
    StartRoutine(SingleBaslat(), "SingleBaslat");
}

Routine ConnectMenu::SingleBaslat() {
    returnToMainOnCancel = true;
    loadingSayacInt = 0;
    co_await Seconds(0.1f);
    WriteModes(1, 0, 0, 0, 0);
    // A fresh level from its start: an old level and checkpoint could pay the campaign's reward again.
    SaveManager::SetInt(lobby::keys::kSingleLevelCurrent, 0);
    SaveManager::SetInt(lobby::keys::kCheckpoint, 0);
    Show({loadingBarGO, hangarPerde});
    ShowText(loadingText, ui::Localization::Text("loading"));
    Click();
    net::RoomOptions options = OfflineRoom(kSingleLevelMap, 600);
    disconnectingForRefresh = client().IsConnected();  // leaving the service here is no failure
    client().Disconnect();
    co_await EndOfFrame{};
    GoOffline(client(), playerName);
    client().CreateRoom(lobby::OfflineRoomName(), options);
}

Routine ConnectMenu::Tutor_Baslat() {
    returnToMainOnCancel = true;
    loadingSayacInt = 0;
    WriteModes(1, 0, 0, 0, 0);
    SaveManager::SetInt(lobby::keys::kVS, 1);
    if (LigSistemi::Static) LigSistemi::Static->Searching();  // the first bot's name
    Show({loadingBarGO, hangarPerde});
    ShowText(loadingText, ui::Localization::Text("loading"));
    co_await Seconds(0.1f);
    Click();
    GoOffline(client(), playerName);
    net::RoomOptions options = OfflineRoom(kTutorialMap, 1200);
    std::string name = lobby::OfflineRoomName();
    co_await Seconds(1);
    client().CreateRoom(name, options);
}

Routine ConnectMenu::VS_Baslat() {
    loadingSayacInt = 0;
    WriteModes(0, 1, 1, 0, 0);
    Hide({gameSelectEkrani});
    Show({vsPaneli, hangarPerde});
    if (LigSistemi::Static) LigSistemi::Static->Searching();
    co_await Seconds(0.1f);
    SaveManager::SetInt(lobby::keys::kVS, 1);
    Click();
    GoOffline(client(), playerName);
    net::RoomOptions options = OfflineRoom(kVsMap, 150);
    std::string name = lobby::OfflineRoomName();
    co_await Seconds(Random::Range(2.0f, 5.0f));
    if (LigSistemi::Static) LigSistemi::Static->SearchingBitir();
    co_await Seconds(2.5f);
    client().CreateRoom(name, options);
}

}  // namespace fv
