// A bot and the local soldier face to face on open ground, with no room: the bot finds the
// soldier, aims, fires and hurts it; a team-mate's bot does not.
#include "engine/animation/library.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/os/folders.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/ai/bot_ids.h"
#include "game/ai/enemy_attack.h"
#include "game/ai/local_bot_match.h"
#include "game/ai/mob.h"
#include "game/ai/templates/bot_template.h"
#include "game/core/game_settings.h"
#include "game/match/player_network_info.h"
#include "game/player/network/player_network.h"
#include "game/player/templates/soldier_template.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using namespace RilvexAI;

struct BotFightTest : testing::TestWithParam<int> {
    BotFightTest() {
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        AnimationLibrary::LoadFolder(DataRoot::File("animations"));
        RegisterSoldierTemplate();
        RegisterBotTemplates();
        Random::Seed(4);
        GameSettings::ourTeam = 1;
        GameSettings::currentGameMode = "TDM";
    }
    ~BotFightTest() override { GameSettings::ourTeam = 0; }
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
};

TEST_P(BotFightTest, ABotShootsTheLocalSoldierOnlyWhenItIsAnEnemy) {
    int botTeam = GetParam();
    auto floor = Object::Create("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({60, 1, 60}); });
    Physics::SyncTransforms();
    ASSERT_TRUE(NavMesh::BuildFromPhysics());
    auto matchObject = Object::Create("match");
    auto& match = matchObject->Add<LocalBotMatch>();
    match.teamASpawnPoints.emplace_back(&floor->transform());
    match.teamBSpawnPoints.emplace_back(&floor->transform());

    auto soldier = Object::Instantiate(kSoldierTemplate, {0, 0.05f, 12}, Euler({0, 180, 0}));
    soldier->AddWith<PlayerNetworkInfo>([](PlayerNetworkInfo& i) { i.teamID = 1; });
    auto bot = Object::Instantiate(botTeam == 1 ? kSoldierATemplate : kSoldierBTemplate, {0, 0.05f, 0});
    bot->Get<Mob>()->Remote_SendInfoToOthers(kBotIdBase + 2, botTeam);
    int shots = 0;
    bot->Get<Enemy_Attack>()->fired.Subscribe([&shots](bool) { ++shots; });
    for (int i = 0; i < 60 * 12; ++i) engine.Frame();
    auto pn = soldier->Get<PlayerNetwork>();
    if (botTeam == 2) {
        EXPECT_GT(shots, 0);
        EXPECT_LT(pn->currentHP, 1000) << "an enemy bot hurts the soldier";
    } else {
        EXPECT_EQ(shots, 0) << "a team-mate is no target";
        EXPECT_EQ(pn->currentHP, 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, BotFightTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace fv
