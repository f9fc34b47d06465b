// The level scene's parts on small fixtures: proximity spawners and their waves, the pools, the
// chains' gates, checkpoints and the level's goal, traps, pick-ups, the match's counters, the
// finish and a monster's life.
#include "engine/animation/library.h"
#include "engine/os/files.h"
#include "engine/os/folders.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/widget.h"
#include "game/ai/campaign/campaign_rules.h"
#include "game/ai/campaign/checkpoints.h"
#include "game/ai/campaign/enemy_pooling.h"
#include "game/ai/campaign/level_hud.h"
#include "game/ai/campaign/level_player.h"
#include "game/ai/campaign/level_screens.h"
#include "game/ai/campaign/pickups.h"
#include "game/ai/campaign/spawner_proximity.h"
#include "game/ai/campaign/traps.h"
#include "game/ai/enemy_attack.h"
#include "game/ai/enemy_dismemberment.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_master.h"
#include "game/ai/enemy_reset.h"
#include "game/ai/monsters/monster_template.h"
#include "game/core/save_manager.h"
#include "game/match/rules/experience.h"
#include "game/match/rules/progress_table.h"
#include "game/match/rules/rental_offers.h"
#include "game/match/rules/save_keys.h"
#include "game/match/session/combo_manager.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"
#include "game/player/weapon_table.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace fv {
namespace {

using RilvexAI::EnemyType;
using RilvexAI::SpawnerProximity;

const std::string kData = FRONTVEIL_BUILD_DATA_DIR;

// Base of all the fixtures here: a running engine, a save manager on a temporary folder and small
// builders for the parts of a level. Builders only place and configure objects; time passes when a
// test calls Seconds or engine.Frame.
struct CampaignTest : ::testing::Test {
    CampaignTest() {
        DataRoot::Use(kData);
        DataFolder::Choose(folder.path());
        Object::Create("SaveManager")->Add<SaveManager>();
        engine.Frame();
        // With the keys deleted, a read falls back to its second argument until the test writes a
        // value. Tests that depend on a level, a checkpoint or a difficulty set it before they
        // build the part that reads it.
        for (const char* key : {campaign::keys::kSingleMode, campaign::keys::kCheckpoint,
                                campaign::keys::kSingleLevelLast, campaign::keys::kSingleLevelCurrent,
                                campaign::keys::kOyunBitti, campaign::keys::kTotalCoin, campaign::keys::kToplananEXP,
                                campaign::keys::kZorlukLevel, match::keys::kPlayerLVL, match::keys::kPlayerXP})
            SaveManager::DeleteKey(key);
        // As in a level scene, loose parts lie under an object of the scene's own.
        RilvexAI::Enemy_Dismemberment::looseParts = Ref<Transform>(&Plain("Loose parts")->transform());
    }
    // SingleplayerFinish is static and CheckpointsTest stores a lambda in it that holds its own
    // this pointer. It is cleared here so that no later test can call into a fixture that is gone.
    // The engine and the folder are still alive while this body runs, and the engine is then
    // destroyed first.
    ~CampaignTest() override {
        Checkpoint::SingleplayerFinish = nullptr;
        DataFolder::Forget();
    }
    // Time is turned into whole frames and a fraction of a frame is dropped: Seconds(1.5f) runs 90
    // frames. Zero runs none.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame();
    }
    // Pass active = false when there is more to add or link first; the test or builder then
    // switches the object on once it is complete.
    Ref<Object> Plain(const std::string& name, Vec3 at = Vec3(0), bool active = true) {
        auto o = Object::Create(name);
        o->transform().SetPosition(at);
        if (!active) o->SetActive(false);
        return o;
    }
    /// A soldier as far as the level needs one: tagged "Player", with a capsule that raises triggers.
    PlayerNetwork& Soldier(Vec3 at) {
        auto o = Plain("Player", at);
        o->SetTag(tags::kPlayer);
        // A centre at 0.9, half the height of 1.8, puts the capsule's foot at the object's own
        // position, so a soldier placed at y = 0 stands on the ground plane.
        o->AddWith<CharacterController>([](CharacterController& c) {
            c.SetCenter({0, 0.9f, 0});
            c.SetHeight(1.8f);
            c.SetRadius(0.4f);
        });
        return o->Add<PlayerNetwork>();
    }
    /// A monster of one kind, built as a level's pool holds it and let out at `at`.
    Ref<Object> Monster(EnemyType type, Vec3 at = Vec3(0)) {
        AnimationLibrary::LoadFolder(kData + "/animations");
        const MonsterKind& kind = MonsterKinds::Get().At(static_cast<int>(type));
        // The root stays off while BuildMonster adds the parts and is switched on last, so the
        // first life begins with the whole monster in place. Settings such as the difficulty have
        // to be saved before this call.
        auto root = Plain(kind.name, at, false);
        BuildMonster(*root, kind);
        root->SetActive(true);
        return root;
    }
    // The box reaches 1 to each side of the position and from 0 to 2 in height. One placed at z =
    // 10 covers z from 9 to 11, which decides where a soldier must stand to be inside or clear of
    // it.
    Ref<Object> TriggerBox(const std::string& name, Vec3 at, bool active = true) {
        auto o = Plain(name, at, active);
        o->AddWith<BoxCollider>([](BoxCollider& b) {
            b.SetSize({2, 2, 2});
            b.SetCenter({0, 1, 0});
            b.SetTrigger(true);
        });
        return o;
    }
    Enemy_Pooling& Pools(int perKind) {
        auto& pooling = Plain("Enemy_Pooling")->Add<Enemy_Pooling>();
        // Only kinds 0 and 1 are filled, each with perKind enemies that are switched off and
        // parked at y = -50. Pools(20) therefore holds 40 enemies, 20 of each kind.
        for (int k : {0, 1})
            for (int i = 0; i < perKind; ++i)
                pooling.pools[static_cast<size_t>(k)].push_back(Plain("Enemy", {0, -50, 0}, false));
        return pooling;
    }
    // The spawner is returned switched off, so a test can still link the next object or a gate
    // before it starts. One wave is the whole enemy list, since numberToSpawn is its length, and
    // repeat is the number of waves.
    SpawnerProximity& Spawner(std::vector<EnemyType> enemy, int repeat, float proximity = 6) {
        auto o = Plain("Spawner", {0, 0, 0}, false);
        auto point = Plain("Point", {3, 0, 0});
        return o->AddWith<SpawnerProximity>([&](SpawnerProximity& s) {
            s.enemy = enemy;
            s.numberToSpawn = static_cast<int>(enemy.size());
            s.repeatTime = repeat;
            s.proximity = proximity;
            // Equal bounds fix the delay at 0.3 s whatever is drawn between them, so the tests can
            // count on how long a wave takes.
            s.minDelay = s.maxDelay = 0.3f;
            s.nextActiveDelay = 1;
            s.spawnPoints = {Ref<Transform>(&point->transform())};
        });
    }
    DoorManager& Door(Vec3 at) {
        auto o = TriggerBox("Door", at);
        auto& door = o->AddWith<DoorManager>([&](DoorManager& d) { d.collider = o->Get<Collider>(); });
        // Close leaves the collider off, so a new gate cannot be entered. Arming it takes both the
        // component and its collider being enabled.
        door.Close();
        return door;
    }
    int Out(const Enemy_Pooling& pools) const { return pools.ActiveCount(); }

