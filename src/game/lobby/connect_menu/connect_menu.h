#pragma once
// The main menu's controller: the panels, the selections of the game-select and create screens, the
// room list, and the routines that connect, search, create, join and load a map. It lives from the
// start of the menu scene until a map scene has loaded; a return to the menu makes a new one.
//
// The controller's operations are split by concern, one file each: connection.cpp (regions, connect,
// the room list), join_create.cpp (the one way into a room, its failures, the map load),
// quick_play.cpp, game_select.cpp, custom_rooms.cpp and offline_starts.cpp. The screens that show it
// are built by lobby/screens and hand their widgets to the fields below.
#include "engine/scene/component.h"
#include "engine/ui/controls.h"
#include "engine/ui/fields.h"
#include "game/lobby/room_rules.h"
#include "services/rooms/room_client.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace fv {

class SceneLoad;

class ConnectMenu : public Component, public rooms::RoomCallbacks {
public:
    static inline Ref<ConnectMenu> Static;
    /// Set while a single-player level makes its offline room; its failures are not the menu's.
    static inline bool SinglePlayerStarting = false;
    /// Set when a round ends because the server went away; the next menu opens on the notice.
    static inline bool roomLost = false;

    // ---- Tables ----
    std::string networkVersion = "1.45";
    std::array<int, 8> playerLimits{4, 4, 4, 4, 4, 4, 4, 4};
    std::array<std::string, 2> gameModes{"TDM", "FFA"};
    std::array<int, 2> roundDurations{150, 150};
    std::array<int, 4> killLimits{25, 50, 75, 100};
    /// Scene names of the maps of the quick tabs and the create panel.
    std::vector<std::string> mapsNames{"Street", "Ice Town", "Rust Harbour", "Dust Outpost", "Foundry", "Timber Camp"};
    static constexpr const char* kVsMap = "Ice Town";  // where a 1v1 is fought

    // ---- Selections ----
    int selectedPlayerLimit = 4;
    int selectedGameMode = 0;
    int selectedKillLimit = 1;
    int selectedMap = 0;
    int randomMapInt = 0;
    int selectedRoom = -1;
    std::string roomRowsShown;  // what the room rows show now; the same list is not rebuilt under a finger
    std::string roomName;
    std::string playerName;

    // ---- Room list ----
    std::vector<net::RoomInfo> availableRooms;
    bool _roomListReceived = false;
    bool refreshingRooms = false;
    int currentPing = -1;

    // ---- Progress of a search ----
    bool createRoom = false;
    bool quickPlayOdaBuldu = false;  // a quick path has picked a listed room in this visit
    bool disconnectingForRefresh = false;
    bool disconnectingForSearchRoom = false;
    bool returnToCustomGameOnCancel = false;
    bool returnToCustomGameCreatePanel = false;
    bool returnToMainOnCancel = false;  // the running start came from the entry panel
    int loadingSayacInt = 0;            // seconds shown by the search view's clock
    RoutineHandle searchRoomAndJoinHandle;

    // ---- Panels (absent ones are skipped) ----
    Ref<Object> girisEkrani;         // the entry panel
    Ref<Object> gameSelectEkrani;    // the game-select screen
    Ref<Object> lobbyEkrani;         // the custom-room list
    Ref<Object> createEkrani;        // the create panel
    Ref<Object> selectServerEkrani;  // the region panel
    Ref<Object> loadingBarGO;        // the search and loading view
    Ref<Object> searcingTheRoom;     // shown while a private room is searched
    Ref<Object> createPanelButtons;
    Ref<Object> hangarPerde;           // hides the 3D backdrop behind every other screen
    Ref<Object> kontrolSettingEkrani;  // the control layout editor, which a phone's first run opens
    Ref<Object> vsPaneli;              // the "VS" start's opponent search
    Ref<Object> killLimitGO;
    Ref<Object> roomObjeParent;  // holds the rows of the list
    Ref<Object> customButtonGO, logoutButton;
    Ref<Object> quickBattleTDM, quickBattleDM, quickBattleNation, quick1vs1;  // one battle button per tab
    Ref<Object> newRoomTDM, newRoomDM, newRoomNation;   // a new room at once, on three of the tabs
    Ref<Object> randomMapShowCase, secilenMapShowCase;  // the team search's map, on the loading card
    Ref<Object> teamMapsRow, ffaMapsRow, vsMapRow;      // the map cards of three of the tabs
    Ref<ui::Button> tdmButton, ffaButton;
    Ref<ui::Label> serverName, loadingText, loadingSayacText, createDurumText, gameSelectInfo, lobbyInfo;
    Ref<ui::Label> playerLimitLabel, killLimitText, noRoomsLabel;
    Ref<ui::InputField> roomNameLabel, searchNameLabel;

