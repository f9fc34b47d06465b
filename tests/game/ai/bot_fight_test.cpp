// A bot and the local soldier face to face on open ground, with no room: the bot finds the
// soldier, aims, fires and hurts it; a team-mate's bot does not.
#include "engine/animation/library.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/os/folders.h"
#include "engine/particles/effect.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/ai/bot_ids.h"
#include "game/ai/enemy_attack.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_reset.h"
#include "game/ai/local_bot_match.h"
#include "game/ai/mob.h"
#include "game/ai/templates/bot_template.h"
#include "game/core/game_settings.h"
#include "game/match/player_network_info.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "game/player/templates/soldier_template.h"
#include "services/rooms/rooms.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using namespace RilvexAI;

// Each test builds a small scene from templates, steps the engine through simulated frames and
// reads the outcome from the bot's and soldier's components. The clock moves 1/60 s a frame, so a
// loop of 60 * n frames is n seconds of game time. The int parameter is the bot's team and exists
// only in the TEST_P; the TEST_F tests share the set-up but must not call GetParam. The data root
// has to be set before the folders are loaded, and the templates registered before a test
// instantiates them.
struct BotFightTest : testing::TestWithParam<int> {
    BotFightTest() {
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        AnimationLibrary::LoadFolder(DataRoot::File("animations"));
        ParticleEffects::LoadFolder(DataRoot::File("particles"));
        RegisterSoldierTemplate();
        RegisterBotTemplates();
        // A fixed seed makes the random rolls of a fight repeat from run to run.
        Random::Seed(4);
        GameSettings::ourTeam = 1;
        GameSettings::currentGameMode = "TDM";
    }
    // The team is a static setting that outlives the fixture, so it is put back for the next test.
    ~BotFightTest() override { GameSettings::ourTeam = 0; }
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
};

TEST_P(BotFightTest, ABotShootsTheLocalSoldierOnlyWhenItIsAnEnemy) {
    int botTeam = GetParam();
    auto floor = Object::Create("floor");
    // The box is 1 thick and centred at -0.5, which puts the ground surface at height 0.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({60, 1, 60}); });
    // The navigation mesh is built from the physics scene, so the floor's new position must reach
    // physics first.
    Physics::SyncTransforms();
    ASSERT_TRUE(NavMesh::BuildFromPhysics());
    auto matchObject = Object::Create("match");
    auto& match = matchObject->Add<LocalBotMatch>();
    match.teamASpawnPoints.emplace_back(&floor->transform());
    match.teamBSpawnPoints.emplace_back(&floor->transform());

    // The soldier stands 12 from the bot and is turned by 180 degrees to face it.
    auto soldier = Object::Instantiate(kSoldierTemplate, {0, 0.05f, 12}, Euler({0, 180, 0}));
    soldier->AddWith<PlayerNetworkInfo>([](PlayerNetworkInfo& i) { i.teamID = 1; });
    auto bot = Object::Instantiate(botTeam == 1 ? kSoldierATemplate : kSoldierBTemplate, {0, 0.05f, 0});
    // This gives the bot its id and team. It is called directly because there is no room to send
    // it through.
    bot->Get<Mob>()->Remote_SendInfoToOthers(kBotIdBase + 2, botTeam);
    int shots = 0;
    bot->Get<Enemy_Attack>()->fired.Subscribe([&shots](bool) { ++shots; });
    auto pn = soldier->Get<PlayerNetwork>();
    std::vector<Vec3> cameFrom;
    pn->damageIndicator.Subscribe([&cameFrom](Vec3 from) { cameFrom.push_back(from); });
    for (int i = 0; i < 60 * 12; ++i) engine.Frame();
    if (botTeam == 2) {
        EXPECT_GT(shots, 0);
        EXPECT_LT(pn->currentHP, 1000) << "an enemy bot hurts the soldier";
        ASSERT_FALSE(cameFrom.empty());
        // The two start 12 apart, so a limit of 2 tells the bot's position from one on the
        // soldier's own body.
        EXPECT_LT(glm::distance(cameFrom.front(), bot->transform().position()), 2.0f)
            << "the indicator points to the bot, not to the struck box";
    } else {
        EXPECT_EQ(shots, 0) << "a team-mate is no target";
        EXPECT_EQ(pn->currentHP, 1000);
    }
}

// The soldier is on team 1, so 1 makes the bot a team-mate and 2 an enemy.
INSTANTIATE_TEST_SUITE_P(Sides, BotFightTest, ::testing::Values(1, 2));

