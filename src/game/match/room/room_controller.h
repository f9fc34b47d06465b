#pragma once
// The match controller of one room. One lives in every map scene on every client, made by the menu
// controller at the map's welcome camera once the scene has loaded, with both sides' spawn points.
// It publishes the room's state (clock, status, scores, bot entries), runs the round clock from
// "ReferenceTime" and the room clock so that every client shows the same time, keeps the master's
// heartbeat and lets the next player take over a silent master, spawns the local soldier, keeps
// the kill feed, and ends and restarts rounds.
//
// Only the master writes the room's match properties; every client follows them through the
// room-properties callback. The match's remote calls travel through the controller's NetView,
// view 100 on every client. Calls that only the master may send are dropped from anyone else.
//
// The components on the controller's object: Scoreboard, MultiplayerChat, BuyMenu,
// OptionsSettings, the bot spawner Networked_Spawner, an audio source and the NetView. The
// screens of the match reach the controller through RoomController::Static; the controller
// reaches them through the small bases below (MatchHud, ScoreboardWindow, BotSpawnerLink), so it
// builds without them. Its rules (the clock, the round's winner, spawn choice, kill-feed colours,
// cash) are plain functions in room_rules.h.
#include "engine/base/math.h"
#include "engine/scene/scene.h"
#include "game/match/room/room_rules.h"
#include "services/rooms/room_behaviour.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fv {

class PlayerNetwork;
class PlayerNetworkInfo;
struct KillCamInfo;
class FPSMouseLook;
class AudioSource;
class BuyMenu;
class OptionsSettings;
class MultiplayerChat;
class RoomController;
namespace rooms {
class NetView;
}

/// What the match's HUD (NGUI_Control) does for the controller. The HUD derives from this and is
/// found in the scene; with none, the calls do nothing.
class MatchHud : public Component {
public:
    /// Hides the side's spawn buttons.
    virtual void SpawnButtonlariniKapat() {}
    /// Shows the spawn buttons and starts the 5 s automatic spawn.
    virtual void SpawnButtonlariniAcZorunlu() {}
    /// Shows the best player of a side (0: of the whole room).
    virtual void MVP(int teamID) {}
    /// Starts the round's result table (the end phase's last moment).
    virtual void SkipScoreBoard() {}
    /// Shows the lost-connection notice; false when there is none.
    virtual bool ShowLostConnection() { return false; }
    /// A kill-streak banner.
    virtual void ComboTextGoster(int code, const std::string& text) {}
    /// The arrow that points from the own soldier toward where a hit on it came from.
    virtual void ShowDamageIndicator(Vec3 target, const Transform* playerTransform) {}
    /// A sniper weapon's charge under the automatic trigger, 0 to 1.
    virtual void ShowSniperCharge(float charge) {}
    /// The hit marker over the crosshair, a head shot's in red.
    virtual void StartAimHitEffect(bool head) {}
    /// A floating damage number; red for a head shot or a critical one.
    virtual void Hud_Text_Goster(const std::string& damage, bool red) {}
    /// The target bar over the soldier or enemy part a shot hit.
    virtual void ShowTargetBar(Object& hit) {}
    /// The screenshot button, up while the crosshair rests on an advertising board.
    virtual void ShowScreenShotButton(bool on) {}
    /// Whether one of the HUD's own full screens is up (settings, results, post-match, the single
    /// player end): the match then counts as in a menu.
    virtual bool MenuScreenShown() const { return false; }
    /// The replay action of the post-match screen clears `resetledi`; the next round calls this
    /// when the result screens of the last end phase never ran on this client.
    virtual void CatchUpRoundEnd() {}
};

/// The scoreboard on the controller's object: enabled exactly while `showScoreBoard` is set,
/// linked to the controller when it starts.
class ScoreboardWindow : public Component {
public:
    Ref<RoomController> rc;
};

/// The bot spawner on the controller's object (Networked_Spawner), seen from the match.
class BotSpawnerLink : public Component {
public:
    /// Sends every bot's identity to the other clients (a late joiner).
    virtual void SyncBotInfosToNewJoiners() = 0;
    /// Stops (true) or restarts the bots and puts each back at a spawn point of its side.
    virtual void SetBotsStopped(bool stopped) = 0;
    /// The ghost-mode score: the player's side, the other side, the player's side id (0: team A).
    virtual bool GhostScore(int& ghostKill, int& ghostDeath, int& ghostTeamID) const { return false; }
    /// Zeroes the ghost-mode counters at the next round.
    virtual void ResetGhostScore() {}
};

