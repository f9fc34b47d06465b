// The campaign's rules: unlocking, the completion reward, the level select, the start checkpoint,
// and a dying monster's difficulty and drop.
#include "game/ai/campaign/campaign_rules.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using namespace campaign;

// The weapon is the difficulty plus 9 up to 7, which gives 16, and plus 10 from 8, which gives 18,
// so the step over 17 falls between those two rows. A weapon of -1 means none is given, and the
// next difficulty stays at 11 once it gets there.
TEST(CampaignRules, CompletionRewardSkipsWeapon17AndPaysCashFromDifficulty11) {
    struct Case {
        int difficulty, weapon, cash, next;
    };
    for (Case c : {Case{0, 9, 0, 1}, Case{7, 16, 0, 8}, Case{8, 18, 0, 9}, Case{10, 20, 0, 11}, Case{11, -1, 25000, 11},
                   Case{40, -1, 25000, 11}, Case{-1, -1, 0, 0}}) {
        Reward r = CompletionReward(c.difficulty);
        EXPECT_EQ(r.weapon, c.weapon) << "difficulty " << c.difficulty;
        EXPECT_EQ(r.cash, c.cash) << "difficulty " << c.difficulty;
        EXPECT_EQ(r.newDifficulty, c.next) << "difficulty " << c.difficulty;
    }
}

TEST(CampaignRules, AFinishUnlocksTheNextLevelAndAReplayKeepsWhatWasOpen) {
    // The first argument is the progress already stored, the second the level just finished. The
    // result is the larger of the stored value and the finished level plus one, so it never goes
    // down.
    EXPECT_EQ(UnlockAfterFinish(0, 0), 1);
    EXPECT_EQ(UnlockAfterFinish(12, 2), 12) << "replaying level 2 must not lock levels 3 to 12 again";
    // Levels run from 0 to 26, so 27 is no level but the mark of a finished campaign.
    EXPECT_EQ(UnlockAfterFinish(26, 26), 27);
    EXPECT_TRUE(FinishesCampaign(UnlockAfterFinish(26, 26)));
    EXPECT_FALSE(FinishesCampaign(UnlockAfterFinish(25, 25)));
    EXPECT_EQ(UnlockAfterFinish(0, 90), 27) << "a saved level beyond the campaign counts as its last";
}

TEST(CampaignRules, ALevelLivesInItsSceneFromItsCheckpoint) {
    // Three levels share a scene: 14 / 3 gives scene 4, and the remainder 2 is the checkpoint to
    // start from.
    EXPECT_EQ(SceneOfLevel(14), 4);
    EXPECT_EQ(StartCheckpointOfLevel(14), 2);
    EXPECT_EQ(LevelSceneName(14), "Single4");
    std::vector<std::string> names{"A", "B", "C", "D", "", "F"};
    EXPECT_EQ(LevelSceneName(14, names), "Single4") << "an empty entry falls back";
    // Level 15 belongs to scene 5, the sixth name; level 26 belongs to scene 8, past the end of
    // the six names.
    EXPECT_EQ(LevelSceneName(15, names), "F");
    EXPECT_EQ(LevelSceneName(26, names), "Single8") << "a missing entry falls back";
}

TEST(CampaignRules, TheLevelSelectOpensUpToTheUnlockedLevel) {
    auto fresh = LevelToggles(0, TOTAL_LEVELS);
    EXPECT_TRUE(fresh[0].enabled);
    EXPECT_FALSE(fresh[0].completed);
    for (int k = 1; k < TOTAL_LEVELS; ++k) EXPECT_FALSE(fresh[static_cast<size_t>(k)].enabled) << k;
    EXPECT_EQ(SelectedToggle(0, TOTAL_LEVELS), 0);

    // The value 5 means levels 0 to 4 are done and 5 is the next to play, so it is open but not
    // completed.
    auto midway = LevelToggles(5, TOTAL_LEVELS);
    EXPECT_TRUE(midway[4].completed && midway[4].enabled);
    EXPECT_TRUE(midway[5].enabled && !midway[5].completed);
    EXPECT_FALSE(midway[6].enabled);

    // Out of range: everything open and the last switched on, or nothing open and the first on.
    auto beyond = LevelToggles(27, TOTAL_LEVELS);
    EXPECT_TRUE(beyond[26].enabled);
    EXPECT_EQ(SelectedToggle(27, TOTAL_LEVELS), 26);
    auto negative = LevelToggles(-3, TOTAL_LEVELS);
    EXPECT_FALSE(negative[0].enabled);
    EXPECT_EQ(SelectedToggle(-3, TOTAL_LEVELS), 0);
}

TEST(CampaignRules, TheDifficultyShowsAtMostTen) {
    struct Case {
        int difficulty, indicators;
        const char* label;
    };
    // Difficulty 11 is a real value, the top of the clamp below, yet it is shown as 10.
    for (Case c : {Case{0, 0, "0"}, Case{3, 3, "3"}, Case{10, 10, "10"}, Case{11, 10, "10"}}) {
        DifficultyDisplay d = DifficultyShown(c.difficulty);
        EXPECT_EQ(d.enabledIndicators, c.indicators) << c.difficulty;
        EXPECT_EQ(d.label, c.label) << c.difficulty;
    }
    EXPECT_EQ(ClampDifficulty(-4), 0);
    EXPECT_EQ(ClampDifficulty(99), 11);
    EXPECT_EQ(ClampLevel(-1), 0);
    EXPECT_EQ(ClampLevel(40), 26);
}

TEST(CampaignRules, AnOldSaveCountedInScenesIsMigrated) {
    // Four finished scenes of three levels each make 12; 50 scenes would make 150, which is cut to
    // 27.
    EXPECT_EQ(MigratedLevelLast(false, true, 4), 12);
    EXPECT_EQ(MigratedLevelLast(true, true, 4), std::nullopt) << "a level already saved wins";
    EXPECT_EQ(MigratedLevelLast(false, false, 0), std::nullopt);
    EXPECT_EQ(MigratedLevelLast(false, true, 50), 27);
}

TEST(CampaignRules, TheStartCheckpointFallsBackToAValidOne) {
    EXPECT_EQ(StartCheckpoint(true, 5, true), 2);
    EXPECT_EQ(StartCheckpoint(true, -2, true), 0);
    EXPECT_EQ(StartCheckpoint(true, 1, false), 1) << "a campaign level ignores the tutorial";
    EXPECT_EQ(StartCheckpoint(false, 1, false), 0) << "before the tutorial, always the first";
    // Outside the campaign a checkpoint that is too high goes back to 0, whereas in the campaign 5
    // is cut to 2.
    EXPECT_EQ(StartCheckpoint(false, 3, true), 0);
    EXPECT_EQ(StartCheckpoint(false, 2, true), 2);
}

}  // namespace
}  // namespace fv