    testing::TempFolder folder;
    // Declared after the folder, so it is built later and destroyed earlier: the folder outlasts
    // the engine that works with it.
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
};

TEST_F(CampaignTest, ASpawnerLetsOutItsWavesThenHandsOverAndSwitchesOff) {
    auto& pools = Pools(20);
    // At distance 4 the soldier is within the proximity of 6 from the start. Each wave takes two
    // enemies of each kind, so three waves need 6 of the 20 in each pool and the pools never run
    // short.
    Soldier({4, 0, 0});
    auto& spawner =
        Spawner({EnemyType::Skeleton_0, EnemyType::Skeleton_1, EnemyType::Skeleton_0, EnemyType::Skeleton_1}, 3);
    auto next = Plain("Next", Vec3(0), false);
    spawner.nextToActive = next;
    spawner.gameObject().SetActive(true);
    // Four enemies at 0.3 s apart take about 1.2 s, so the first wave is out by now, while the
    // second must not have begun.
    Seconds(2);
    EXPECT_EQ(Out(pools), 4) << "the first wave of four";
    Seconds(10);
    EXPECT_EQ(Out(pools), 12) << "three waves of four";
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(spawner.gameObject().activeSelf());
}

TEST_F(CampaignTest, APlayerAtExactlyTheProximityWakesNothing) {
    auto& pools = Pools(4);
    auto& player = Soldier({6, 0, 0});
    auto& spawner = Spawner({EnemyType::Skeleton_0}, 1, 6);
    spawner.gameObject().SetActive(true);
    // Three seconds is twice the wait that is enough below, so the count of 0 comes from the
    // distance and not from a delay still running. The comparison is strict: 6 against a proximity
    // of 6 does nothing, 5.9 wakes the spawner.
    Seconds(3);
    EXPECT_EQ(Out(pools), 0);
    player.transform().SetPosition({5.9f, 0, 0});
    Seconds(1.5f);
    EXPECT_EQ(Out(pools), 1);
}

TEST_F(CampaignTest, ASpawnerWithNoWavesArmsItsGateAtOnce) {
    auto& pools = Pools(4);
    Soldier({1, 0, 0});
    // The gate stands 10 away from the soldier on purpose. Were the soldier inside, the armed gate
    // would open and switch its collider off again, and the check for an armed gate would fail.
    auto& door = Door({0, 0, 10});
    auto& spawner = Spawner({EnemyType::Skeleton_0}, 0);
    spawner.isDoor = true;
    spawner.doorScript = Ref<DoorManager>(&door);
    EXPECT_FALSE(door.collider->enabled());
    spawner.gameObject().SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(Out(pools), 0);
    EXPECT_TRUE(door.enabled() && door.collider->enabled()) << "armed";
    EXPECT_FALSE(spawner.gameObject().activeSelf());
}

