// The match controller of the game's own client against a second, bare client in the same room,
// which plays another player and sends what a cheating client could.
#include "game/match/room/room_controller.h"
#include "engine/animation/library.h"
#include "engine/os/folders.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "game/ai/campaign/checkpoints.h"
#include "game/ai/campaign/level_hud.h"
#include "game/ai/campaign/level_screens.h"
#include "game/ai/campaign/spawner_proximity.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/lobby/save_keys.h"
#include "game/match/chat/multiplayer_chat.h"
#include "game/match/player_network_info.h"
#include "game/match/templates/room_controller_template.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "game/player/templates/soldier_template.h"
#include "net/memory_link.h"
#include "server/rooms/room_server.h"
#include "services/rooms/net_view.h"
#include "services/rooms/rooms.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using namespace rooms;
using namespace match;

// Server, network and both clients live in one process and share the engine's simulated clock, so
// nothing waits on real time. A test calls Join first, because controller and rc are empty until
// then, and afterwards moves the world on with Frames or Seconds.
struct RoomControllerTest : ::testing::Test {
    RoomControllerTest() {
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        AnimationLibrary::LoadFolder(DataRoot::File("animations"));
        RegisterSoldierTemplate();
        RegisterRoomControllerTemplate();
        Rooms::Attach(engine);
    }
    ~RoomControllerTest() override {
        // Both clients leave while messages still flow, and five frames carry the departures
        // through. The transport is cleared last because its lambdas point at this fixture's
        // server and network, which are destroyed right after this body.
        if (game().InRoom()) game().LeaveRoom();
        other.LeaveRoom();
        for (int i = 0; i < 5; ++i) other.Dispatch(), engine.Frame();
        game().Disconnect();
        game().SetTransport({});
    }
    static RoomClient& game() { return Rooms::client(); }
    void Frames(int n) {
        // The comma keeps both calls inside the loop. The bare client has no engine to drive it,
        // so it is dispatched by hand before each frame.
        for (int i = 0; i < n; ++i) other.Dispatch(), engine.Frame();
    }
    // Sixty frames make one second and a fraction of a frame is dropped: 0.5 s is 30 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
    /// The game's client makes the room and the controller; the bare client joins.
    void Join(const std::string& name, float roundDuration, int spawnPoints = 0) {
        game().SetAppVersion("match-test");
        other.SetAppVersion("match-test");
        // A server of this test's own, on the simulated clock, so that the room clock runs with the frames.
        Transport transport;
        transport.connect = [this](std::string&) { return network.Connect(); };
        transport.pump = [this] { server.Pump(); };
        // The old connection is closed before the transport changes, so that Connect below opens a
        // link to this fixture's server.
        game().Disconnect();
        game().SetTransport(transport);
        other.SetTransport(transport);
        other.SetNickname("Bravo");
        // ASSERT_TRUE returns from the enclosing function without a value, so helpers that use it,
        // like this one and Send, must return void.
        ASSERT_TRUE(game().Connect());
        ASSERT_TRUE(other.Connect());
        // Waiting is bounded at 20 frames, so a connection that never comes up fails at the next
        // assertion instead of hanging the run.
        for (int i = 0; i < 20 && !(game().IsConnectedAndReady() && other.IsConnectedAndReady()); ++i) Frames(1);
        RoomOptions options;
        options.props.Set(room::kGameMode, "TDM");
        options.props.Set(room::kRoundDuration, roundDuration);
        ASSERT_TRUE(game().CreateRoom(name, options));
        for (int i = 0; i < 20 && !game().InRoom(); ++i) Frames(1);
        ASSERT_TRUE(other.JoinRoom(name));
        for (int i = 0; i < 20 && !other.InRoom(); ++i) Frames(1);
        // The creator of the room must be its master here, since the tests count on the game's
        // client running the round unless they hand that role over.
        ASSERT_TRUE(game().isMasterClient());
        controller = Object::Instantiate(kRoomControllerTemplate);
        rc = controller->Get<RoomController>();
        for (int i = 0; i < spawnPoints; ++i) {
            // Points stand at x = 0, 10, 20 and so on, and both teams share them, so a position
            // tells which index was drawn whatever the side.
            auto point = Object::Create("SpawnA" + std::to_string(i));
            point->transform().SetPosition({static_cast<float>(i) * 10, 0.1f, 0});
            rc->teamASpawnPoints.emplace_back(&point->transform());
            rc->teamBSpawnPoints.emplace_back(&point->transform());
        }
        // The spawn lists are filled before these frames, in which the controller finishes its
        // setup.
        Frames(10);
        ASSERT_TRUE(rc->doneSetup);
    }
    // A missing property reads as -1, which keeps "not published" apart from a published status.
    int Status(RoomClient& c) { return c.roomProperties().Get<int>(room::kGameStatus).Or(-1); }
    void Send(const char* name, net::Array args) {
        // The call names the controller's view and carries whatever arguments the test likes, just
        // as a forged message would. Three frames take it through the server to the game's client.
        ASSERT_TRUE(other.Call(kControllerView, name, net::Target::All, std::move(args)));
        Frames(3);
    }