class RoomController : public rooms::RoomBehaviour {
public:
    /// One kill-feed line.
    struct ActionReport {
        std::string leftText;  // the killer, or empty
        int middleText = -1;   // the weapon's icon, 22 a head shot, -1 none
        std::string rightText;
        std::string leftTextColor, rightTextColor;
        float timer = 5;
        int strike = 0;
    };

    static inline Ref<RoomController> Static;
    static constexpr std::array<float, 3> SyncBotInfosDelays{1.0f, 2.5f, 4.5f};

    // ---- Set by whoever makes the controller ----
    std::string soldierTemplate = "Soldier";  // the network template of the local soldier
    Ref<Object> welcomeCamera;                // the spectator camera
    std::vector<Ref<Transform>> teamASpawnPoints, teamBSpawnPoints;
    std::string buySound = "pickup_ammo", cashRegisterSound = "register_cash";

    // ---- Setup and modes ----
    bool doneSetup = false;
    bool singleMode = false;
    bool nationFight = false;
    std::string currentGameMode;
    bool leavingRoom = false;

    // ---- The clock ----
    float roundDuration = 0;
    float referenceTime = 0;
    float currentRoundTime = 0;
    float seconds = 0, minutes = 0;
    int _lastMinutes = -1, _lastSeconds = -1;
    std::string roundTimeString = "00:00";

    // ---- Status, scores and the winner ----
    int currentGameStatus = 0;  // 0 playing, 1 team A won, 2 team B won, 3 draw or end of a free-for-all
    int previousGameStatus = 0;
    int currentKillLimit = -1;
    int winningPlayer = 0;  // actor number; 0 none
    int teamAScore = 0, teamBScore = 0;
    int ourTeam = 0;
    bool resetledi = false;  // the result screens of this end phase were started
    int roundsEnded = 0;     // round ends seen by this client

    // ---- The master's heartbeat ----
    float masterAFKtimeout = match::kMasterTolerance;

    // ---- The local player ----
    int currentHP = 0, currentArmor = 0;
    Ref<PlayerNetwork> ourPlayer;
    std::vector<Ref<PlayerNetwork>> otherPlayers;  // remote soldiers add themselves
    int waitBeforeRespawn = 3;
    int currentRespawnTime = -1;
    int timeToPurchase = 0;

    // ---- Cash, held masked: cash = GameSettings::cnst() - totalCash ----
    int totalCash = 0;

    // ---- Windows on this object ----
    bool showScoreBoard = true, showBuyMenu = false, showOptions = false;
    bool eneteredBuySpot = false;
    int lockState = -1;  // -1 none yet, 0 unlocked, 1 locked

    // ---- Crosshair and frame-rate meter ----
    /// The crosshair's gap in pixels: a shot opens it, and it eases back to 5.
    static constexpr float kShotCrosshairGap = 15.5f;
    float distance = 0;
    float updateInterval = 1, timeleft = 0, accum = 0;
    int frames = 0;

    // ---- Player lists ----
    std::vector<Ref<Object>> playersAI;  // every object tagged "Player": soldiers and bots
    std::vector<Ref<Object>> teamAPlayersAll, teamBPlayersAll;
    std::string spectatorNames;
    std::vector<Ref<Object>> newPlayerList;
    std::vector<int> teamAPlayers, teamBPlayers;  // actor numbers, most kills first (free-for-all: everyone in A)

    // ---- The spectator camera ----
    Ref<Transform> welcomeCameraTransform;
    Vec3 defaultCamPos{0};
    Quat defaultCamRot{1, 0, 0, 0};
    Ref<FPSMouseLook> cameraMouseLook;

    // ---- The components it drives ----
    Ref<MultiplayerChat> mc;
    Ref<OptionsSettings> os;
    Ref<ScoreboardWindow> sb;
    Ref<BuyMenu> bm;
    Ref<BotSpawnerLink> networkedSpawner;
    Ref<AudioSource> audioSource;
    Ref<rooms::NetView> view;

    // ---- Kill feed, nation names and bot entries ----
    std::array<std::string, 4> dostIsimler, rakipIsimler;
    std::string leftText_nation, rightText_nation;
    std::vector<ActionReport> actionReports;
    std::string aiName;
    int aiCountryID = 0, aiKillCount = 0, aiDeathCount = 0, aiWeaponIndex = 0;