TEST_F(CampaignTest, AnExhaustedPoolSpawnsNothingAndNoWaveWaitsForKills) {
    auto& pools = Pools(3);
    Soldier({1, 0, 0});
    // The wave asks for four enemies of one kind while that kind's pool holds three. The fourth
    // request finds nothing free and is passed over, so three are out.
    auto& spawner =
        Spawner({EnemyType::Skeleton_0, EnemyType::Skeleton_0, EnemyType::Skeleton_0, EnemyType::Skeleton_0}, 1);
    spawner.gameObject().SetActive(true);
    Seconds(4);
    EXPECT_EQ(Out(pools), 3);
    pools.SpawnEnemy({0, 0, 0}, 27);
    pools.SpawnEnemy({0, 0, 0}, -1);  // no such kind: nothing, and no fault
    Seconds(1);
    EXPECT_EQ(pools.ActiveCount(0), 3);
    // The reset takes back the enemies that are out, so the pools can serve a new start of the
    // level.
    pools.ResetEnemyPooling();
    EXPECT_EQ(Out(pools), 0);
}

TEST_F(CampaignTest, ActivatingAChainLeavesOnlyItsFirstSpawnerOnAndEveryGateClosed) {
    auto& manager = Plain("MonsterSpawnerManager")->Add<MonsterSpawnerManager>();
    for (int i = 0; i < 3; ++i) manager.spawners.push_back(Plain("Chain" + std::to_string(i)));
    // The copy keeps the order, so index 1 names the same object in both lists. Middle is in
    // allSpawners alone, which checks that activation also switches off spawners that do not
    // belong to the chain.
    manager.allSpawners = manager.spawners;
    manager.allSpawners.push_back(Plain("Middle"));
    auto& door = Door({0, 0, 10});
    // The gate is armed by hand first; otherwise it would be closed already and the last two
    // checks would pass even if ActivateSpawner left gates alone.
    door.SetEnabled(true);
    door.collider->SetEnabled(true);
    manager.doors = {Ref<DoorManager>(&door)};
    manager.ActivateSpawner(1);
    for (size_t i = 0; i < manager.allSpawners.size(); ++i)
        EXPECT_EQ(manager.allSpawners[i]->activeSelf(), i == 1) << manager.allSpawners[i]->name();
    EXPECT_FALSE(door.collider->enabled());
    EXPECT_FALSE(door.enabled());
}

TEST_F(CampaignTest, AGateOpensOnlyOnceArmed) {
    auto& player = Soldier({0, 0, 0});
    auto& door = Door({0, 0, 0});
    auto beyond = Plain("Beyond", Vec3(0), false);
    door.nextToActive = beyond;
    Seconds(1);
    EXPECT_FALSE(door.isOpen()) << "a closed gate does not open however long the player stands in it";
    door.SetEnabled(true);
    // The soldier has been standing in the box all along, so enabling the collider must be enough
    // to raise the trigger, without the player walking out and in again.
    door.collider->SetEnabled(true);
    Seconds(0.2f);
    EXPECT_TRUE(door.isOpen());
    EXPECT_TRUE(beyond->activeSelf());
    EXPECT_FALSE(door.collider->enabled());
    (void)player;
}

// Adds a row of checkpoints and counts the calls of the finish callback. Save the mode and the
// checkpoint first, then call Build, then let a few frames pass before checking what the manager
// made of them.
struct CheckpointsTest : CampaignTest {
    CheckpointManager* manager = nullptr;
    std::vector<Ref<Object>> points;
    int finishes = 0;

    void Build(int count, bool endPoint) {
        Checkpoint::SingleplayerFinish = [this] { ++finishes; };
        // No frame runs inside Build, so the manager has its full list of checkpoints by the time
        // the engine first updates it.
        manager = &Plain("CheckpointManager")->Add<CheckpointManager>();
        for (int i = 0; i < count; ++i) {
            // Checkpoints lie 10 apart along z and each box is 2 deep, which leaves a gap of 8
            // between neighbours. The child made for each one is the marker that the manager
            // removes from the start.
            auto o = TriggerBox("Checkpoint" + std::to_string(i), {0, 0, 10.0f * static_cast<float>(i)});
            Object::Create("Marker", &o->transform());
            o->AddWith<Checkpoint>([&](Checkpoint& c) {
                c.checkpointID = i;
                c.endGamePoint = endPoint && i == count - 1;
            });
            manager->checkpoints.push_back(Ref<Transform>(&o->transform()));
            points.push_back(o);
        }
    }
};

TEST_F(CheckpointsTest, ACampaignLevelStartsAtItsCheckpointAndEndsAtTheNext) {
    SaveManager::SetInt(campaign::keys::kSingleMode, 1);
    // With four checkpoints, the saved 5 becomes 2, which is also written back to the save. The
    // level then runs from points[2] to points[3].
    SaveManager::SetInt(campaign::keys::kCheckpoint, 5);
    Build(4, true);
    Seconds(0.1f);
    EXPECT_EQ(CheckpointManager::savedCheckPointID, 2) << "a checkpoint beyond the campaign's falls back";
    EXPECT_EQ(SaveManager::GetInt(campaign::keys::kCheckpoint, 0), 2);
    EXPECT_EQ(manager->lastCheckPoint.Get(), &points[2]->transform());
    EXPECT_EQ(manager->currentGoalCheckpoint.Get(), &points[3]->transform());
    // The start's trigger is switched off, so a player who begins the level there does not set it
    // off.
    EXPECT_FALSE(points[2]->Get<Collider>()->enabled());
    EXPECT_EQ(points[2]->transform().childCount(), 0) << "the start's marker is gone";

    // Start and goal move as a pair: applying 1 makes 1 the start and 2 the goal.
    manager->ApplyNewCheckPoint(1);
    EXPECT_EQ(manager->lastCheckPoint.Get(), &points[1]->transform());
    EXPECT_EQ(manager->currentGoalCheckpoint.Get(), &points[2]->transform());
}

