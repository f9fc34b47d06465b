/*
 * Tests the streak counter, the match totals, the impact effects and the lamp flicker under a
 * simulated clock. The fixture puts a save manager, a recording HUD and the two scoring components
 * in one scene, then runs one frame before a test body begins. Kills enter through ComboCheck and
 * come out as banners, as reward counts and as session totals, which FlushToSave moves into the
 * save. The flicker test needs none of this and calls a plain function.
 */
#include "engine/os/folders.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "game/core/save_manager.h"
#include "game/match/dressing/dressing.h"
#include "game/match/effects/particle_manager.h"
#include "game/match/room/room_controller.h"
#include "game/match/session/combo_manager.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

struct Banners : MatchHud {
    std::vector<std::string> shown;
    void ComboTextGoster(int, const std::string& text) override { shown.push_back(text); }
};

struct MatchSessionTest : ::testing::Test {
    MatchSessionTest() {
        DataFolder::Choose(folder.path());
        Object::Create("Save")->Add<SaveManager>();
        hud = Ref<Banners>(&Object::Create("Hud")->Add<Banners>());
        auto o = Object::Create("Score");
        combo = Ref<ComboManager>(&o->Add<ComboManager>());
        rewards = Ref<RewardSystem>(&o->Add<RewardSystem>());
        engine.Frame();
    }
    ~MatchSessionTest() override { DataFolder::Forget(); }
    // Members are built in this order before the constructor body and destroyed in reverse, so the
    // engine exists before the first Object::Create and the folder outlasts the engine.
    fv::testing::TempFolder folder;
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<Banners> hud;
    Ref<ComboManager> combo;
    Ref<RewardSystem> rewards;
};

TEST_F(MatchSessionTest, TwelveKillsInARowAnnounceEachStreakAndCountEachMultiKillOnce) {
    for (int i = 0; i < 12; ++i) {
        // The flag is static and set again on each pass, so it is false once more when the loop
        // ends.
        ComboManager::headShotAktif = i == 1;  // the double kill is a head shot: counted, not shown
        combo->ComboCheck();
    }
    // Twelve kills give eleven banners: the second is left out, and kills 9 to 12 repeat the last
    // text.
    std::vector<std::string> expected{"KILL !",       "TRIPLE KILL !",  "QUAD KILL !",  "PENTA KILL !",
                                      "MEGA KILL !",  "MONSTER KILL !", "ULTRA KILL !", "DOMINATING !",
                                      "DOMINATING !", "DOMINATING !",   "DOMINATING !"};
    EXPECT_EQ(hud->shown, expected);
    EXPECT_EQ(combo->totalDoubleKill, 1);
    EXPECT_EQ(combo->totalPentaKill, 1);
    EXPECT_EQ(combo->totalKillSayisi, 12);
    EXPECT_EQ(rewards->killSayisi, 12);
    // Sound indexes do not rise with the streak, so they cannot be computed from the kill count.
    EXPECT_EQ(StreakFor(7).sound, 6);
    EXPECT_EQ(StreakFor(8).sound, 5);
}

TEST_F(MatchSessionTest, FlushingAddsTheMatchOnceAndSetsTheLifetimeTotals) {
    SaveManager::SetInt("TotalCoin", 1000);
    SaveManager::SetInt("Deaths_Stat", 4);
    SaveManager::SetInt("ToplananEXP", 77);
    ASSERT_TRUE(MatchSession::Static) << "made by the streak counter";
    MatchSession& session = *MatchSession::Static;
    session.AddMatchCoins(250);
    session.AddDeathStat();
    session.AddHeadshotStat();
    combo->ComboCheck();
    combo->ComboCheck();
    session.FlushToSave();
    // A second flush must find nothing left to add; otherwise the coins would reach 1500 and the
    // deaths 6.
    session.FlushToSave();
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 1250);
    EXPECT_EQ(SaveManager::GetInt("Deaths_Stat"), 5);
    EXPECT_EQ(SaveManager::GetInt("HeadShots_Stat"), 1);
    // This key is overwritten, not added to: 77 gives way to the session's own 0.
    EXPECT_EQ(SaveManager::GetInt("ToplananEXP"), 0);
    EXPECT_EQ(SaveManager::GetInt("Kills_Stat"), 2);
    EXPECT_EQ(SaveManager::GetInt("DoubleKillStat"), 1);
    EXPECT_EQ(session.GetMatchCoins(), 0);
}

TEST_F(MatchSessionTest, ImpactPoolsCycleThroughTheirEntriesAndAnEmptyPoolDoesNothing) {
    auto& effects = ParticleManager::Furnish(*Object::Create("Effects"), 3);
    // With no entries there is nothing to index, so the next call must return before touching the
    // pool.
    effects.metalParticles.clear();
    effects.MetalParticle(Vec3(1), Vec3(0, 0, 1));
    // Impacts at x = 0, 1, 2, 3 fill entries 0, 1, 2 and then 0 again, which leaves entry 1 at x =
    // 1.
    for (int i = 0; i < 4; ++i) effects.ConcreteParticle(Vec3(static_cast<float>(i), 0, 0), Vec3(0, 1, 0));
    EXPECT_EQ(effects.concreteCounter, 1) << "the fourth impact reuses the first entry";
    EXPECT_EQ(effects.concreteParticles[0]->transform().position().x, 3);
    EXPECT_EQ(effects.concreteParticles[1]->transform().position().x, 1);
}

TEST(LightFlicker, StaysInItsBandAndTwoLampsDiffer) {
    bool differ = false;
    for (float t = 0; t < 5; t += 0.05f) {
        float a = FlickerIntensity(0, 2, t), b = FlickerIntensity(7, -3, t);
        EXPECT_GE(a, 1.5f - 1e-5f);
        EXPECT_LE(a, 1.85f + 1e-5f);
        differ |= std::abs(a - b) > 0.05f;
    }
    EXPECT_TRUE(differ);
}

}  // namespace
}  // namespace fv
