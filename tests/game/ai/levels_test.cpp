// The nine level scenes as data: every place a level needs can be walked to from its start, every
// wave fits the pools its scene keeps, each level's chain ends at a gate before its goal, and the
// campaign as a whole meets all 28 kinds, a boss at the end of each scene and the stand-alone hunter.
#include "engine/content/map.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/os/folders.h"
#include "engine/scene/scene.h"
#include "game/ai/campaign/campaign_rules.h"
#include "game/ai/campaign/level_def.h"
#include "game/ai/campaign/level_scene.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace fv {
namespace {

const std::string kData = FRONTVEIL_BUILD_DATA_DIR;

class LevelsTest : public ::testing::TestWithParam<int> {
protected:
    Engine engine{std::make_unique<SimulatedClock>()};
    content::ModelLibrary library{kData + "/models"};
    LevelDef level;

    void SetUp() override {
        DataRoot::Use(kData);
        level = LoadLevel(GetParam());
        auto map = content::LoadMap(kData + "/" + level.map, library);
        ASSERT_TRUE(BuildLevelNavMesh(content::BuildMap(map, library, nullptr)));
    }

    /// Whether a player standing at the level's first checkpoint can walk to `to`.
    ::testing::AssertionResult Reachable(Vec3 to, const std::string& what) const {
        NavMeshHit near;
        if (!NavMesh::SamplePosition(to, near, 1.5f))
            return ::testing::AssertionFailure() << what << " is off the mesh";
        NavMeshPath path;
        NavMesh::CalculatePath(level.checkpoints[0].at, near.position, kAllAreas, path);
        if (path.status != NavMeshPathStatus::PathComplete || path.corners.empty() ||
            glm::distance(path.corners.back(), near.position) > 0.5f)
            return ::testing::AssertionFailure() << what << " cannot be walked to from the start";
        return ::testing::AssertionSuccess();
    }
};

TEST_P(LevelsTest, EverySpawnPointPickUpDoorAndGoalCanBeWalkedTo) {
    EXPECT_EQ(level.name, campaign::LevelSceneName(GetParam() * campaign::LEVELS_PER_SCENE));
    ASSERT_GE(level.checkpoints.size(), 4u) << "three levels, each from one checkpoint to the next";
    for (size_t i = 0; i < level.checkpoints.size(); ++i)
        EXPECT_TRUE(Reachable(level.checkpoints[i].at, "checkpoint " + std::to_string(i)));
    EXPECT_TRUE(level.checkpoints.back().end) << "the last checkpoint is the scene's end point";
    for (const auto& s : level.spawners)
        for (size_t i = 0; i < s.spawnPoints.size(); ++i)
            EXPECT_TRUE(Reachable(s.spawnPoints[i], s.id + " spawn point " + std::to_string(i)));
    for (const auto& p : level.pickups) EXPECT_TRUE(Reachable(p.at, p.kind + " pick-up"));
    for (size_t i = 0; i < level.doors.size(); ++i) {
        // Both sides of the gate: the way through it is open on the mesh once the leaf swings.
        EXPECT_TRUE(Reachable(level.doors[i].at + Vec3(0, 0, -1.5f), "before door " + std::to_string(i)));
        EXPECT_TRUE(Reachable(level.doors[i].at + Vec3(0, 0, 1.5f), "beyond door " + std::to_string(i)));
    }
}

TEST_P(LevelsTest, EveryWaveFitsItsPools) {
    for (const auto& s : level.spawners) {
        std::map<int, int> wave;
        for (int i = 0; i < s.numberToSpawn; ++i) ++wave[s.enemy[static_cast<size_t>(i)]];
        for (auto [kind, count] : wave)
            EXPECT_LE(count, level.pools[static_cast<size_t>(kind)])
                << s.id << ": a wave of " << count << " " << MonsterKinds::Get().At(kind).name << " overflows its pool";
    }
}

TEST_P(LevelsTest, EachLevelsChainEndsAtAGateBeforeItsGoal) {
    ASSERT_EQ(level.chains.size(), static_cast<size_t>(campaign::LEVELS_PER_SCENE));
    for (size_t k = 0; k < level.chains.size(); ++k) {
        const LevelSpawner* s = level.FindSpawner(level.chains[k]);
        std::set<std::string> seen;
        while (s && s->door < 0 && seen.insert(s->id).second) s = level.FindSpawner(s->next);
        ASSERT_TRUE(s && s->door >= 0) << "the chain of level " << k << " never arms a gate";
        float gate = level.doors[static_cast<size_t>(s->door)].at.z;
        EXPECT_GT(gate, level.checkpoints[k].at.z) << "level " << k;
        EXPECT_LT(gate, level.checkpoints[k + 1].at.z) << "level " << k << ": its gate lies beyond its goal";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelsTest, ::testing::Range(0, campaign::TOTAL_SCENES));

TEST(Campaign, MeetsEveryKindABossAtEachScenesEndAndTheHunter) {
    DataRoot::Use(kData);
    std::set<int> met;
    bool hunter = false;
    std::vector<int> strongest;
    for (int scene = 0; scene < campaign::TOTAL_SCENES; ++scene) {
        LevelDef level = LoadLevel(scene);
        for (const auto& s : level.spawners) met.insert(s.enemy.begin(), s.enemy.end());
        hunter = hunter || level.hunter.has_value();
        const LevelSpawner* s = level.FindSpawner(level.chains.back());
        bool boss = false;
        while (s) {
            for (int kind : s->enemy) boss = boss || MonsterKinds::Get().At(kind).boss;
            s = s->next.empty() ? nullptr : level.FindSpawner(s->next);
        }
        EXPECT_TRUE(boss) << level.name << " ends with no boss";
        // The waves grow: the most a scene ever lets out at once, scene by scene.
        int most = 0;
        for (const auto& sp : level.spawners) most = std::max(most, sp.numberToSpawn * sp.repeatTime);
        strongest.push_back(most);
    }
    for (int k = 0; k < kEnemyKinds; ++k)
        EXPECT_TRUE(met.count(k)) << MonsterKinds::Get().At(k).name << " is in no level";
    EXPECT_TRUE(hunter);
    EXPECT_LT(strongest.front(), strongest.back()) << "the last scene is no harder than the first";
}

}  // namespace
}  // namespace fv