TEST_F(CheckpointsTest, TheGoalFinishesOnceAndOtherCheckpointsDoNothing) {
    SaveManager::SetInt(campaign::keys::kSingleMode, 1);
    // A saved checkpoint of 0 makes checkpoint 1, at z = 10, the goal. SetPosition puts the
    // soldier straight into a box without passing through those between.
    SaveManager::SetInt(campaign::keys::kCheckpoint, 0);
    Build(4, true);
    auto& player = Soldier({0, 0, 0});
    Seconds(0.1f);
    player.transform().SetPosition({0, 0, 20});  // checkpoint 2: not this level's goal
    Seconds(0.2f);
    EXPECT_EQ(finishes, 0);
    for (int pass = 0; pass < 2; ++pass) {
        player.transform().SetPosition({0, 0, 10});
        Seconds(0.2f);
        // At z = 5 the soldier is clear of the goal's box, which starts at z = 9. The second pass
        // is therefore a fresh entry, and only a finish that remembers it has happened keeps the
        // count at 1.
        player.transform().SetPosition({0, 0, 5});
        Seconds(0.2f);
    }
    EXPECT_EQ(finishes, 1) << "walking into the goal again must not finish again";
}

TEST_F(CheckpointsTest, TheThirdLevelOfAShortSceneEndsAtItsEndPoint) {
    SaveManager::SetInt(campaign::keys::kSingleMode, 1);
    SaveManager::SetInt(campaign::keys::kCheckpoint, 2);
    // The list holds checkpoints 0 to 2, so starting from 2 there is no next one and the goal
    // stays empty. The end point below is not in the manager's list; its endGamePoint flag is what
    // makes it finish the level.
    Build(3, false);
    auto end = TriggerBox("EndPoint", {0, 0, 30});
    end->AddWith<Checkpoint>([](Checkpoint& c) {
        c.checkpointID = 3;
        c.endGamePoint = true;
    });
    auto& player = Soldier({0, 0, 0});
    Seconds(0.1f);
    EXPECT_FALSE(manager->currentGoalCheckpoint) << "no checkpoint lies beyond the third";
    player.transform().SetPosition({0, 0, 30});
    Seconds(0.2f);
    EXPECT_EQ(finishes, 1);
}

TEST_F(CampaignTest, TrapsHurtOnEveryEntryAndPickUpsAreTakenOnce) {
    // The trap's default 50 goes through the soldier's entry for hits that are no player's,
    // which takes two thirds of it.
    constexpr int kTrapHit = 32;
    auto& soldier = Soldier({0, 0, -10});
    auto trap = TriggerBox("Trap", {0, 0, 0});
    trap->Add<Trap>();
    Seconds(0.1f);
    // Health and armour are added up, so the check holds however the hit is shared between them.
    int before = soldier.currentHP + soldier.currentArmor;
    soldier.transform().SetPosition({0, 0, 0});
    Seconds(1);
    int once = soldier.currentHP + soldier.currentArmor;
    EXPECT_EQ(before - once, kTrapHit) << "the default damage, taken once while standing in it";
    // The trap covers z from -1 to 1. Moving back to -10 leaves it, and the return then counts as
    // a new entry; staying inside for the second above cost only one hit.
    soldier.transform().SetPosition({0, 0, -10});
    Seconds(0.2f);
    soldier.transform().SetPosition({0, 0, 0});
    Seconds(0.2f);
    EXPECT_EQ(once - (soldier.currentHP + soldier.currentArmor), kTrapHit) << "entering again hurts again";

    // 900 and the kit's 300 come to 1200, and whatever goes beyond kFreshHealth is dropped.
    // Setting the value also undoes the trap's hits, so they cannot blur this check.
    soldier.currentHP = 900;
    auto kit = TriggerBox("Health", {0, 0, 20});
    kit->AddWith<CollectAmmo>([&](CollectAmmo& c) {
        c.health = true;
        c.count = 300;
        // The object named as parent is what disappears when the pick-up is taken, here the kit
        // itself.
        c.parent = kit;
    });
    soldier.transform().SetPosition({0, 0, 20});
    Seconds(0.2f);
    EXPECT_EQ(soldier.currentHP, kFreshHealth) << "up to the full health, no more";
    EXPECT_FALSE(kit->activeSelf());
}

TEST_F(CampaignTest, TheLevelsEarningsGoToTheMatchsCountersAndTheirBookingPaysOnce) {
    SaveManager::SetInt(campaign::keys::kTotalCoin, 100);
    level::OdulVerOyunIci(15);
    EXPECT_EQ(SaveManager::GetInt(campaign::keys::kTotalCoin, 0), 115) << "with no counters, paid at once";
    // From here on a MatchSession exists, so OdulVerOyunIci and AddEXP add to its counters instead
    // of the save. The saved total stays at 100 + 15 = 115 until booking adds 40 and makes it 155.
    auto& session = Plain("MatchSession")->Add<MatchSession>();
    level::OdulVerOyunIci(40);
    level::AddEXP(25);
    EXPECT_EQ(SaveManager::GetInt(campaign::keys::kTotalCoin, 0), 115) << "held by the counters until booked";
    EXPECT_EQ(session.GetMatchEXP(), 25);
    auto first = level::BookMatchCounters();
    // Booking empties the counters, so the second call returns 0 coins and the total stays at 155,
    // not 195.
    auto second = level::BookMatchCounters();
    EXPECT_EQ(first.coins, 40);
    EXPECT_EQ(first.experience, 25);
    EXPECT_EQ(second.coins, 0);
    EXPECT_EQ(SaveManager::GetInt(campaign::keys::kTotalCoin, 0), 155);
    EXPECT_EQ(SaveManager::GetInt(campaign::keys::kToplananEXP, 0), 25) << "waiting for the finish panel's bar";
}

