// A bot of a room between two clients of the room server inside this process: the game's own,
// which runs the engine, and a bare second client that plays another player or the master, and
// sends what a cheating client could.
#include "engine/animation/library.h"
#include "engine/os/folders.h"
#include "engine/scene/scene.h"
#include "game/ai/bot_calls.h"
#include "game/ai/bot_ids.h"
#include "game/ai/enemy_detection.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_navigation.h"
#include "game/ai/local_bot_match.h"
#include "game/ai/mob.h"
#include "game/ai/networked_spawner.h"
#include "game/ai/templates/bot_template.h"
#include "game/match/player_network_info.h"
#include "game/match/room/room_rules.h"
#include "services/rooms/net_view.h"
#include "services/rooms/rooms.h"

#include <gtest/gtest.h>

#include <limits>

namespace fv {
namespace {

using namespace rooms;
using namespace RilvexAI;

// The game's client receives messages through the engine's frames, while the second client has no
// scene and only sends and dispatches. Frames steps both, so a sent call takes effect only after
// some frames have run. Join decides the roles: its first client creates the room and is master
// with actor number 1, and the second enters as number 2. The tests send calls from one role or
// the other, then read the bot that the game's engine holds.
struct BotNetworkTest : testing::Test {
    BotNetworkTest() {
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        AnimationLibrary::LoadFolder(DataRoot::File("animations"));
        RegisterBotTemplates();
        Rooms::Attach(engine);
        game().SetAppVersion("bot-test");
        other.SetAppVersion("bot-test");
        other.SetTransport(EmbeddedTransport({}));
    }
    ~BotNetworkTest() override {
        if (game().InRoom()) game().LeaveRoom();
        // Two tests have this client leave before they end, so leaving a second time has to be
        // harmless. The frames after it let the departures be handled while both clients still
        // exist.
        other.LeaveRoom();
        Frames(5);
    }
    static RoomClient& game() { return Rooms::client(); }
    void Frames(int n) {
        // The second client dispatches before the engine's frame, so both take one step per round.
        for (int i = 0; i < n; ++i) other.Dispatch(), engine.Frame();
    }
    void Connect() {
        // The game's client is shared by the tests and may still be connected from an earlier one;
        // the second client is new each time and has to connect.
        ASSERT_TRUE(game().IsConnectedAndReady() || game().Connect());
        ASSERT_TRUE(other.Connect());
        for (int i = 0; i < 20 && !(game().IsConnectedAndReady() && other.IsConnectedAndReady()); ++i) Frames(1);
    }
    /// `first` makes the room and is its master; the other joins it.
    void Join(const std::string& room, RoomClient& first, RoomClient& second) {
        Connect();
        ASSERT_TRUE(first.JoinOrCreateRoom(room, {}));
        // The second client may ask only once the room exists, because JoinRoom does not create
        // one. Waiting here also settles who is master.
        for (int i = 0; i < 20 && !first.InRoom(); ++i) Frames(1);
        ASSERT_TRUE(second.JoinRoom(room));
        for (int i = 0; i < 20 && !second.InRoom(); ++i) Frames(1);
        ASSERT_TRUE(first.isMasterClient());
    }
    // The three frames give the call time to pass through the server and reach the bot before the
    // caller checks anything.
    void Send(uint32_t view, const char* name, net::Array args) {
        ASSERT_TRUE(other.Call(view, name, net::Target::All, std::move(args)));
        Frames(3);
    }

