// "VS": the ghost spawner makes the bots of this client alone, once however often a side is picked,
// outlines them as friend or foe, keeps the player's own place free of bots, and scores each fall,
// of a bot or of the player, for the side that felled it. A bot that fells a soldier is credited as
// for a bot.
#include "game/ai/ghost_spawner.h"
#include "engine/animation/library.h"
#include "engine/base/random.h"
#include "engine/os/folders.h"
#include "engine/render/label.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/ai/bot_arena.h"
#include "game/ai/bot_calls.h"
#include "game/ai/bot_ids.h"
#include "game/ai/local_bot_match.h"
#include "game/ai/mob.h"
#include "game/ai/templates/bot_template.h"
#include "game/core/game_settings.h"
#include "game/match/player_network_info.h"
#include "game/player/network/player_network.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using namespace RilvexAI;

struct GhostSpawnerTest : testing::Test {
    GhostSpawnerTest() {
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        AnimationLibrary::LoadFolder(DataRoot::File("animations"));
        RegisterBotTemplates();
        Random::Seed(2);
        GameSettings::ourTeam = 1;
    }
    ~GhostSpawnerTest() override { GameSettings::ourTeam = 0; }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame();
    }
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
};

TEST_F(GhostSpawnerTest, PickingASideTwiceMakesOneSetOfBotsAndEveryFallScoresOnce) {
    auto root = Object::Create("GameManager");
    auto& match = root->Add<LocalBotMatch>();
    for (int i = 0; i < 2; ++i) {
        auto a = Object::Create("A", &root->transform());
        a->transform().SetPosition({float(i) * 3, 0.1f, -20});
        auto b = Object::Create("B", &root->transform());
        b->transform().SetPosition({float(i) * 3, 0.1f, 20});
        match.teamASpawnPoints.emplace_back(&a->transform());
        match.teamBSpawnPoints.emplace_back(&b->transform());
    }
    auto& spawner = root->AddWith<Spawner>([&](Spawner& s) {
        s.teamApos = match.teamASpawnPoints;
        s.teamBpos = match.teamBSpawnPoints;
    });
    Seconds(0.1f);
    spawner.ghostMode = spawner.ghostModeTest = true;
    spawner.RakipOlustur(1);
    // The player's soldier is set up on team A, then the side is picked again.
    SoldierNews::setUp.Raise();
    spawner.RakipOlustur(1);
    Seconds(10);
    EXPECT_EQ(spawner.teamAplayersCurrent[2], spawner.bosOyuncu) << "the player's place";
    EXPECT_EQ(spawner.ghostTeamID, 1);
    EXPECT_EQ(spawner.teamBsayisi, 2) << "the other side is the foe";
    EXPECT_EQ(spawner.teamAsayisi, 1);
    auto bots = Object::FindObjectsOfType<Mob>();
    // Three foes and two friends: the player takes the last place of its side, once per pick.
    ASSERT_EQ(bots.size(), 5u);
    for (auto& b : bots) {
        auto info = b->Get<PlayerNetworkInfo>();
        auto label = b->GetInChildren<RakipIsimB>(true);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->nameText->text, info->playerName) << "the label and the scoreboard agree";
        EXPECT_EQ(label->nameText->color.g == 1, info->teamID == 1) << "friends green, foes red";
        int outlined = 0;
        for (auto& r : b->gameObject().GetAllInChildren<MeshRenderer>(true))
            for (auto& m : r->materials)
                if (m && m->GetFloat("_Outline", 0) > 0) {
                    ++outlined;
                    Color c = m->GetColor("_OutlineColor");
                    EXPECT_EQ(c.g > 0.5f, info->teamID == 1) << "a green outline on friends, red on foes";
                    EXPECT_EQ(c.r > 0.5f, info->teamID == 2);
                }
        EXPECT_GT(outlined, 5) << "the whole body is outlined";
        // Over every head its name; over a team-mate's its country's flag as well.
        bool mate = info->teamID == 1;
        EXPECT_TRUE(b->nameLabelTransform->activeSelf());
        ASSERT_TRUE(b->playerFlagMeshRenderer);
        EXPECT_EQ(b->playerFlagMeshRenderer->gameObject().activeSelf(), mate);
    }

    // A foe and a friend fall; each side's score rises once, whatever else is sent.
    auto foe = spawner.teamBplayersCurrent[0], friendBot = spawner.teamAplayersCurrent[0];
    ASSERT_TRUE(foe && friendBot);
    SendToAll(foe->Get<Enemy_Master>()->pv, RilvexAI::calls::kKillRPC, false, kBotIdBase, 1, 12, 1);
    SendToAll(foe->Get<Enemy_Master>()->pv, RilvexAI::calls::kKillRPC, false, kBotIdBase, 1, 12, 1);
    SendToAll(friendBot->Get<Enemy_Master>()->pv, RilvexAI::calls::kKillRPC, false, kBotIdBase + 3, 2, 12, 2);
    EXPECT_EQ(spawner.ghostDeath, 1) << "a foe fallen scores for the player's side";
    EXPECT_EQ(spawner.ghostKill, 1);
    SoldierNews::deathCounted.Raise(1);
    EXPECT_EQ(spawner.ghostKill, 2) << "the player's own fall scores for the other side";
    EXPECT_EQ(spawner.ghostDeath, 1);
    Seconds(8);
    EXPECT_EQ(Object::FindObjectsOfType<Mob>().size(), 5u) << "the fallen come back, and no more";
    spawner.Resetle();
    EXPECT_EQ(spawner.ghostDeath + spawner.ghostKill, 0);
}

}  // namespace
}  // namespace fv