// Loads the UI only if an earlier test has not done so, but sets the screen size each time. Its
// destructor runs before the base's, so the UI is reset while the engine still exists.
struct LevelFinishTest : CampaignTest {
    LevelFinishTest() {
        if (!ui::Ui::loaded()) ui::Ui::Load(kData);
        ui::Ui::SetScreenSize(1280, 720);
    }
    ~LevelFinishTest() override { ui::Ui::Reset(); }
};

TEST_F(LevelFinishTest, AFinishUnlocksBooksAndPaysOnceAndAReplayKeepsLaterLevelsOpen) {
    SaveManager::SetInt(campaign::keys::kSingleMode, 1);
    SaveManager::SetInt(campaign::keys::kSingleLevelCurrent, 2);
    // Levels are open up to 9 while level 2 is replayed. Finishing it would open level 3, which is
    // lower, so the saved 9 has to stand.
    SaveManager::SetInt(campaign::keys::kSingleLevelLast, 9);
    SaveManager::SetInt(campaign::keys::kTotalCoin, 0);
    Plain("MatchSession")->Add<MatchSession>();
    // A round has left the player inside level 2.
    SaveManager::SetInt(match::keys::kPlayerLVL, 2);
    SaveManager::SetFloat(match::keys::kPlayerXP, 30);
    auto& hud = BuildSingleLevelHud("campaign.scene0", 2);
    Seconds(0.1f);
    level::OdulVerOyunIci(75);
    level::AddEXP(400);
    hud.SingleplayerFinish();
    // The second call must change nothing: without a guard the 75 coins or the 400 experience
    // could be booked twice.
    hud.SingleplayerFinish();
    Seconds(8);
    EXPECT_EQ(SaveManager::GetInt(campaign::keys::kSingleLevelLast, 0), 9);
    EXPECT_EQ(SaveManager::GetInt(campaign::keys::kTotalCoin, 0), 75) << "the level's cash, booked once";
    // The expected result comes from the rounds' own GainExperience, fed with the level 2 and 30
    // xp saved above, so the test follows the curve if its numbers change.
    match::ExperienceGain gain = match::GainExperience({2, 30}, 400, match::Progress().curve);
    EXPECT_EQ(SaveManager::GetInt(match::keys::kPlayerLVL, 0), gain.after.level);
    EXPECT_FLOAT_EQ(SaveManager::GetFloat(match::keys::kPlayerXP, -1), gain.after.xp)
        << "the level raises the experience the rounds keep, on their curve and in their record";
    EXPECT_TRUE(hud.singleplayerEnd->activeSelf());
    EXPECT_TRUE(hud.continueToMenu->activeSelf());

    // Here the level played is also the furthest one open, so finishing it moves the mark from 26
    // to 27. At this level the finish sets kOyunBitti as well.
    SaveManager::SetInt(campaign::keys::kSingleLevelCurrent, 26);
    SaveManager::SetInt(campaign::keys::kSingleLevelLast, 26);
    auto& last = BuildSingleLevelHud("campaign.scene8", 26);
    Seconds(0.1f);
    last.SingleplayerFinish();
    Seconds(0.1f);
    EXPECT_EQ(SaveManager::GetInt(campaign::keys::kSingleLevelLast, 0), 27);
    EXPECT_EQ(SaveManager::GetInt(campaign::keys::kOyunBitti, 0), 1);
}

TEST_F(LevelFinishTest, EveryLifeStartsOnTheScreenBetweenLivesWhoseWayOnComesByItself) {
    SaveManager::SetInt(campaign::keys::kSingleMode, 1);
    SaveManager::SetInt(campaign::keys::kSingleLevelCurrent, 1);
    auto& hud = BuildSingleLevelHud("campaign.scene0", 1);
    Seconds(0.2f);
    ASSERT_TRUE(hud.nativeEkrani);
    EXPECT_TRUE(hud.nativeEkrani->activeSelf()) << "a later level's first life comes this way too";
    EXPECT_FALSE(hud.native_SpawnButton->activeSelf()) << "not before its bar has run";
    EXPECT_FALSE(hud.inGamePanel->activeSelf());
    // Together with the 0.2 s above this makes 3 s: the bar has run, gives way to the spawn
    // button, and the wait of 10 s begins. The next 10.2 s end at 13.2 s, just past that wait.
    Seconds(2.8f);
    EXPECT_TRUE(hud.native_SpawnButton->activeSelf());
    EXPECT_FALSE(hud.nativeSliderGO->activeSelf());
    Seconds(10.2f);
    EXPECT_FALSE(hud.nativeEkrani->activeSelf()) << "on by itself after 10 s";

    // A finish while the screen is up closes it for good.
    hud.SpawnPlayerNGUI();
    Seconds(0.1f);
    EXPECT_TRUE(hud.nativeEkrani->activeSelf());
    hud.SingleplayerFinish();
    // The screen needs about 13 s from opening to closing by itself, so after 14 s any timer still
    // running from it would have fired and brought up the in-game panel.
    Seconds(14);
    EXPECT_FALSE(hud.nativeEkrani->activeSelf());
    EXPECT_FALSE(hud.inGamePanel->activeSelf());
    EXPECT_TRUE(hud.singleplayerEnd->activeSelf());
}