    // Order matters: the clock functions read Engine::Current(), the network takes now, and the
    // server takes the network's server end. Destruction runs backwards, so the engine goes last.
    Engine engine{std::make_unique<SimulatedClock>()};
    std::function<double()> now = [] { return Engine::Current().clock().Now(); };
    net::MemoryNetwork network{now};
    RoomServer server{network.server(), now};
    RoomClient other{[] { return Engine::Current().clock().Now(); }};
    Ref<Object> controller;
    Ref<RoomController> rc;
};

TEST_F(RoomControllerTest, RoundsEndOnTimeAndTheNextStartsSevenSecondsLaterWithCountsCleared) {
    Join("Rounds", 4);
    EXPECT_EQ(Status(other), kPlaying);
    EXPECT_GT(other.roomProperties().Get<float>(room::kReferenceTime).Or(0), 1);
    EXPECT_EQ(other.roomProperties().Get<int>(room::kRT).Or(0), kRemainingTimeMark);
    // A count of 3 on the other player gives the next round something to clear.
    other.SetPlayerProperties(other.localPlayer()->actor, {{match::player::kKills, 3}});
    Frames(5);

    int ends = 0, starts = 0, last = kPlaying;
    bool sawScoreboardInEndPhase = false, menuThroughout = true;
    // One cycle is 4 + 7 = 11 s, so rounds end at about 4, 15 and 26 s and start again at 11 and
    // 22 s. The next start, at 33 s, lies outside the 27 s watched.
    for (int frame = 0; frame < 60 * 27; ++frame) {
        Frames(1);
        int status = Status(other);
        // Only changes are counted, and any change to a status other than kPlaying counts as an
        // end. A result replaced by another result would therefore push ends above 3.
        if (status != last) (status == kPlaying ? starts : ends)++;
        // The room property and the controller's own status may change on different frames, so the
        // end phase is checked only while both agree.
        if (status != kPlaying && rc->currentGameStatus != kPlaying) {
            sawScoreboardInEndPhase |= rc->showScoreBoard;
            menuThroughout &= GameSettings::menuOpened;
            EXPECT_EQ(rc->roundTimeString, "00:00");
        }
        // This holds only on the frame of the first restart, because last is updated further down.
        // The kills are still 3 at that point, and the check after the loop finds them at 0.
        if (starts == 1 && status == kPlaying && last != kPlaying) {
            EXPECT_EQ(other.localPlayer()->props.Get<int>(match::player::kKills).Or(-1), 3) << "reset a moment later";
        }
        last = status;
    }
    EXPECT_EQ(ends, 3) << "4 s of play and 7 s of end phase, three times in 27 s";
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(sawScoreboardInEndPhase);
    EXPECT_TRUE(menuThroughout);
    EXPECT_EQ(other.localPlayer()->props.Get<int>(match::player::kKills).Or(-1), 0);
    EXPECT_EQ(rc->previousGameStatus, rc->currentGameStatus) << "each status acted on once";
}

TEST_F(RoomControllerTest, AJoinerOnTheSameReferenceShowsTheSameClock) {
    Join("Clock", 180);
    Seconds(2);
    float reference = other.roomProperties().Get<float>(room::kReferenceTime).Or(0);
    // The bare client works the time out from its own room clock and the published reference,
    // without asking the controller.
    float theirs = RemainingSeconds(static_cast<float>(other.roomTime()), reference, 180);
    // Remaining time moves in tenths, so two readings may fall on neighbouring steps; 0.11 allows
    // one step and a little float error.
    EXPECT_NEAR(theirs, rc->currentRoundTime, 0.11f);
    EXPECT_EQ(rc->roundTimeString, ClockText(ClockOf(rc->currentRoundTime)));
}