TEST_F(BotFightTest, TheSoldiersStartingWeaponKillsAnEnemyBotAndTheBotComesBack) {
    auto floor = Object::Create("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({60, 1, 60}); });
    Physics::SyncTransforms();
    ASSERT_TRUE(NavMesh::BuildFromPhysics());
    auto matchObject = Object::Create("match");
    auto& match = matchObject->Add<LocalBotMatch>();
    auto spawn = Object::Create("SpawnB0");
    // This is far from where the bot starts, at x 0, so an x near 20 at the end shows that it was
    // moved there.
    spawn->transform().SetPosition({20, 0.05f, 20});
    match.teamBSpawnPoints.emplace_back(&spawn->transform());

    auto soldier = Object::Instantiate(kSoldierTemplate, {0, 0.05f, 0});
    soldier->AddWith<PlayerNetworkInfo>([](PlayerNetworkInfo& i) { i.teamID = 1; });
    auto bot = Object::Instantiate(kSoldierBTemplate, {0, 0.05f, 8});
    bot->Get<Mob>()->Remote_SendInfoToOthers(kBotIdBase + 2, 2);
    bot->Get<Enemy_Master>()->stopAI = true;          // it stands still to be shot at
    for (int i = 0; i < 60 * 3; ++i) engine.Frame();  // past its protection
    auto health = bot->Get<Enemy_Health>();
    int deaths = 0;
    bot->Get<Enemy_Master>()->EventEnemyDie.Subscribe([&deaths] { ++deaths; });
    // The static flag acts as a held fire button and stays set until it is cleared after the loop.
    GameSettings::mobileFiring = true;
    // The loop stops at the first death, within 6 s at most, so the bot's return is timed from
    // there and no later shot can hit it.
    for (int i = 0; i < 60 * 6 && deaths == 0; ++i) {
        // Hold the aim on its chest.
        if (auto look = soldier->Get<PlayerNetwork>()->playerWeapons->playerCamera)
            look->LookAt(bot->transform().position() + Vec3(0, 1.2f, 0));
        engine.Frame();
    }
    GameSettings::mobileFiring = false;
    EXPECT_EQ(deaths, 1) << "the bot has " << health->enemyHealth << " health left";
    EXPECT_FALSE(health->isLive);
    // These 6 s leave one second to spare over the 5 s the return takes.
    for (int i = 0; i < 60 * 6; ++i) engine.Frame();
    EXPECT_TRUE(health->isLive) << "back 5 s later";
    EXPECT_NEAR(bot->transform().position().x, 20, 1) << "at its side's spawn point";
}

TEST_F(BotFightTest, AFreshLifeCannotBeHitForItsFirstSecondsAndEndsInSight) {
    auto bot = Object::Instantiate(kSoldierBTemplate, {0, 0.05f, 0});
    auto reset = bot->Get<Enemy_Reset>();
    // With no hit boxes the counts of 0 below would pass without proving anything.
    ASSERT_FALSE(reset->hitBox.empty());
    auto boxesOn = [&] {
        int on = 0;
        for (auto& c : reset->hitBox) on += c->enabled() ? 1 : 0;
        return on;
    };
    // The argument is a moment on the engine's clock, not a length of time: at(2.7f) after
    // at(2.5f) runs only about 12 more frames.
    auto at = [&](float seconds) {
        while (Time::time() < seconds) engine.Frame();
    };
    at(0.3f);
    EXPECT_EQ(boxesOn(), 0);
    EXPECT_FALSE(reset->characterMesh->activeSelf()) << "hidden before the glow";
    at(2.5f);
    EXPECT_EQ(boxesOn(), 0) << "still protected";
    at(2.7f);
    // The boxes come on between 2.5 and 2.7 s, which is why the other tests let 3 s pass before
    // they hurt a bot.
    EXPECT_EQ(boxesOn(), static_cast<int>(reset->hitBox.size()));
    EXPECT_TRUE(reset->characterMesh->activeSelf());
    EXPECT_FALSE(reset->spawnProtected());
}

TEST_F(BotFightTest, APlayerWithNoNicknameIsNamedInTheFeedForTheBotItFells) {
    // An offline room ("VS", a level) gives its player no nickname; its soldier's record names it.
    rooms::Rooms::Attach(engine);
    auto& client = rooms::Rooms::client();
    client.SetOfflineMode(true);
    ASSERT_TRUE(client.JoinOrCreateRoom("vs-test", {}));
    for (int i = 0; i < 3 && !client.InRoom(); ++i) engine.Frame();
    ASSERT_TRUE(client.InRoom());
    auto matchObject = Object::Create("match");
    auto& match = matchObject->Add<LocalBotMatch>();
    auto soldier = rooms::Rooms::Instantiate(kSoldierTemplate, {0, 0.05f, 0}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(soldier);
    // The name is set on the record because the offline client has none to offer.
    soldier->AddWith<PlayerNetworkInfo>([](PlayerNetworkInfo& i) {
        i.teamID = 1;
        i.playerName = "Ayla";
    });
    auto bot = Object::Instantiate(kSoldierBTemplate, {0, 0.05f, 8});
    bot->Get<Mob>()->Remote_SendInfoToOthers(kBotIdBase + 2, 2);
    bot->Get<Enemy_Master>()->stopAI = true;
    for (int i = 0; i < 60 * 3; ++i) engine.Frame();  // past its protection
    // The feed can name the soldier only if the id its hits carry is the local player's actor
    // number.
    ASSERT_EQ(soldier->Get<PlayerNetwork>()->playerID, client.localPlayer()->actor);

    // The local weapon's hits, as its rays report them, until the bot falls.
    auto part = bot->GetInChildren<Enemy_TakeDamage>(true);
    // If each 400 counts in full against 1000 health, the third hit ends the life; the limit of
    // five keeps a bot that takes no damage from hanging the test.
    for (int i = 0; i < 5 && bot->Get<Enemy_Health>()->isLive; ++i) {
        part->ProcessDamage({400, 1});
        engine.Frame();
    }
    ASSERT_FALSE(bot->Get<Enemy_Health>()->isLive);
    ASSERT_FALSE(match.feed.empty());
    // A search with rfind from position 0 can match only at the start, so this checks that the
    // line begins with the name.
    EXPECT_EQ(match.feed.back().rfind("Ayla [", 0), 0u) << match.feed.back();
    // The client is reached through a static accessor, so the room and the offline mode are undone
    // here, and one more frame runs with the change in place.
    client.LeaveRoom();
    client.SetOfflineMode(false);
    engine.Frame();
}

}  // namespace
}  // namespace fv