TEST_F(LevelFinishTest, TheScreenBetweenLivesListsTheOwnedPrimariesAndRentsTheOfferedOne) {
    SaveManager::SetInt(campaign::keys::kSingleMode, 1);
    SaveManager::SetInt(campaign::keys::kSingleLevelCurrent, 1);
    const int ak = 7;  // bought, and the one carried
    const size_t akAt = static_cast<size_t>(ak);
    // Two numberings meet here. The bought mark uses the weapon's number, which is the primary's
    // index plus kPistols, while kAnaSilah and the rented mark use the primary's index alone.
    SaveManager::SetInt(match::keys::kSilahAlindi + std::to_string(ak + WeaponTable::kPistols), 1);
    SaveManager::SetInt(match::keys::kAnaSilah, ak);
    int priced = -1;  // a primary that is neither bought nor free
    // The search stops at the first primary other than ak that has a price; -1 remains if there is
    // none, and the assertion below then ends the test before it is used as an index.
    for (int p = 0; p < WeaponTable::kWeapons - WeaponTable::kPistols && priced < 0; ++p)
        if (p != ak && Weapons().Primary(p).price > 0) priced = p;
    ASSERT_GE(priced, 0);
    auto& hud = BuildSingleLevelHud("campaign.scene0", 1);
    Seconds(0.2f);
    ASSERT_TRUE(hud.nativeEkrani->activeSelf());
    ASSERT_EQ(hud.gunsInventory.size(), hud.gunsToggles.size());
    EXPECT_TRUE(hud.gunsInventory[akAt]->activeSelf());
    EXPECT_TRUE(hud.gunsToggles[akAt]->isOn()) << "the carried primary is the one switched on";
    EXPECT_FALSE(hud.gunsInventory[static_cast<size_t>(priced)]->activeSelf());

    // The offer is a weapon the profile has neither bought nor rented; its video rents it.
    ASSERT_TRUE(hud.rentOfferGo->activeSelf());
    const match::RentalOffer* offer = match::RentalOfferAt(hud.rentWeaponRandom);
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(offer->primaryIndex, ak);
    // Renting does two things: it saves the offered weapon as the carried primary and stores the
    // number of matches it lasts.
    hud.GiveWeapon();
    EXPECT_EQ(SaveManager::GetInt(match::keys::kAnaSilah, -1), offer->primaryIndex);
    EXPECT_EQ(SaveManager::GetInt(match::keys::kSilahKiralandi + std::to_string(offer->primaryIndex), 0),
              offer->matches);
    size_t rented = static_cast<size_t>(offer->primaryIndex);
    EXPECT_TRUE(hud.gunsInventory[rented]->activeSelf());
    EXPECT_TRUE(hud.gunsToggles[rented]->isOn());

    // Switching the bought one back on makes it the next life's primary.
    hud.gunsToggles[akAt]->SetOn(true);
    // The choice reaches the save through this call, which stores the index of the primary now
    // switched on.
    hud.SelectWeaponOnInventory();
    EXPECT_EQ(SaveManager::GetInt(match::keys::kAnaSilah, -1), ak);

    // With every offered weapon bought there is nothing to rent.
    for (const match::RentalOffer& o : match::kRentalOffers)
        SaveManager::SetInt(match::keys::kSilahAlindi + std::to_string(o.primaryIndex + WeaponTable::kPistols), 1);
    // The bought marks were written straight to the save, so the screen has to be entered again
    // before it can drop its offer.
    hud.NativeEkraninaGec();
    EXPECT_FALSE(hud.rentOfferGo->activeSelf());
}