TEST_F(RoomControllerTest, ASilentMasterIsReplacedByTheNextPlayerAndTheNewOneIsNotDeposedAtOnce) {
    Join("Silent", 600);
    // The role goes to a client that has no controller, so no sign of life will come from the new
    // master.
    ASSERT_TRUE(other.SetMasterClient(other.localPlayer()->actor));
    Frames(5);
    ASSERT_FALSE(game().isMasterClient());
    // The bare client never beats: the game's client, next in order, takes over in 3 to 5 s.
    float took = 0;
    for (int frame = 0; frame < 60 * 8 && !game().isMasterClient(); ++frame) Frames(1), took += 1 / 60.0f;
    EXPECT_TRUE(game().isMasterClient());
    // The bounds leave half a second on either side of the expected 3 to 5 s, and the loop gives
    // up after 8 s.
    EXPECT_GE(took, 2.5f);
    EXPECT_LE(took, 5.5f);
    // The new master must keep the old reference time. If it began the round again, the clock
    // would jump back to 600 instead of losing 2 s.
    float clock = rc->currentRoundTime;
    Seconds(2);
    EXPECT_NEAR(rc->currentRoundTime, clock - 2, 0.2f) << "the clock goes on unchanged";
    EXPECT_EQ(rc->masterAFKtimeout, kMasterTolerance) << "the watch starts afresh on every switch";
}

TEST_F(RoomControllerTest, ChatTakesTheSenderFromTheRoomAndStripsMarkup) {
    Join("Chat", 600);
    other.SetPlayerProperties(other.localPlayer()->actor, {{match::player::kTeam, 2}});
    Frames(5);
    auto chat = controller->Get<MultiplayerChat>();
    // The arguments are a claimed name, the text, a claimed team and the team-only flag. Name and
    // team are both false here: the room knows this sender as Bravo of team 2.
    Send(match::calls::kSendChatRemote,
         {std::string("Admin"), std::string("<b>hi</b> <color=red>all</color>"), 1, false});
    ASSERT_EQ(chat->messages.size(), 1u);
    EXPECT_EQ(chat->messages[0].senderName, "Bravo");
    EXPECT_EQ(chat->messages[0].senderTeamID, 2);
    // Tags go and the text between them stays, including the space.
    EXPECT_EQ(chat->messages[0].text, "hi all");
    // A team message of the other side, however it names its team, stays with that side.
    rc->ourTeam = 1;
    // The message claims team 1, which is the viewer's own, but the sender's room property says 2.
    // It is dropped, so the count stays at 1.
    Send(match::calls::kSendChatRemote, {std::string("Bravo"), std::string("flank left"), 1, true});
    EXPECT_EQ(chat->messages.size(), 1u);
    // With the first message this makes 13, of which the newest 9 stay. The newest is at index 0,
    // so m11 leads and m3 is the oldest left.
    for (int i = 0; i < 12; ++i)
        Send(match::calls::kSendChatRemote, {std::string("x"), std::string("m") + std::to_string(i), 0, false});
    EXPECT_EQ(chat->messages.size(), 9u);
    EXPECT_EQ(chat->messages[0].text, "m11");
    chat->SendChat("me", "   ", 1, false);
    Frames(3);
    EXPECT_EQ(chat->messages[0].text, "m11") << "a blank message is not sent";
}