    // The engine is declared before the second client, whose clock reads the current engine, so it
    // is built first and destroyed last.
    Engine engine{std::make_unique<SimulatedClock>()};
    RoomClient other{[] { return Engine::Current().clock().Now(); }};
};

TEST_F(BotNetworkTest, AbsurdDamageAndCallsOnlyTheMasterMaySendChangeNothing) {
    Join("Absurd", game(), other);
    Ref<Object> bot = Rooms::InstantiateRoomObject(kSoldierATemplate, {0, 0.1f, 0}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(bot);
    Frames(3);
    auto health = bot->Get<Enemy_Health>();
    auto info = bot->Get<PlayerNetworkInfo>();
    // This identity, id base + 2 on team 1, is the one that each refused call below must leave in
    // place.
    bot->Get<Mob>()->Remote_SendInfoToOthers(kBotIdBase + 2, 1);
    uint32_t view = bot->Get<NetView>()->viewId;
    int deaths = 0;
    bot->Get<Enemy_Master>()->EventEnemyDie.Subscribe([&deaths] { ++deaths; });
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();

    // In a damage call the first value is the damage and the second the id of whoever fired. The
    // sender here is actor 2, so a hit naming 1 or a bot's id is lent to somebody else.
    struct Case {
        const char* what;
        const char* call;
        net::Array args;
    };
    const Case ignored[] = {
        {"a damage no weapon deals", RilvexAI::calls::kApplyDamageRemote, {big, 1, 2, 5, 1}},
        {"a healing damage", RilvexAI::calls::kApplyDamageRemote, {small, 1, 2, 5, 1}},
        {"a damage of the wrong shape", RilvexAI::calls::kApplyDamageRemote, {100, 1, 2}},
        {"a hit lent to another player", RilvexAI::calls::kApplyDamageRemote, {400, 1, 1, 12, 1}},
        {"a hit lent to a bot", RilvexAI::calls::kApplyDamageRemote, {400, kBotIdBase + 3, 2, 12, 1}},
        {"a death not from the master", RilvexAI::calls::kKillRPC, {1, 2, 5, 1}},
        {"an identity not from the master", RilvexAI::calls::kRemoteSendInfoToOthers, {kBotIdBase + 5, 2}},
        {"a reset not from the master", RilvexAI::calls::kRemoteEnemyReset, {Vec3(40, 0, 40)}},
    };
    // The bot is not reset between cases, so the state is checked after each one and the message
    // names the call that changed it. The position check serves the reset case: a move to (40, 0,
    // 40) would put the bot some 56 from the origin.
    for (const Case& c : ignored) {
        Send(view, c.call, c.args);
        EXPECT_EQ(health->enemyHealth, 1000) << c.what;
        EXPECT_TRUE(health->isLive) << c.what;
        EXPECT_EQ(deaths, 0) << c.what;
        EXPECT_EQ(info->playerID, kBotIdBase + 2) << c.what;
        EXPECT_EQ(info->teamID, 1) << c.what;
        EXPECT_LT(glm::length(bot->transform().position()), 1.0f) << c.what;
    }
    // A call for a view that does not exist, and the master's own call with an id of no bot.
    EXPECT_TRUE(other.Call(view + 1000, RilvexAI::calls::kApplyDamageRemote, net::Target::All, {100, 1, 2, 5, 1}));
    Frames(3);
    // The call goes straight to the view marked as coming from the master, so the sender cannot be
    // the reason for refusing it; only the id 12345 can.
    bot->Get<NetView>()->ReceiveCall(RilvexAI::calls::kRemoteSendInfoToOthers, Args(12345, 1), CallInfo{1, true, view});
    EXPECT_EQ(info->playerID, kBotIdBase + 2);
    EXPECT_EQ(health->enemyHealth, 1000);

    // Shots with no number in them, from the local weapon or another bot.
    auto part = bot->GetInChildren<Enemy_TakeDamage>(true);
    ASSERT_TRUE(part);
    // Comparisons with NaN are false, so a plain test for too small or too large would let it
    // through. A negative damage would heal, and infinity has no int value.
    part->ProcessDamageAI(std::numeric_limits<float>::quiet_NaN(), kBotIdBase, 2, 3);
    part->ProcessDamageAI(-5000, kBotIdBase, 2, 3);
    part->ProcessDamage({std::numeric_limits<float>::infinity(), 2});
    Frames(3);
    EXPECT_EQ(health->enemyHealth, 1000);

    // A player's real hits count, and two that both cross zero end one life once.
    Send(view, RilvexAI::calls::kApplyDamageRemote, {400, 2, 2, 12, 1});
    EXPECT_EQ(health->enemyHealth, 600);
    // These use Call rather than Send because Send would run frames between them. The first takes
    // the remaining 600 to 0, and the second must find the life already over and count no second
    // death.
    ASSERT_TRUE(other.Call(view, RilvexAI::calls::kApplyDamageRemote, net::Target::All, {600, 2, 2, 12, 2}));
    ASSERT_TRUE(other.Call(view, RilvexAI::calls::kApplyDamageRemote, net::Target::All, {600, 2, 2, 12, 2}));
    Frames(5);
    EXPECT_FALSE(health->isLive);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(info->deathCount, 1);
}

TEST_F(BotNetworkTest, ADeadBotStaysDownUnderANewMasterAndComesBackUnderIt) {
    Join("TakeOver", other, game());
    auto matchObject = Object::Create("Match");
    auto& match = matchObject->Add<LocalBotMatch>();
    auto spawnB = Object::Create("SpawnB0");
    spawnB->transform().SetPosition({-6, 0.1f, 2});
    match.teamBSpawnPoints.emplace_back(&spawnB->transform());
    // The bot is spawned by the second client, so the game builds its copy from the server's
    // message and finds it by view id after a few frames.
    uint32_t view = other.Spawn(kSoldierBTemplate, {3, 0.1f, 0}, Quat(1, 0, 0, 0), true);
    Frames(5);
    Ref<Object> bot = Rooms::Find(view);
    ASSERT_TRUE(bot);
    auto health = bot->Get<Enemy_Health>();
    auto detection = bot->Get<Enemy_Detection>();
    EXPECT_FALSE(detection->enabled()) << "the AI runs on the master only";

    // The same call was refused in the test above, where its sender was not the master.
    Send(view, RilvexAI::calls::kRemoteSendInfoToOthers, {kBotIdBase + 3, 2});
    EXPECT_EQ(bot->Get<PlayerNetworkInfo>()->playerID, kBotIdBase + 3) << "the master's identity is believed";
    Send(view, RilvexAI::calls::kKillRPC, {7, 1, 12, 1});
    EXPECT_FALSE(health->isLive) << "every client marks the life as over";

    other.LeaveRoom();
    // Ten frames are enough for the room to get its new master but far too few for the bot's
    // return, so the bot is still dead in the checks that follow.
    Frames(10);
    ASSERT_TRUE(game().isMasterClient());
    EXPECT_FALSE(detection->enabled()) << "a new master does not wake a dead bot";
    EXPECT_FALSE(bot->Get<Enemy_NavWander>()->enabled());

    // The new master never saw the bot's death as master, so it has to take over the pending
    // return by itself.
    Frames(60 * 6);
    EXPECT_TRUE(health->isLive) << "it comes back under the new master";
    EXPECT_EQ(health->enemyHealth, 1000);
    EXPECT_TRUE(detection->enabled());
    // The bot was made at x 3, so an x near -6 shows that it was placed at the side's spawn point.
    EXPECT_NEAR(bot->transform().position().x, -6, 0.5f) << "at a spawn point of its side";
}

TEST_F(BotNetworkTest, AMasterThatLeavesHalfWayThroughTheBotsLeavesTheRestToTheNext) {
    Join("HalfWay", other, game());
    auto matchObject = Object::Create("Match");
    auto& match = matchObject->Add<LocalBotMatch>();
    for (int team = 1; team <= 2; ++team) {
        auto point = Object::Create("Spawn");
        point->transform().SetPosition({team == 1 ? -8.0f : 8.0f, 0.1f, 0});
        (team == 1 ? match.teamASpawnPoints : match.teamBSpawnPoints).emplace_back(&point->transform());
    }
    auto& spawner = matchObject->Add<Networked_Spawner>();
    // Equal bounds leave no randomness in the wait between two bots.
    spawner.betweenMin = spawner.betweenMax = 0.5f;
    // The master has begun the bots and made three when it goes.
    ASSERT_TRUE(other.SetRoomProperties({{match::room::kAIspawn, 1}}));
    // These are the first three slots of SpawnOrder(1), which leaves 1, 5 and 4 to the next
    // master. Slot 0 becomes a side 1 bot, and slots 2 and 3 become side 2 bots.
    for (int slot : {2, 0, 3}) {
        uint32_t view = other.Spawn(slot % 4 < 2 ? kSoldierATemplate : kSoldierBTemplate, {0, 0.1f, float(slot)},
                                    Quat(1, 0, 0, 0), true);
        // The view must exist in the game before the call that gives it an identity arrives.
        Frames(3);
        ASSERT_TRUE(other.Call(view, RilvexAI::calls::kRemoteSendInfoToOthers, net::Target::AllBuffered,
                               {kBotIdBase + slot, slot % 4 < 2 ? 1 : 2}));
    }
    Frames(10);
    other.LeaveRoom();
    Frames(60 * 10);
    ASSERT_TRUE(game().isMasterClient());

    auto bots = Object::FindObjectsOfType<Mob>();
    ASSERT_EQ(bots.size(), 6u) << "the new master makes the three that were missing, and no more";
    // Slots start at 0, which is no team. With exactly six bots, two sharing an id would leave
    // some slot at 0 and fail the comparison at the end.
    std::array<int, 6> teams{};
    for (auto& b : bots) {
        auto info = b->Get<PlayerNetworkInfo>();
        // The id is checked first because its distance from the base is used as an array index.
        ASSERT_TRUE(IsBotId(info->playerID));
        teams[static_cast<size_t>(info->playerID - kBotIdBase)] = info->teamID;
    }
    EXPECT_EQ(teams, (std::array<int, 6>{1, 1, 2, 2, 1, 2})) << "every slot once, on its side";
}

}  // namespace
}  // namespace fv