    // ---- Life ----
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // ---- Connection and the room list ----
    void SelectServer();
    void ChooseRegion(int index);  // the five region buttons, in table order
    int RegionIndex() const;       // of the region the next connect goes to
    void RefreshRoom();
    Routine RefreshRooms();
    void OdaAramaEkraniCalistir();
    void OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) override;
    /// Connects again and waits, within time limits, for a fresh list in the lobby.
    Routine ReconnectForList(bool& plannedFlag);

    // ---- Into a room ----
    Routine JoinCreateRoom(lobby::RoomRequest request);
    void OnJoinedRoom() override;
    Routine Loading();
    std::shared_ptr<SceneLoad> ao;  // the map's load under way; a cancel drops it
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnDisconnected(const std::string& cause) override;
    void CancelPlay();
    /// What a first run asks after the tutorial: on a phone the control layout, then the country.
    void FirstRunScreens();
    /// One frame after the start, when every screen of the scene has started: a quest board that
    /// opened itself for waiting rewards keeps the entry panel hidden, and every side panel is closed.
    Routine SyncGirisVeGorevEkrani();
    Ref<Object> quest_Ekrani, questPerde;  // the quest board and its curtain
    void CancelSearchRoom();
    void MainMenu();

    // ---- Quick play ----
    void QuickJoinTDM();
    void QuickJoinNation();
    void QuickJoinDM();
    Routine RefreshRoomsAndPlay();
    void QuickJoinCreateRoomTDM();
    void QuickJoinCreateRoomDM();
    void QuickJoinCreateRoomNation();
    /// The search card's map name takes the width of its text, so that it sits centred by its icon.
    static void FitShowCase(const Ref<Object>& showCase);
    /// A room of the player's own on the first map, whose opponents are bots of this device alone.
    void CreateRoomQuick();

    // ---- Game select ----
    void GameSelectEkraniAc();
    void GameSelectBack();
    /// Draws the four made-up opponents of the coming match into the saved "rakipUlke"/"rakipName".
    void DostRakipIsimBelirle();
    void QuickTeamFight();
    void QuickDeathMacth();
    void NationFight();
    void VS();
    /// What the battle button of the active tab will do.
    std::string ModeHint() const;
    enum class Tab { Team, FreeForAll, Nation, VS };
    Tab activeTab = Tab::Team;
    /// The team tabs' map toggles: 0 draws a map at random, k is map k - 1.
    void ChooseTeamMap(int toggle);
    /// The free-for-all tab's and the create panel's map, an index of `mapsNames`.
    void ChooseMap(int index);
    /// The nation tab's toggles: 0 draws the opponent country at random, 1 to 10 name one.
    void ChooseNation(int toggle);
    static constexpr int kNationToggles = 11;
    int selectedRakipUlke = 0;
    Ref<Object> quickNationPanel;       // the nation tab's countries and its versus line
    Ref<ui::Sprite> nationRakipBayrak;  // the chosen opponent's flag
    Ref<Object> nationRakipRandom;      // stands in for that flag while the opponent is drawn at random
    std::string TeamMap() const;        // the map of the team paths, inside `mapsNames`
    std::string FreeForAllMap() const;
    int randomUlke = 0;  // the opponent country of a nation match

    // ---- Custom and private rooms ----
    void CustomPlay();
    void CreatePanelAc();
    void PlayerLimitArttir();
    void PlayerLimitAzalt();
    void KillLimitArttir();
    void KillLimitAzalt();
    void TDM();
    void FFA();
    void CreateRoom();
    void CreateRoom_Private();
    static constexpr int kPrivateRoomPlayers = 8;
    void JoinBySearching();
    Routine SearchRoomAndJoin(std::string typedName);
    void SelectRow(int index);
    void Join();
    void BackLobby();
    void BackCreate();

    // ---- Menu panels and the player's name ----
    Ref<Object> anaSettingEkrani;  // the settings screen
    Ref<Object> controlButton;     // opens the touch layout; found by name when not set
    /// On a desktop the keys and the mouse press the HUD's buttons: there is no layout to arrange.
    void HideControlsButtonOnDesktop();
    static bool IsMobileDevice();
    Ref<Object> profileIsimGirGo;  // the name entry
    Ref<ui::InputField> inputLabel;
    void AnaSettingAc();
    void AnaSettingsKapa();
    void IsilGirEkraniAc();
    void IsimGirKapa();
    void EnterName();
    /// The longest name the menu accepts, in characters.
    static constexpr int kNameLimit = 16;

    // ---- Offers: the free upgrade, the rating, the exchange, free rewards, credits and videos ----
    Ref<Object> freeUpgradeOffer, freeUpgradeComplated;
    std::vector<Ref<Object>> currentSideGunIcons;  // entry p shows primary p (weapon p + 5)
    Ref<ui::Label> currentSideGunLevel, upgradedSideGunLevel, complatedSideGunLevel;
    Ref<ui::Label> currentSideGunDamage, upgradedSideGunDamage, complatedSideGunDamage;
    int equipedGun = 0;
    int ownedGun = 0;
    int silahSeviye = 0;
    bool freeUpgradeOfferActive = true;
    Ref<Object> rateEkraniPopUp, rateButonu, rateEkrani, tesekkurEkrani;
    bool ratePopUp = false;
    int totalMatch = 0;
    Ref<Object> main_Scenes, IAP_Scenes, maskot, gold_money_buttons;
    Ref<Object> coin_IAP_Ekrani, freeMoneyPanel, freeGoldPanel, yetersizParaEkrani, yetersizGoldEkrani;
    Ref<Object> silahSecimSahnesi, silahSecimEkrani;
    Ref<Object> gunBildirim;  // the notice on the weapon button, until the weapon screen is first opened
    Ref<Object> ourTeamEkrani, videolarEkrani;
    bool CheckForFreeUpgrade();
    void PrepareFreeUpgradePopup(int gunIndex);
    void GetUpgradeFree();
    void CancelFreeUpgrade();
    void Battle_AfterFreeUpgrade();
    void RatePopUpGoster();
    void GoToRate();
    void CancelRate();
    void RateUs();
    void GiveRate();
    void GiveRate4_5();
    void RateBitir();
    void Coin_IAP_AC();
    void Coin_IAP_Back();
    void Buy_50_Money();
    void Buy_100_Money();
    void Buy_250_Money();
    void Buy_1000_Money();
    void FreeMoneyAC();
    void FreeGoldWindowOpen();
    void FreeMoneyBack();
    void YetersizGoldBack();
    void OurTeam();
    void OurTeam_Back();
    void KaldoFB();
    void KaldoInsta();
    void SuvekFB();
    void OurPage();
    void YoutubeVideoAc();
    void YoutubeVideoKapa();
    void Video0();
    void ShowLeaderboard();
    Ref<Object> scoreboardEkrani;  // the leaderboard
    void ScoreboardAc();
    void ScoreboardKapa();
    /// The settings' address of each outside link ("links.<name>"); empty ones have no button.
    static std::string LinkAddress(const char* name);

    // ---- Offline starts ----
    void TutorModeKontrol();
    void Tutor();
    void VS_Mode();
    void SinglePlayer();
    Routine Tutor_Baslat();
    Routine SingleBaslat();
    Routine VS_Baslat();

    // ---- Texts of the failures ----
    static constexpr const char* kUnableToConnect = "Unable to Connect to Server, Please Try Again...";
    static constexpr const char* kConnectionProblem = "Connection problem, pelase try again...";
    static constexpr const char* kRoomNotFound = "Room not found!";
    static constexpr const char* kEnterRoomName = "Enter Room Name!";
    static constexpr const char* kInappropriateName = "Room name contains inappropriate content.";
    static constexpr const char* kMapMissing = "This map is not available yet.";

