// The enemies' rules: difficulty, the hit chance by distance, impacts, drops and the hub's events.
#include "game/ai/ai_rules.h"
#include "engine/scene/scene.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_master.h"

#include <gtest/gtest.h>

namespace fv::RilvexAI {
namespace {

// The first tests compare plain rule functions with literal tables, so a changed threshold or
// factor shows up as one failing row. Nothing in them needs an engine, a clock or a random source,
// because rolls and distances are passed in as arguments. Only the hub test creates an engine and
// an object, since it depends on components being enabled and disabled.
TEST(AiRules, DifficultyScalesHealthAndAttackAndTreatsUnknownLevelsAsTheHardest) {
    struct Case {
        int level, health, attack;
    } cases[] = {{0, 70, 100}, {3, 90, 130}, {10, 160, 200}, {11, 170, 200}, {-1, 170, 200}};
    for (auto c : cases) {
        EXPECT_EQ(HealthFactor(c.level), c.health) << c.level;
        EXPECT_EQ(AttackFactor(c.level), c.attack) << c.level;
    }
    // The factors are percentages: 90 of 500 gives 450, and the 170 used for an unknown level
    // gives 850.
    EXPECT_EQ(Scaled(500, HealthFactor(3)), 450);
    EXPECT_EQ(Scaled(500, HealthFactor(11)), 850);
    EXPECT_EQ(MessageDamage(Scaled(100, AttackFactor(4))), 105);
}

TEST(AiRules, TheHitChanceFallsWithDistanceAtTheBandsEdges) {
    // The iq column holds a penalty as IqPenalty returns it, not a level. Each band includes its
    // far edge: 5 gives 100 and 5.01 gives 95, both with a penalty of 15. Beyond 100 the chance is
    // 5 whether the penalty is 15 or 0, although a penalty of 15 at exactly 100 leaves nothing.
    struct Case {
        float distance;
        int iq, chance;
    } cases[] = {{5, 15, 100}, {5.01f, 15, 95}, {10, 15, 95}, {10.01f, 0, 90}, {15, 10, 80},    {20, 10, 50},
                 {40, 15, 35}, {60, 0, 25},     {80, 0, 20},  {100, 15, 0},    {100.5f, 15, 5}, {300, 0, 5}};
    for (auto c : cases) EXPECT_EQ(HitChance(c.distance, c.iq), c.chance) << c.distance << " iq " << c.iq;
    EXPECT_EQ(IqPenalty(0), 0);
    EXPECT_EQ(IqPenalty(1), 10);
    EXPECT_EQ(IqPenalty(2), 15);
}

TEST(AiRules, OnlyAHeavyFastBodyHurts) {
    EXPECT_EQ(ImpactDamage(50, 5), 0) << "exactly the speed is not faster than it";
    // The damage is mass times speed over ten, cut to a whole number: 50 * 5.01 / 10 is 25.05 and
    // gives 25.
    EXPECT_EQ(ImpactDamage(50, 5.01f), 25);
    EXPECT_EQ(ImpactDamage(50, 10), 50);
    EXPECT_EQ(ImpactDamage(200, 6), 120);
    EXPECT_EQ(ImpactDamage(49.9f, 100), 0);
    // An infinite mass would pass the weight limit, but its product has no int value, so the
    // expected damage is 0.
    EXPECT_EQ(ImpactDamage(std::numeric_limits<float>::infinity(), 10), 0);
}

TEST(AiRules, DropsFollowTheRoll) {
    // With the first argument false the roll is not looked at: 99 lies outside the table and still
    // gives a money box.
    EXPECT_EQ(DropFor(false, 99, 0), Drop::MoneyBox);
    EXPECT_EQ(DropFor(true, 0, 0), Drop::None);
    EXPECT_EQ(DropFor(true, 0, 2), Drop::MoneyBagVideo);
    EXPECT_EQ(DropFor(true, 1, 1), Drop::HealthKit);
    for (int roll = 2; roll <= 4; ++roll) EXPECT_EQ(DropFor(true, roll, 0), Drop::MoneyBox);
    for (int roll = 5; roll <= 8; ++roll) EXPECT_EQ(DropFor(true, roll, 0), Drop::AmmoBox);
    EXPECT_EQ(DropFor(true, 9, 0), Drop::ArmorBox);
    EXPECT_EQ(DropFor(true, 15, 0), Drop::HealthBox);
    EXPECT_EQ(DropFor(true, 16, 0), Drop::None);
    EXPECT_EQ(DropFor(true, -1, 0), Drop::None);
}

TEST(AiRules, TheSpawnerMakesTheOpposingSideFirst) {
    // Read with SlotTeam, the order for 2 has the sides 1, 2, 1, 2, 1, 2, and the order for 1
    // starts with side 2 and alternates likewise.
    EXPECT_EQ(SpawnOrder(2), (std::array<int, 6>{0, 2, 1, 3, 4, 5}));
    EXPECT_EQ(SpawnOrder(1), (std::array<int, 6>{2, 0, 3, 1, 5, 4}));
    for (int slot : {0, 1, 4}) EXPECT_EQ(SlotTeam(slot), 1);
    for (int slot : {2, 3, 5}) EXPECT_EQ(SlotTeam(slot), 2);
    EXPECT_EQ(KillIcon(12, 2), 22) << "a head hit";
    EXPECT_EQ(KillIcon(12, 1), 12);
}

TEST(AiRules, AFlankPointLiesOnTheBotsBearingTurnedRoundTheTarget) {
    Vec3 target{10, 0, 10};
    Vec3 self{10, 2, 40};  // due "north", a little higher
    Vec3 straight = FlankPoint(self, target, 0, 20);
    EXPECT_NEAR(glm::length(straight - Vec3(10, 0, 30)), 0, 1e-4f) << "no turn: on the line, at the radius";
    for (float turn : {-60.0f, 35.0f, 90.0f}) {
        Vec3 p = FlankPoint(self, target, turn, 20);
        EXPECT_NEAR(glm::length(p - target), 20, 1e-3f);
        EXPECT_FLOAT_EQ(p.y, target.y) << "on the target's level";
        // The angle is measured from +z, the bearing from the target to the bot. An arc cosine has
        // no sign, so it is compared with the size of the turn, and the check after the loop tells
        // the two directions apart.
        float seen = glm::degrees(std::acos(glm::dot(glm::normalize(p - target), Vec3(0, 0, 1))));
        EXPECT_NEAR(seen, std::abs(turn), 1e-2f);
    }
    EXPECT_NE(FlankPoint(self, target, 45, 20).x > 10, FlankPoint(self, target, -45, 20).x > 10)
        << "the two signs go round opposite sides";
    // A zero offset cannot be normalized without producing NaN, so the target itself is the
    // answer.
    EXPECT_EQ(FlankPoint(target, target, 45, 20), target) << "on top of the target there is no bearing";
}

TEST(EnemyHub, ListenersHearWhileEnabledAndTheTargetIsKeptWithoutThem) {
    Engine engine{std::make_unique<SimulatedClock>()};
    auto o = Object::Create("enemy");
    auto& hub = o->Add<Enemy_Master>();
    hub.CallEventEnemySetNavTarget(Ref<Transform>(&o->transform()));
    EXPECT_TRUE(hub.myTarget) << "kept with no one listening";
    hub.CallEventEnemyLostTarget();
    EXPECT_FALSE(hub.myTarget);

    // A listener that drops its subscriptions when disabled, as every enemy component does.
    struct Listener : Component {
        Ref<Enemy_Master> hub;
        int heard = 0;
        HubListener listen;
        void OnEnable() override {
            listen.Listen(*this, hub->EventEnemyDie, [this] { ++heard; });
        }
        void OnDisable() override { listen.DropAll(); }
    };
    // The hub is set in the initializer because OnEnable already reads it to subscribe.
    auto& l = o->AddWith<Listener>([&](Listener& x) { x.hub = Ref<Enemy_Master>(&hub); });
    hub.CallEventEnemyDie();
    l.SetEnabled(false);
    hub.CallEventEnemyDie();
    l.SetEnabled(true);
    hub.CallEventEnemyDie();
    // Three deaths were announced, and the one in the middle fell while the listener was disabled.
    EXPECT_EQ(l.heard, 2);
    o->SetActive(false);
    o->SetActive(true);
    hub.CallEventEnemyDie();
    EXPECT_EQ(l.heard, 3) << "switched off and on, it is subscribed once";
}

}  // namespace
}  // namespace fv::RilvexAI