TEST_F(RoomControllerTest, BotCountersComeFromTheMasterOnlyAndKillFeedKeepsThree) {
    Join("Bots", 600);
    auto bot = Object::Create("Bot");
    bot->SetTag(tags::kPlayer);
    auto& info = bot->Add<PlayerNetworkInfo>();
    // The offset from kFirstBotId becomes the suffix of the bot's room properties: 1 here gives
    // the AIKillCount1 read below.
    info.playerID = kFirstBotId + 1;
    info.isBot = true;
    info.killCount = 4;
    // The bot is completely filled in before the list is refreshed, so the controller takes it up
    // with its id and its 4 kills.
    rc->RefreshPlayerList_AI();

    // The sender is not the master, so neither forged count of 40 may reach the bot.
    Send(match::calls::kAddAIKillToPlayerInfo, {kFirstBotId + 1, 40});
    Send(match::calls::kAddAIDeathPlayerInfo, {kFirstBotId + 1, 40});
    EXPECT_EQ(info.killCount, 4) << "only the master counts for bots";
    EXPECT_EQ(info.deathCount, 0);
    // The same kind of change made on the master does count: 4 becomes 5, and the new value is
    // published to the room as well.
    rc->AddAIKill(kFirstBotId + 1, 4);
    Frames(3);
    EXPECT_EQ(info.killCount, 5);
    EXPECT_EQ(other.roomProperties().Get<int>("AIKillCount1").Or(0), 5);
    // Team 0 scores for neither side, while team 2 scores for B, so only B's score moves.
    rc->AddTeamScoreAI(0);
    rc->AddTeamScoreAI(2);
    Frames(3);
    EXPECT_EQ(other.roomProperties().Get<int>(room::kTeamBScore).Or(0), 1);
    EXPECT_EQ(rc->teamAScore, 0);

    // Unlike the chat, the feed grows at the back: the fourth line pushes K0 off the front and K1
    // becomes the oldest.
    for (int i = 0; i < 4; ++i)
        Send(match::calls::kPostActivityRemote, {std::string("K") + std::to_string(i), 3, std::string("V"), 1, 2, 0});
    ASSERT_EQ(rc->actionReports.size(), 3u);
    EXPECT_EQ(rc->actionReports.front().leftText, "K1");
    // The last line went up a few frames after the first, so the extra 0.2 s makes sure that its 5
    // s have passed too.
    Seconds(5.2f);
    EXPECT_TRUE(rc->actionReports.empty()) << "each line stands 5 s";
}

TEST_F(RoomControllerTest, ASoldiersKillNewsReachesTheFeedTheCashAndABotsCounters) {
    Join("News", 600);
    game().SetNickname("Alpha");
    // The news names only the victim. The killer on the left of the line is the local nickname,
    // set just above, and the 7 is passed on unchanged as the middle text.
    SoldierNews::killReported.Raise({"Bravo", other.localPlayer()->actor, 7, 2, false});
    SoldierNews::killCash.Raise(0);
    Frames(3);
    ASSERT_FALSE(rc->actionReports.empty());
    EXPECT_EQ(rc->actionReports.back().leftText, "Alpha");
    EXPECT_EQ(rc->actionReports.back().rightText, "Bravo");
    EXPECT_EQ(rc->actionReports.back().middleText, 7);
    EXPECT_EQ(rc->GetCash(), 150);

    // A bot that kills a player is credited on the master, and its kill cam names it.
    auto bot = Object::Create("Bot");
    bot->SetTag(tags::kPlayer);
    auto& info = bot->Add<PlayerNetworkInfo>();
    // RefreshPlayerList_AI is not called in this test, so the controller has to find the bot by
    // itself.
    info.playerID = kFirstBotId + 2;
    info.isBot = true;
    info.playerName = "Kara";
    info.teamID = 1;
    // The bot's weapon index and the feed use different numbering: index 3 appears as 8 in both
    // the feed and the kill cam.
    info.weaponIndex = 3;
    info.killCount = 4;
    // One report has three effects on the master: the bot's kills go from 4 to 5, its team 1 gives
    // side A a point, and the feed gets a line.
    SoldierNews::killedByBot.Raise(other.localPlayer()->actor, kFirstBotId + 2);
    Frames(3);
    EXPECT_EQ(info.killCount, 5);
    EXPECT_EQ(other.roomProperties().Get<int>(room::kTeamAScore).Or(0), 1);
    EXPECT_EQ(rc->actionReports.back().leftText, "Kara");
    EXPECT_EQ(rc->actionReports.back().rightText, "Bravo");
    EXPECT_EQ(rc->actionReports.back().middleText, 8);
    // The kill cam is a function that has to be set before it can be called. Its result may be
    // empty, so that is checked before the fields are read.
    ASSERT_TRUE(SoldierNews::botKillCam);
    auto cam = SoldierNews::botKillCam(kFirstBotId + 2);
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->killerName, "Kara");
    EXPECT_EQ(cam->gunID, 8);
    EXPECT_FALSE(SoldierNews::botKillCam(99)) << "a trap has no kill cam";
}