TEST_F(CampaignTest, AMonsterScalesWithTheDifficultyTakesMoreOnItsWeakSpotAndPaysOncePerDeath) {
    // Difficulty 0 gives 70 percent of the kind's health and difficulty 5 gives 110. The sums
    // multiply before dividing, because in whole numbers 70 / 100 alone would be 0.
    SaveManager::SetInt(campaign::keys::kZorlukLevel, 0);
    const MonsterKind& kind = MonsterKinds::Get().At(static_cast<int>(EnemyType::Skeleton_0));
    auto& counters = Plain("MatchSession")->Add<MatchSession>();
    auto& round = Plain("RewardSystem")->Add<RewardSystem>();
    auto& drops = Plain("ProbsPoolManager")->Add<ProbsPoolManager>();
    auto box = Plain("Money box", Vec3(0), false);
    drops.moneyBoxs = {box};
    auto root = Monster(EnemyType::Skeleton_0);
    auto hub = root->Get<RilvexAI::Enemy_Master>();
    auto health = root->Get<RilvexAI::Enemy_Health>();
    ASSERT_TRUE(hub && health);
    EXPECT_FALSE(hub->networked) << "a single-player monster of the same parts as a bot";
    int deaths = 0;
    hub->EventEnemyDie.Subscribe(counters, [&] { ++deaths; });
    EXPECT_EQ(health->maxHealth, kind.health * 70 / 100);

    std::map<int, float> factor;  // by hit zone
    // damageMultiplier serves as the number of the hit zone and partFactor as what a hit there is
    // scaled by. Parts that share a zone overwrite one another, and at() throws if a zone has no
    // part at all.
    for (auto& part : root->GetAllInChildren<RilvexAI::Enemy_TakeDamage>(true))
        factor[part->damageMultiplier] = part->partFactor;
    EXPECT_GT(factor.at(2), factor.at(1)) << "the head is its weak spot";

    int full = health->enemyHealth;
    hub->CallEventEnemyDeductHealth(40, 1, 1, 5, 1);
    EXPECT_EQ(full - health->enemyHealth, 40);
    health->dropRandom = false;  // a money box, whatever the roll
    // This hit takes exactly the health that is left, so reaching 0 already counts as death. The
    // 500 that follows strikes a dead monster and must raise neither the deaths nor the pay.
    hub->CallEventEnemyDeductHealth(health->enemyHealth, 1, 1, 5, 1);
    hub->CallEventEnemyDeductHealth(500, 1, 1, 5, 1);
    EXPECT_FALSE(health->isLive);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(counters.GetMatchCoins(), health->prize) << "a dead monster hit again pays nothing more";
    EXPECT_EQ(counters.GetMatchEXP(), health->unitXp);
    EXPECT_EQ(round.killSayisi, 1);
    EXPECT_TRUE(box->activeSelf()) << "its drop comes out of the level's pool";
    Seconds(5.5f);
    EXPECT_FALSE(root->activeSelf()) << "back in its pool";

    // Switching the root on again starts a new life at full scaled health. For a kind with 100
    // health that is 70 again; scaling the already scaled value would give 49.
    root->SetActive(true);
    EXPECT_TRUE(health->isLive);
    EXPECT_EQ(health->enemyHealth, kind.health * 70 / 100) << "scaled once, not at every life";
    SaveManager::SetInt(campaign::keys::kZorlukLevel, 5);
    auto harder = Monster(EnemyType::Skeleton_0);
    EXPECT_EQ(harder->Get<RilvexAI::Enemy_Health>()->enemyHealth, kind.health * 110 / 100)
        << "a harder campaign, tougher monsters";
}

TEST_F(CampaignTest, AMonsterBitesAPlayerInFrontWithinReachAndThrowsOnlyAlongAClearLine) {
    SaveManager::SetInt(campaign::keys::kZorlukLevel, 0);
    PlayerNetwork& soldier = Soldier({0, 0, 1.2f});
    auto root = Monster(EnemyType::Skeleton_0);
    auto hub = root->Get<RilvexAI::Enemy_Master>();
    hub->CallEventEnemySetNavTarget(Ref<Transform>(&soldier.transform()));
    Seconds(0.6f);  // the blow's damage is set half a second into a life
    int before = soldier.currentHP + soldier.currentArmor;
    // SendMessage calls AttackHit by name, so the blow can be tested without waiting for the
    // attack's animation to reach that frame.
    root->SendMessage("AttackHit");
    EXPECT_LT(soldier.currentHP + soldier.currentArmor, before) << "the hit frame of its attack lands the blow";

    before = soldier.currentHP + soldier.currentArmor;
    soldier.transform().SetPosition({0, 0, -1.2f});
    // The monster may have turned towards its target meanwhile, so it is set back to no rotation.
    // The soldier is 1.2 away as before, only on the other side, which leaves direction as the one
    // difference.
    root->transform().SetRotation(Quat(1, 0, 0, 0));
    root->SendMessage("AttackHit");
    EXPECT_EQ(soldier.currentHP + soldier.currentArmor, before) << "nothing behind it is bitten";

    const MonsterKind& archerKind = MonsterKinds::Get().At(static_cast<int>(EnemyType::Skeleton_Archer_0));
    auto archer = Monster(EnemyType::Skeleton_Archer_0, {10, 0, 0});
    auto archerHub = archer->Get<RilvexAI::Enemy_Master>();
    auto bow = archer->Get<RilvexAI::Enemy_Attack>();
    ASSERT_TRUE(bow->rangerClass && !bow->bullet.empty());
    soldier.transform().SetPosition({14, 0, 0});
    archerHub->CallEventEnemySetNavTarget(Ref<Transform>(&soldier.transform()));
    Seconds(2.5f);  // after its first two seconds a monster knows where the player is
    int attacks = 0;
    archerHub->EventEnemyAttack.Subscribe(*bow, [&] { ++attacks; });
    // Two full intervals and a little more leave room for at least one attack, wherever in its
    // interval the archer happens to be.
    Seconds(archerKind.interval * 2 + 0.2f);
    EXPECT_GT(attacks, 0) << "a clear line, and it shoots";
    archer->SendMessage("AttackHit");
    int flying = 0;
    for (auto& b : bow->bullet) flying += b->gameObject().activeSelf() ? 1 : 0;
    EXPECT_GE(flying, 1) << "its release frame lets a projectile go";

    // The wall stands halfway between the archer at x = 10 and the soldier at x = 14. It is 4 high
    // and 4 wide, so it blocks the line at any height a shot would take.
    auto wall = Plain("Wall", {12, 0, 0});
    wall->AddWith<BoxCollider>([](BoxCollider& b) {
        b.SetSize({0.5f, 4, 4});
        b.SetCenter({0, 2, 0});
    });
    engine.Frame();
    // Counting restarts after one frame with the wall in place, so an attack from before it does
    // not spoil the result.
    attacks = 0;
    Seconds(archerKind.interval * 2 + 0.2f);
    EXPECT_EQ(attacks, 0) << "no throw into a wall";
}