private:
    rooms::RoomClient& client() const;
    Routine LoadingSayac();
    void ReturnToGameSelect(const std::string& info, const std::string& status);
    void UpdateModeButtons();
    void HandOff();
    /// Writes the mode keys of a start; each start writes all of them, so none lingers from before.
    void WriteModes(int single, int nation, int ghost, int privateRoom, int ranked);
    void StartJoin(lobby::RoomRequest request);
    /// A new team room of the quick paths: the team map, the chosen limit, the quick round.
    lobby::RoomRequest NewTeamRoom() const;
    lobby::RoomRequest NewFreeForAllRoom() const;  // and of free-for-all, with the quick kill limit
    void SaveSelections(int playerLimit, int gameMode, int map);
    std::string TypedRoomName() const;
    void ShowText(const Ref<ui::Label>& label, const std::string& text);
    Routine RateCheck();
    void BuyPack(int gold, int cash);
    void BackToMain();
    /// Sets the quick team search's modes and starts it, as the offer's two ways on do.
    void QuickSearchAfterOffer(bool writeAlways);
    bool ownsFreeUpgradeHook_ = false;
};

/// Shows or hides each object that is present.
void Show(std::initializer_list<Ref<Object>> objects);
void Hide(std::initializer_list<Ref<Object>> objects);

}  // namespace fv