TEST_F(RoomControllerTest, TheSoldierSpawnsOnAnyButTheLastPointAndComesBackAfterEachDeath) {
    Join("Spawn", 600, 3);
    Seconds(3);  // the side is taken at once, the countdown runs 2 s
    ASSERT_TRUE(rc->ourPlayer) << "spawned for the side the controller chose";
    // The reference is kept across all lives, so that the comparison at the end of each one can
    // tell a reused soldier from a new one.
    Ref<PlayerNetwork> soldier = rc->ourPlayer;
    EXPECT_EQ(game().localPlayer()->props.Get<int>(match::player::kMatchReady).Or(0), 1);
    EXPECT_GT(rc->timeToPurchase, 25) << "the purchase window opens with the spawn";
    for (int life = 0; life < 6; ++life) {
        // The points are at x = 0, 10 and 20, so anything under 15 means index 0 or 1.
        EXPECT_LT(soldier->transform().position().x, 15) << "the last of three points is never taken";
        soldier->ApplyDamage({9999, 1, -1, 1}, soldier->transform().position());
        Frames(3);
        ASSERT_TRUE(soldier->playerKilled);
        EXPECT_GE(rc->currentRespawnTime, 0) << "a death starts the countdown";
        // Three seconds outlast the 2 s countdown with a second to spare.
        Seconds(3);
        EXPECT_FALSE(soldier->playerKilled) << "back after the countdown";
        EXPECT_EQ(rc->ourPlayer, soldier) << "the same soldier, reused";
    }
}

TEST_F(RoomControllerTest, AfterADeathOnlyTheSpectatorCameraDrawsTheWorldUntilTheSoldierIsBack) {
    Join("Eyes", 600, 3);
    auto spectator = Object::Create("WelcomeCamera");
    spectator->AddWith<Camera>([](Camera& c) { c.depth = -1; });
    rc->welcomeCamera = spectator;
    Seconds(3);
    ASSERT_TRUE(rc->ourPlayer);
    Ref<PlayerNetwork> soldier = rc->ourPlayer;
    // The names of all drawing cameras are compared as a whole list. A second camera that also
    // draws therefore fails the test, which a search for one name would miss.
    auto drawing = [] {
        std::vector<std::string> names;
        for (Camera* c : Camera::All()) names.push_back(c->gameObject().name());
        return names;
    };
    EXPECT_EQ(drawing(), std::vector<std::string>{"Camera"}) << "alive: the soldier's own eye";
    soldier->ApplyDamage({9999, 1, -1, 1}, soldier->transform().position());
    Frames(3);
    ASSERT_TRUE(soldier->playerKilled);
    EXPECT_EQ(drawing(), std::vector<std::string>{"WelcomeCamera"}) << "dead: the spectator's view, drawn once";
    Seconds(3);
    ASSERT_FALSE(soldier->playerKilled);
    EXPECT_EQ(drawing(), std::vector<std::string>{"Camera"}) << "back: the soldier's own eye again";
}

/// A HUD that only notes what the controller passes on of the own soldier's shots.
struct NotingHud : MatchHud {
    // One list takes the calls of every kind, so the test checks their order as well as their
    // content.
    std::vector<std::string> calls;
    void StartAimHitEffect(bool head) override { calls.push_back(head ? "marker head" : "marker body"); }
    void Hud_Text_Goster(const std::string& damage, bool red) override {
        calls.push_back("number " + damage + (red ? " red" : ""));
    }
    void ShowTargetBar(Object& hit) override { calls.push_back("bar " + hit.name()); }
    void ShowScreenShotButton(bool on) override { calls.push_back(on ? "picture up" : "picture down"); }
};

