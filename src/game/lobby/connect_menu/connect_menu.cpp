// The controller's life: its start in the menu, the lobby check after a load, and the hand-off to
// the match once a map scene has loaded.
#include "game/lobby/connect_menu/connect_menu.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "game/core/profile.h"
#include "game/core/save_manager.h"
#include "game/economy/ads/game_ads.h"
#include "game/lobby/country_choice.h"
#include "game/lobby/save_keys.h"
#include "game/match/map/spawn_manager.h"
#include "game/match/room/room_controller.h"
#include "services/rooms/rooms.h"

#include <utility>

namespace fv {

namespace {

/// The match controller's template: its copy takes over the room once the map has loaded.
constexpr const char* kRoomControllerTemplate = "_RoomController";
constexpr const char* kRoomControllerClone = "_RoomController(Clone)";
constexpr float kBackgroundKeepAlive = 45;
constexpr const char* kTutorialScene = "Tutor";

std::optional<int> Saved(const char* key) {
    if (!SaveManager::HasKey(key)) return std::nullopt;
    return SaveManager::GetInt(key);
}

}  // namespace

void ConnectMenu::Awake() {
    Static = Ref<ConnectMenu>(this);
}

void ConnectMenu::OnDestroy() {
    if (Static.Get() == this) Static = {};
    if (ownsFreeUpgradeHook_) GameAds::targets.freeUpgrade = nullptr;
}

void ConnectMenu::OnEnable() {
    client().AddCallbacks(this);
    Scenes::Loaded().Subscribe(*this, [this](int index) {
        if (!isActiveAndEnabled()) return;
        // Back in the menu while still connected: the list comes only in the lobby.
        if (index <= 1 && client().state() == rooms::ClientState::ConnectedToMaster) client().JoinLobby();
        // A map loaded for the room just joined gets its match. A scene opened outside any room
        // (the practice range) gets none, and the menu, which the next visit makes again, goes.
        if (index <= 1) return;
        if (client().InRoom())
            HandOff();
        else
            Object::Destroy(Ref<Object>(&gameObject()));
    });
}

void ConnectMenu::OnDisable() {
    client().RemoveCallbacks(this);
}

void ConnectMenu::Start() {
    RatePopUpGoster();
    StartRoutine(LoadingSayac(), "LoadingSayac");
    Show({gold_money_buttons});
    if (Profile* active = SM::activeProfile(); active && active->Username().empty())
        active->SetUsername("Guest" + std::to_string(Random::Range(1000, 99999)));
    Object::DontDestroyOnLoad(gameObject());
    if (gunBildirim) gunBildirim->SetActive(SaveManager::GetInt(lobby::keys::kGunBildirim, 0) == 0);
    Hide({gameSelectEkrani, lobbyEkrani, createEkrani, selectServerEkrani, loadingBarGO, searcingTheRoom, hangarPerde});
    // Back from a campaign level, the level select stands in place of the entry panel.
    if (SaveManager::GetInt(lobby::keys::kFromSingle, 0) == 1)
        Hide({girisEkrani});
    else
        Show({girisEkrani});
    ShowText(serverName, "Server : " + client().settings().region);
    client().SetKeepAliveInBackground(kBackgroundKeepAlive);
    HideControlsButtonOnDesktop();

    roomName = "Gaming Room " + std::to_string(Random::Range(11111, 99999));
    playerName = "Player " + std::to_string(Random::Range(11111, 99999));
    if (!SM::profileName().empty()) playerName = SM::profileName();

    selectedPlayerLimit = lobby::RestoredIndex(Saved(lobby::keys::kSelectedPlayerLimit), int(playerLimits.size()),
                                               int(playerLimits.size()) / 2);
    selectedGameMode = lobby::RestoredIndex(Saved(lobby::keys::kSelectedGameMode), int(gameModes.size()), 0);
    selectedMap = lobby::RestoredIndex(Saved(lobby::keys::kSelectedMap), int(mapsNames.size()), 0);
    UpdateModeButtons();
    ShowText(playerLimitLabel, std::to_string(playerLimits[selectedPlayerLimit]));
    ShowText(killLimitText, std::to_string(killLimits[selectedKillLimit]));

    if (client().state() == rooms::ClientState::ConnectedToMaster) client().JoinLobby();
    TutorModeKontrol();
    // The tutorial comes first; after it, a first run on a phone sets the control layout, whose
    // save opens the country picker.
    bool tutorialFirst = SaveManager::GetInt(lobby::keys::kTutor, 0) == 0 && Scenes::Has(kTutorialScene);
    if (!tutorialFirst) FirstRunScreens();
    CheckForFreeUpgrade();
    StartRoutine(SyncGirisVeGorevEkrani(), "SyncGirisVeGorevEkrani");
}

Routine ConnectMenu::SyncGirisVeGorevEkrani() {
    co_await NextFrame{};
    if (quest_Ekrani && quest_Ekrani->activeSelf()) Hide({girisEkrani});
    Hide({scoreboardEkrani, rateEkrani, tesekkurEkrani, ourTeamEkrani, videolarEkrani, profileIsimGirGo,
          anaSettingEkrani, selectServerEkrani, silahSecimEkrani, silahSecimSahnesi, lobbyEkrani, createEkrani,
          freeMoneyPanel, freeGoldPanel, yetersizParaEkrani, yetersizGoldEkrani, coin_IAP_Ekrani, freeUpgradeOffer,
          gameSelectEkrani});
    // Back from a room that the server lost: the game-select screen says so, over the quest board.
    if (std::exchange(roomLost, false)) {
        Hide({quest_Ekrani, questPerde});
        ReturnToGameSelect(kConnectionProblem, kConnectionProblem);
    }
}

void ConnectMenu::FirstRunScreens() {
    if (kontrolSettingEkrani && SaveManager::GetInt(lobby::keys::kKayitli, 0) == 0 && Input::touchDevice()) {
        Show({kontrolSettingEkrani, hangarPerde});
        Hide({girisEkrani});
    } else if (SaveManager::GetInt(lobby::keys::kUlkeInt, -1) == -1 && UlkeSecim::Static) {
        UlkeSecim::Static->UlkeSecimAc();
    }
}

void ConnectMenu::UpdateModeButtons() {
    bool freeForAll = selectedGameMode == 1;
    if (tdmButton) tdmButton->interactable = freeForAll;
    if (ffaButton) ffaButton->interactable = !freeForAll;
    if (killLimitGO) killLimitGO->SetActive(freeForAll);
}

void ConnectMenu::HandOff() {
    if (Ref<Object> old = Object::Find(kRoomControllerClone)) Object::DestroyImmediate(old);
    if (Scenes::activeName() == kTutorialScene) {
        // The training yard runs its own steps: no rounds, sides or spawns of a match.
        client().SetQueuePaused(false);
    } else if (Templates::Has(kRoomControllerTemplate)) {
        // Made at the map's welcome camera with both sides' spawn points (a campaign level has
        // neither: its soldier comes in at the checkpoint); its start resumes the room's queue.
        auto spawns = SpawnManager::Static;
        Vec3 at = spawns && spawns->WelcomeCamera ? spawns->WelcomeCamera->position() : Vec3(0);
        Quat turn = spawns && spawns->WelcomeCamera ? spawns->WelcomeCamera->rotation() : Quat(1, 0, 0, 0);
        Ref<Object> made = Object::Instantiate(kRoomControllerTemplate, at, turn);
        if (auto rc = made ? made->Get<RoomController>() : Ref<RoomController>(); rc && spawns) spawns->HandTo(*rc);
    } else {
        // No match controller in this build: keep the room alive rather than stalled.
        log::Warn("[Menu] no match controller template; the map runs without one");
        client().SetQueuePaused(false);
    }
    Object::Destroy(Ref<Object>(&gameObject()));
}

}  // namespace fv