TEST_F(CampaignTest, AHeavyFastBodyHurtsAMonsterInEveryLifeButALightOneDoesNot) {
    auto root = Monster(EnemyType::Minotaur_0);
    auto health = root->Get<RilvexAI::Enemy_Health>();
    // Throws a crate at the monster and returns the health it lost. From x = -3 at speed 12 the
    // crate gets to the origin in about a quarter of a second, and without gravity it stays at
    // height 1. Only the mass differs between throws.
    auto throwAt = [&](float mass) {
        auto crate = Plain("Crate", {-3, 1, 0});
        crate->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize(Vec3(0.5f)); });
        auto& body = crate->AddWith<Rigidbody>([&](Rigidbody& b) {
            b.SetMass(mass);
            b.SetUseGravity(false);
        });
        body.SetVelocity({12, 0, 0});
        int before = health->enemyHealth;
        Seconds(0.5f);
        // The crate is removed and a frame run, so that it is gone before the next throw starts
        // from the same spot.
        Object::Destroy(crate);
        engine.Frame();
        return before - health->enemyHealth;
    };
    EXPECT_EQ(throwAt(10), 0) << "too light to hurt";
    EXPECT_GT(throwAt(200), 0);
    root->Get<RilvexAI::Enemy_Master>()->CallEventEnemyDeductHealth(100000, 0, 0, 0, 1);
    // A dead monster needs a little over 5 s to go back to its pool; only then does switching it
    // on start a new life.
    Seconds(5.5f);
    root->SetActive(true);
    EXPECT_GT(throwAt(200), 0) << "the next life feels it too";
}

TEST_F(CampaignTest, AMonstersGearFliesOffAtItsDeathAndIsBackInPlaceForItsNextLife) {
    auto root = Monster(EnemyType::Skeleton_1);
    auto hub = root->Get<RilvexAI::Enemy_Master>();
    auto parts = root->Get<RilvexAI::Enemy_Dismemberment>();
    ASSERT_TRUE(parts && parts->dismembermentActive);
    std::vector<std::string> names;
    for (auto& part : parts->objectToDismember) names.push_back(part->name());
    EXPECT_THAT(names, ::testing::IsSupersetOf({"Jaw", "Gear_Sword", "Gear_Helmet"}));
    EXPECT_THAT(names, ::testing::Not(::testing::Contains("Gear_Shield"))) << "gear it does not wear stays off";
    Seconds(0.1f);
    std::vector<Vec3> rest;
    // Rest places are kept relative to the parent, so they can be compared later even though the
    // monster starts its next life somewhere else.
    for (auto& part : parts->objectToDismember) rest.push_back(part->transform().localPosition());

    hub->CallEventEnemyDeductHealth(100000, 1, 1, 5, 1);
    Seconds(0.1f);
    // Only 0.1 s has passed since the death. After the further 0.5 s below, the wait is well over
    // and the parts must be loose.
    EXPECT_TRUE(parts->objectToDismember[0]->transform().parent()) << "the parts wait 0.15 s";
    Seconds(0.5f);
    float push = parts->randomUp;
    EXPECT_GE(push, 1000);
    EXPECT_LT(push, 1500);
    // One index serves the lists objectToDismember, parentTransform, _rigidbody and collider, so
    // their order has to match. A loose part is moved by physics: its body is not kinematic and
    // its collider is on. In place it is the other way round.
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(parts->objectToDismember[i]->transform().parent(), RilvexAI::Enemy_Dismemberment::looseParts)
            << names[i] << " flies free, to end with the scene";
        EXPECT_FALSE(parts->_rigidbody[i]->isKinematic());
        EXPECT_TRUE(parts->collider[i]->enabled());
    }
    // This brings the time since the death to 5.6 s, enough for the monster to be back in its pool
    // before it is let out again.
    Seconds(5);
    root->SetActive(true);
    root->Get<RilvexAI::Enemy_Reset>()->EnemyReset({5, 0, 5});
    Seconds(0.5f);
    for (size_t i = 0; i < names.size(); ++i) {
        auto& t = parts->objectToDismember[i]->transform();
        EXPECT_EQ(t.parent(), parts->parentTransform[i]) << names[i];
        EXPECT_NEAR(glm::distance(t.localPosition(), rest[i]), 0, 1e-4f) << names[i] << " is back in its place";
        EXPECT_TRUE(parts->_rigidbody[i]->isKinematic());
        EXPECT_FALSE(parts->collider[i]->enabled());
    }

    // A kind with nothing loose leaves the feature off.
    const MonsterKind& plain = MonsterKinds::Get().At(static_cast<int>(EnemyType::MagicTortoise_0));
    // The tortoise is never switched on, so the flag must already be right when BuildMonster
    // returns. Its clips were loaded by the Monster call at the start of the test.
    auto tortoise = Plain(plain.name, Vec3(0), false);
    BuildMonster(*tortoise, plain);
    EXPECT_FALSE(tortoise->Get<RilvexAI::Enemy_Dismemberment>()->dismembermentActive);
}

}  // namespace
}  // namespace fv