TEST_F(RoomControllerTest, EveryShotOfTheOwnSoldierOpensTheCrosshairAndEveryHitReachesTheHud) {
    // The HUD is made before Join, so that it is already in the scene when the controller sets
    // itself up.
    auto& noted = Object::Create("UI Root")->Add<NotingHud>();
    Join("Feedback", 600, 3);
    // Spawning directly saves waiting for the countdown; the weapons below exist only once there
    // is a soldier.
    rc->SpawnPlayer(1);
    Frames(2);
    ASSERT_TRUE(rc->ourPlayer && rc->ourPlayer->playerWeapons);
    PlayerWeapons& weapons = *rc->ourPlayer->playerWeapons;
    Seconds(1);
    EXPECT_NEAR(rc->distance, 5, 0.1f) << "closed between shots";
    ASSERT_TRUE(weapons.currentSelectedWeapon);
    // The event is raised by hand, with no real shot. No frame runs before the next check, so the
    // gap must open inside the handler itself.
    weapons.shotFired.Raise(*weapons.currentSelectedWeapon);
    EXPECT_FLOAT_EQ(rc->distance, RoomController::kShotCrosshairGap);
    Seconds(0.5f);
    EXPECT_LT(rc->distance, 5.5f) << "eased back after the shot";

    auto target = Object::Create("Bravo's head");
    // These five events also run without a frame between them, so the controller has to pass each
    // one on at once and in the order raised.
    weapons.hitMarker.Raise(true);
    weapons.damageNumber.Raise("400 Head Hunter !", true);
    weapons.targetHit.Raise(*target);
    weapons.adBoardInView.Raise(true);
    weapons.adBoardInView.Raise(false);
    EXPECT_EQ(noted.calls, (std::vector<std::string>{"marker head", "number 400 Head Hunter ! red", "bar Bravo's head",
                                                     "picture up", "picture down"}));
}

TEST_F(RoomControllerTest, CashIsMaskedAndAmmunitionNeedsAHundred) {
    Join("Cash", 600);
    EXPECT_EQ(rc->GetCash(), 0);
    rc->AddKillCash(0);
    EXPECT_EQ(rc->GetCash(), 150);
    // totalCash holds a masked value, so code that needs the balance must go through GetCash.
    EXPECT_NE(rc->totalCash, 150) << "never held in clear";
    // Part -2 pays nothing and the purchase after it takes 100, so 150 becomes 50.
    rc->AddKillCash(-2);
    rc->SubstractCash(-1);
    EXPECT_EQ(rc->GetCash(), 50);
    // A purchase that cannot be paid is refused whole; the balance neither drops to -50 nor stops
    // at 0.
    rc->SubstractCash(-1);
    EXPECT_EQ(rc->GetCash(), 50) << "50 does not buy a refill";
}

TEST_F(RoomControllerTest, InASinglePlayerLevelTheSoldierComesInAtTheCheckpointAndItsChainStartsAgain) {
    testing::TempFolder folder;
    DataFolder::Choose(folder.path());
    Object::Create("SaveManager")->Add<SaveManager>();
    // The save must hold these values before Join, because the controller is already in single
    // mode when Join returns.
    SaveManager::SetInt(lobby::keys::kSingleMode, 1);
    SaveManager::SetInt("Checkpoint", 1);
    auto& checkpoints = Object::Create("CheckpointManager")->Add<CheckpointManager>();
    auto& chains = Object::Create("MonsterSpawnerManager")->Add<MonsterSpawnerManager>();
    for (int i = 0; i < 3; ++i) {
        auto checkpoint = Object::Create("Checkpoint" + std::to_string(i));
        // Checkpoints lie 50 apart along z and face 90 degrees. The team points from Join all have
        // z = 0, so a soldier placed on one of them would be at least 50 away from checkpoint 1.
        checkpoint->transform().SetPositionAndRotation({0, 0.1f, 50.0f * static_cast<float>(i)}, Euler({0, 90, 0}));
        checkpoints.checkpoints.emplace_back(&checkpoint->transform());
        auto spawner = Object::Create("Spawner" + std::to_string(i));
        // Spawners begin switched off, so one found active later was turned on by the chain.
        spawner->SetActive(false);
        chains.spawners.push_back(spawner);
        chains.allSpawners.push_back(spawner);
    }
    Join("Single", 600, 3);
    ASSERT_TRUE(rc->singleMode);
    EXPECT_FALSE(rc->ourPlayer) << "a level's soldier waits for its start panel";

    // The second life shows that the chain starts again after a death, not just once per level.
    for (int life = 0; life < 2; ++life) {
        rc->SpawnPlayer(1);
        Frames(2);
        ASSERT_TRUE(rc->ourPlayer);
        Transform& at = rc->ourPlayer->transform();
        EXPECT_NEAR(glm::distance(at.position(), checkpoints.checkpoints[1]->position()), 0, 0.05f)
            << "life " << life << ": at the checkpoint in use, not a team's point";
        EXPECT_NEAR(at.eulerAngles().y, 90, 0.5f);
        EXPECT_FALSE(chains.spawners[1]->activeSelf()) << "the chain starts 0.5 s after the spawn";
        // 0.6 s is 36 frames, just past the 0.5 s delay. Only the spawner with the checkpoint's
        // index may be on by then; the earlier one stays off.
        Seconds(0.6f);
        EXPECT_TRUE(chains.spawners[1]->activeSelf());
        EXPECT_FALSE(chains.spawners[0]->activeSelf());
        rc->ourPlayer->ApplyDamage({9999, 1, -1, 1}, at.position());
        Frames(3);
        // Without this the spawner would still be on in the second life, and the check that it
        // waits 0.5 s would fail.
        chains.DeacticeAllSpawners();
    }
    DataFolder::Forget();
}