    // ---- Life ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    // ---- The match's room state (room_state.cpp) ----
    int GetCash() const;
    void SubstractCash(int type);
    void GetTeamScores();
    void RefreshPlayerList_AI();
    std::vector<Ref<Object>>& AddPlayersToList(const std::vector<Ref<Object>>& objects);
    void SendMasterState();

    // ---- Windows (windows.cpp) ----
    void ShowScoreboard();
    void OpenBuyMenu();
    void OpenOptions();
    void LockCursor(bool lockCursor);
    /// Whether a window, the end phase or a full screen of the HUD is up.
    bool MenuOpen() const;

    // ---- Bot entries (bot_entries.cpp) ----
    void AIRespawn();
    bool IsRespanwable() const;
    void AddBotsInfoToRoom(int playerID, const std::string& playerName, int countryID, int teamID, int weaponIndex);
    void AddAIKill(int playerID, int killCount);
    void UpdateStrikeForAI(int playerID, int strikeCount);
    void AddAIDeath(int playerID, int deathCount);
    void AddTeamScoreAI(int teamID);
    std::string GetAIName(int playerID);
    int GetAICountryID(int playerID);
    int GetAIKillCount(int playerID);
    int GetAIDeathCount(int playerID);
    int GetAIWeaponIndex(int playerID);
    void ResetKillDeathsFromScript();
    void BotStop();
    void BotPlay();

    // ---- Kill feed (kill_feed.cpp) ----
    void ReportKill(const std::string& killedName, int weaponID, int killedTeam, int strikeCount);
    void ReportKill_Nation(int killedID, int weaponID, int killedTeam);
    void GhostReportKill(const std::string& killerName, const std::string& killedNameGhost, int weaponIDGhost,
                         int killedTeamGhost, int ourTeamGhost, int strike);
    void JoinedTeam(int team);
    void JoinedTeamAI(int team, const std::string& killerName);
    void AddKillForPlayer(int playerID, int killCount);
    void UpdateStrikeForPlayer(int playerID, int strikeCount);
    void AddKillCash(int bodyPart);
    void PostActivityRemote(const std::string& leftText, int middleText, const std::string& rightText, int leftColorRef,
                            int rightColorRef, int strike);
    void PostActivityRemote_Nation(int killerID, int middleText, int killedID, int leftColorRef, int rightColorRef);

    // ---- Spawning (spawning.cpp) ----
    void PrepareRespawn(int team, bool wasSwitched);
    void SpawnPlayer(int team);

    // ---- Round end and next round (round_end.cpp) ----
    void ResetGameStatus(int statusIndex, int winner);
    void MVP_Control();

    // ---- Room callbacks ----
    void OnRoomPropertiesUpdate(const net::Properties& changed) override;
    void OnPlayerPropertiesUpdate(const rooms::Player& player, const net::Properties& changed) override;
    void OnPlayerEnteredRoom(const rooms::Player& player) override;
    void OnMasterClientSwitched(const rooms::Player& newMaster) override;
    void OnLeftRoom() override;
    void OnDisconnected(const std::string& cause) override;

    /// The HUD of this scene, when there is one.
    Ref<MatchHud> hud();

private:
    Routine StartSequence();
    Routine MasterBeat();
    Routine MasterWatch();
    Routine RemainingTimeRefresh();
    Routine RespawnCountdown();
    Routine PurchaseWindow();
    Routine KillDeathReset();
    Routine WinnerCash();
    Routine LateJoinerPush();
    Routine LostConnection();
    void WireCalls();
    void HearSoldierNews();
    Ref<PlayerNetworkInfo> FindBot(int botID);
    std::optional<KillCamInfo> BotKillCam(int botID);
    void CountBotKill(int victim, int botID);
    void PublishStart();
    void ReadStartState();
    void FillNationNames();
    void TickClock();
    void TickEndPhase();
    void AgeActionReports(float dt);
    void AppendReport(ActionReport report);
    void RoundEndCheck();
    void RepairReferenceTime();
    void OnRoundEnded();
    void OnNextRound();
    void FreeForAllKillLimit();
    void ParkCamera();
    double RoomClock() const;
    const rooms::Player* Me() const;

    Ref<MatchHud> hud_;
    bool roundEndShownHere_ = true;  // this client ran the last end phase's result screens
    int lastMaster_ = 0;
};

}  // namespace fv
