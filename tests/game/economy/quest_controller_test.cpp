/*
 * Tests how match events become quest progress and banners. A test writes the slots into the save
 * store, calls QuestTypeReset so that the controller takes them up, then reports kills, wins or
 * damage and reads the counters back. The onGorevTamam hook raises banners, which shows how often
 * a completed quest was announced.
 */
#include "game/economy/quests/quest_controller.h"
#include "engine/os/folders.h"
#include "game/core/save_manager.h"
#include "game/economy/quests/quest_rules.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using namespace quests;

struct QuestControllerTest : ::testing::Test {
    // The engine and the folder are members and exist before this body runs. The data folder is
    // chosen before the save store is created, and the store before the controller is kept.
    QuestControllerTest() {
        DataFolder::Choose(folder.path());
        Object::Create("SaveManager")->Add<SaveManager>();
        QuestController::Keep();
        QuestController::onGorevTamam = [this] { ++banners; };
        engine.Frame();
    }
    ~QuestControllerTest() override {
        // The hook is static and captures this fixture, so it must be cleared before the fixture
        // goes.
        QuestController::onGorevTamam = nullptr;
        DataFolder::Forget();
    }
    /// Puts a dealt quest of `type` with `goal` in `slot`, its counter at `count`.
    void Board(int slot, int type, int goal, int count = 0) {
        SaveManager::SetInt(keys::Qactive(slot), 1);
        SaveManager::SetInt(keys::QuestType(slot), type);
        SaveManager::SetInt(keys::QuestGoal(slot), goal);
        // A headshot count is not written here, so `count` has no effect for that type; the tests
        // read it through GetHeadshotCount.
        if (type != kHeadshot) SaveManager::SetInt(CounterKey(type), count);
    }
    QuestController& q() { return *QuestController::instance; }
    testing::TempFolder folder;
    Engine engine{std::make_unique<SimulatedClock>()};
    int banners = 0;
};

TEST_F(QuestControllerTest, KillsCountIntoTheKeysOfTheTypesOnTheBoard) {
    Board(0, kKill, 3);
    Board(1, kHeadshot, 2);
    Board(2, kWin, 1);
    q().QuestTypeReset();
    EXPECT_EQ(q().questTitle_1, "HEADSHOT");
    q().KillEkle(0, false);
    EXPECT_EQ(SaveManager::GetInt(keys::kKillCount), 1);
    EXPECT_EQ(q().GetHeadshotCount(), 0) << "a body-shot kill is no head shot";
    q().KillEkle(0, true);
    q().KillEkle(0, true);
    // Three kills, two of them head shots, bring both quests to their goals in the same call: 3/3
    // and 2/2.
    EXPECT_EQ(q().currentInt1, 2);
    EXPECT_EQ(q().currentInt0, 3);
    EXPECT_EQ(banners, 2) << "the kill and the head-shot quests, each once";
    q().KillEkle(0, true);
    EXPECT_EQ(banners, 2) << "past the goal nothing is announced again";
    q().WinEkle(0);
    EXPECT_EQ(SaveManager::GetInt(keys::kPrize), 1);
    EXPECT_EQ(SaveManager::GetInt(keys::kWinCount), 1);
    EXPECT_EQ(banners, 3);
    // Untracked types count nothing.
    q().DoubleEkle();
    q().DamageEkle(40);
    EXPECT_FALSE(SaveManager::HasKey(keys::kDoubleCount));
    EXPECT_FALSE(SaveManager::HasKey(keys::kDamageCount));
}

TEST_F(QuestControllerTest, ADamageJumpPastItsGoalIsNotAnnouncedAndAResetAnnouncesAgain) {
    Board(0, kDamage, 500, 480);
    Board(1, kTripleKill, 1, 0);
    Board(2, kKill, 10, 0);
    q().QuestTypeReset();
    // 480 + 30 = 510 steps over 500 without ever equalling it, and a banner needs the exact goal.
    q().DamageEkle(30);
    EXPECT_EQ(SaveManager::GetInt(keys::kDamageCount), 510);
    EXPECT_EQ(banners, 0);
    q().tripleEkle();
    EXPECT_EQ(banners, 1);
    q().QuestTypeReset();
    EXPECT_EQ(banners, 1) << "announced already in this visit";
    // This clears the marks of what was announced. The triple kill at 1/1 is then announced again,
    // while damage at 510/500 stays silent.
    q().QuestVeriReset();
    q().QuestTypeReset();
    EXPECT_EQ(banners, 2) << "a complete quest whose count meets its goal is announced at the next match";
}

TEST_F(QuestControllerTest, UnreadableSavedNumbersCountAsZeroAndDoNotStopTheMatch) {
    SaveManager::SetString(keys::QuestType(0), "kill");
    SaveManager::SetString(keys::kKillCount, "many");
    Board(1, kKill, 1);
    // Board has just written 0 over this counter, so the unreadable text is put back before the
    // controller reads it.
    SaveManager::SetString(keys::kKillCount, "many");
    q().QuestTypeReset();
    q().KillEkle(0, false);
    EXPECT_EQ(SaveManager::GetInt(keys::kKillCount), 1);
    EXPECT_EQ(banners, 1);
    SaveManager::SetInt(keys::kPrize, 2147483647);
    q().WinEkle(0);
    // One more win on the largest int leaves it there instead of wrapping to a negative number.
    EXPECT_EQ(SaveManager::GetInt(keys::kPrize), 2147483647);
}

}  // namespace
}  // namespace fv