TEST_F(RoomControllerTest, ALevelsScreensSpawnThroughTheControllerWhoseCountdownOpensTheRespawnPanel) {
    testing::TempFolder folder;
    DataFolder::Choose(folder.path());
    // The UI is loaded only if an earlier test in this process has not done so already.
    if (!ui::Ui::loaded()) ui::Ui::Load(FRONTVEIL_BUILD_DATA_DIR);
    ui::Ui::SetScreenSize(1280, 720);
    Object::Create("SaveManager")->Add<SaveManager>();
    SaveManager::SetInt(lobby::keys::kSingleMode, 1);
    SaveManager::SetInt("SingleLevelCurrent", 1);
    SaveManager::SetInt("Checkpoint", 1);
    auto& checkpoints = Object::Create("CheckpointManager")->Add<CheckpointManager>();
    Object::Create("MonsterSpawnerManager")->Add<MonsterSpawnerManager>();
    for (int i = 0; i < 3; ++i) {
        auto checkpoint = Object::Create("Checkpoint" + std::to_string(i));
        checkpoint->transform().SetPosition({0, 0.1f, 50.0f * static_cast<float>(i)});
        checkpoints.checkpoints.emplace_back(&checkpoint->transform());
    }
    // No team points are given, so the soldier can only come in at the checkpoint.
    Join("Single", 600);
    SingleLevelHud& hud = BuildSingleLevelHud("campaign.scene0", 1);
    Seconds(3);
    ASSERT_TRUE(hud.native_SpawnButton->activeSelf());
    EXPECT_TRUE(GameSettings::menuOpened) << "the screen between lives counts as a menu";
    // The handler of the replay button is called directly. From there the controller spawns the
    // soldier, and the HUD must end up holding that same object.
    hud.SpawnPlayerNGUI_REPLAY();
    Frames(2);
    ASSERT_TRUE(rc->ourPlayer) << "the controller makes the level's soldier";
    EXPECT_EQ(hud.soldier.Get(), rc->ourPlayer.Get());
    EXPECT_NEAR(glm::distance(rc->ourPlayer->transform().position(), checkpoints.checkpoints[1]->position()), 0, 0.05f);
    EXPECT_TRUE(hud.inGamePanel->activeSelf());
    EXPECT_FALSE(rc->showScoreBoard) << "a level keeps no result board";
    EXPECT_FALSE(GameSettings::menuOpened);

    rc->ourPlayer->ApplyDamage({9999, 1, -1, 1}, rc->ourPlayer->transform().position());
    Frames(3);
    EXPECT_FALSE(hud.inGamePanel->activeSelf());
    EXPECT_FALSE(hud.respawnPanel->activeSelf()) << "not before the controller's countdown";
    // The respawn panel is closed three frames after the death and open 1.1 s later. After a
    // further 5.1 s without input it gives way to the screen between lives.
    Seconds(1.1f);
    EXPECT_TRUE(hud.respawnPanel->activeSelf());
    Seconds(5.1f);
    EXPECT_FALSE(hud.respawnPanel->activeSelf());
    EXPECT_TRUE(hud.nativeEkrani->activeSelf()) << "on by itself, through the screen between lives";
    // The HUD is destroyed first and given a frame to go, so its widgets are gone before the UI is
    // reset.
    Object::Destroy(Ref<Object>(&hud.gameObject()));
    Frames(1);
    ui::Ui::Reset();
    DataFolder::Forget();
}

}  // namespace
}  // namespace fv
