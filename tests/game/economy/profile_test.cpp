/*
 * Tests the experience bar and the match statistics by building each from bare labels, running a
 * frame and reading the texts back. The bar takes its level and experience from the save store, so
 * the test writes them before it builds a new bar. The statistics go through their setters before
 * the frame that fills the labels.
 */
#include "game/economy/profile/statistics.h"
#include "game/economy/profile/xp_progress.h"
#include "tests/game/economy/rewards_fixture.h"

namespace fv {
namespace {

struct PlayerProgressTest : testing::RewardsTest {
    Ref<XpProgress> Bar() {
        Ref<Object> root = Object::Create("Bar");
        auto label = [&](const char* name) -> Ref<ui::Label> {
            return Object::Create(name, &root->transform())->Add<ui::Label>();
        };
        Ref<XpProgress> bar = root->AddWith<XpProgress>([&](XpProgress& x) {
            x.playerLevelTextNGUI = label("Level");
            x.expLevel = label("Exp");
            x.lvlUpLabel = label("LvlUp");
            x.uiSliderNGUI = Object::Create("Slider", &root->transform())->Add<ui::ProgressBar>();
        });
        engine.Frame();
        return bar;
    }
};

TEST_F(PlayerProgressTest, TheLevelBarShowsTruncatedExperienceAndCelebratesANewLevel) {
    // shownLevel is static and outlives a bar, so it is cleared here. The first bar then shows
    // level 1, and the second, at level 12, counts as a rise.
    XpProgress::shownLevel = 0;
    Ref<XpProgress> fresh = Bar();
    EXPECT_EQ(fresh->expLevel->text(), "0/100");
    EXPECT_EQ(fresh->playerLevelTextNGUI->text(), "1");
    EXPECT_FALSE(fresh->lvlUpLabel->gameObject().activeSelf());
    SaveManager::SetFloat("PlayerXP", 37.9f);
    SaveManager::SetInt("PlayerLVL", 12);
    Ref<XpProgress> later = Bar();
    // Level 1 needs 100 and level 12 needs 760, which is 100 + 11 x 60. The text cuts 37.9 to 37,
    // while the slider below keeps the fraction, about 0.0499.
    EXPECT_EQ(later->expLevel->text(), "37/760");
    EXPECT_NEAR(later->uiSliderNGUI->value, 37.9f / 760, 1e-5);
    EXPECT_TRUE(later->lvlUpLabel->gameObject().activeSelf()) << "level 12 after level 1";
    EXPECT_EQ(later->lvlUpLabel->caption.text, "LEVEL UP !\n LVL [00CAFFFF]12[-]");
    SaveManager::SetString("PlayerLVL", "twelve");
    EXPECT_EQ(Bar()->playerLevelTextNGUI->text(), "1") << "an unreadable level reads as the first";
}

TEST_F(PlayerProgressTest, StatisticsShowTheirCountersAndTheMatchesFought) {
    Ref<Object> root = Object::Create("Stats");
    Ref<StatisticManager> stats = root->AddWith<StatisticManager>([&](StatisticManager& s) {
        for (auto& label : s.countLabels) label = Object::Create("Count", &root->transform())->Add<ui::Label>();
        s.fightCountLabel = Object::Create("Fights", &root->transform())->Add<ui::Label>();
        s.playerNameProfileLabel = Object::Create("Name", &root->transform())->Add<ui::Label>();
    });
    stats->SetWin_Stat(7);
    stats->SetLose_Stat(3);
    stats->SetDraw_Stat(2);
    stats->SetHeadShots_Stat(5);
    engine.Frame();
    EXPECT_EQ(stats->fightCountLabel->text(), "12");
    EXPECT_EQ(stats->countLabels[StatisticManager::kHeadShots]->text(), "5");
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the name open.
    EXPECT_EQ(stats->playerNameProfileLabel->text().rfind("Player ", 0), 0u);
    stats->SetWin_Stat(2147483647);
    // 2147483647 + 3 + 2 would overflow, so the sum stops at the largest int.
    EXPECT_EQ(StatisticManager::Fights(), 2147483647) << "held within an int";
    EXPECT_EQ(stats->countLabels[StatisticManager::kWins]->text(), "7") << "a setter leaves the label";
}

}  // namespace
}  // namespace fv
