// Six bots on each arena, three a side, with no one else: a seeded round in which both sides
// score and every bot walks, fights and comes back.
#include "engine/animation/library.h"
#include "engine/base/random.h"
#include "engine/os/folders.h"
#include "engine/scene/scene.h"
#include "game/ai/bot_arena.h"
#include "game/ai/bot_ids.h"
#include "game/ai/enemy_attack.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_master.h"
#include "game/ai/templates/bot_template.h"
#include "game/core/game_settings.h"
#include "game/match/player_network_info.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using namespace RilvexAI;

class BotRoundTest : public ::testing::TestWithParam<const char*> {
protected:
    BotRoundTest() {
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        AnimationLibrary::LoadFolder(DataRoot::File("animations"));
        RegisterBotTemplates();
        GameSettings::ourTeam = 0;
        // A fixed seed gives each run the same random draws, so a failing round can be played
        // again.
        Random::Seed(9);
    }
    // A member is built before the constructor's body runs, so the engine and its simulated clock
    // exist before clips are loaded and templates registered. Each frame steps game time by 1/60
    // s, however long it takes to compute.
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
};

TEST_P(BotRoundTest, BothSidesScoreAndEveryBotMovesFightsAndComesBack) {
    auto arena = BuildBotArena(GetParam(), true);
    auto bots = Object::FindObjectsOfType<Enemy_Attack>();
    ASSERT_EQ(bots.size(), 6u);
    std::map<const Enemy_Attack*, int> shots, hits;
    std::map<const Enemy_Attack*, float> walked;
    std::map<const Enemy_Attack*, Vec3> last;
    for (auto& b : bots) {
        Enemy_Attack* a = b.Get();
        a->fired.Subscribe([&shots, a](bool) { ++shots[a]; });
        a->Get<Enemy_Master>()->EventEnemyDeductHealth.Subscribe([&hits, a](int, int, int, int, int) { ++hits[a]; });
        last[a] = a->transform().position();
    }
    // 60 * 120 is 7200 frames, two minutes of game time. Positions are sampled on every thirtieth
    // frame, twice a second.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        engine.Frame();
        if (frame % 30 != 0) continue;
        for (auto& b : bots) {
            Vec3 at = b->transform().position();
            float step = glm::length(at - last[b.Get()]);
            // Under 3 in half a second means a straight-line speed below 6 per second. A longer
            // step is left out of the sum, but last still moves on, so the next step is measured
            // from the new place.
            if (step < 3) walked[b.Get()] += step;  // a respawn's jump is no walk
            last[b.Get()] = at;
            EXPECT_GT(at.y, -1.0f) << "fell through the floor";
        }
    }
    EXPECT_GT(arena.match->teamAScore, 0);
    EXPECT_GT(arena.match->teamBScore, 0);
    int deaths = 0;
    for (auto& b : bots) {
        auto info = b->Get<PlayerNetworkInfo>();
        EXPECT_GT(walked[b.Get()], 20.0f) << info->playerName;
        // A bot that never fired or was never hit has no entry yet; operator[] adds one holding 0,
        // so the sum still works.
        EXPECT_GT(shots[b.Get()] + hits[b.Get()], 0) << info->playerName << " never got into a fight";
        deaths += info->deathCount;
    }
    EXPECT_EQ(deaths, arena.match->teamAScore + arena.match->teamBScore) << "each death counted once";
}

INSTANTIATE_TEST_SUITE_P(Arenas, BotRoundTest,
                         ::testing::Values("ice_town", "rust_harbour", "dust_outpost", "foundry", "timber_camp"));

}  // namespace
}  // namespace fv
