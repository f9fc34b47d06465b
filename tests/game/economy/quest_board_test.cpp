/*
 * Tests the quest board against a real save store, wallet and scripted house ads. A test writes
 * the three slots into the store with Put, builds a board with Board, runs a frame so that the
 * board deals and counts, and then claims rewards and reads gold, badge and buttons back. The
 * store is the state that tests and board share, so the slots must be written before the board is
 * built.
 */
#include "game/economy/quests/quest_board.h"
#include "game/economy/quests/quest_controller.h"
#include "tests/game/economy/rewards_fixture.h"

#include <set>

namespace fv {
namespace {

using namespace quests;
using Show = ads::HouseScript::Show;

struct QuestBoardTest : testing::RewardsTest {
    /// A board with its badge and collect buttons, as the menu has them.
    Ref<QuestManager> Board() {
        Ref<Object> root = Object::Create("Board");
        badge = Object::Create("Badge", &root->transform());
        Ref<ui::Label> badgeText = badge->Add<ui::Label>();
        return root->AddWith<QuestManager>([&](QuestManager& q) {
            q.bildirimGO = badge;
            q.bildirimText = badgeText;
            q.questEkrani = Object::Create("Screen", &root->transform());
            // The screen starts hidden, so a test that finds it open knows that the board opened
            // it.
            q.questEkrani->SetActive(false);
            for (int n = 0; n < kSlots; ++n)
                q.getButton[n] = Object::Create("Get" + std::to_string(n), &root->transform());
        });
    }
    /// Slot `slot` holds a quest of `type` with `goal` and `perUnit` gold, its counter at `count`.
    static void Put(int slot, int type, int goal, float perUnit, int count) {
        SaveManager::SetInt(keys::Qactive(slot), 1);
        SaveManager::SetInt(keys::QuestType(slot), type);
        SaveManager::SetInt(keys::QuestGoal(slot), goal);
        SaveManager::SetFloat(keys::QuestOdul(slot), perUnit);
        // The counter belongs to the type and not to the slot, so two slots of one type would
        // share their progress. The tests put a different type in each slot.
        SaveManager::SetInt(CounterKey(type), count);
    }
    Ref<Object> badge;
};

TEST_F(QuestBoardTest, AFirstStartDealsThreeDifferentQuestsThatStayDealt) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Random::Seed(seed);
        // An empty store has no active slot, so the new board has to deal all three.
        SaveManager::DeleteAll();
        Ref<QuestManager> board = Board();
        engine.Frame();
        std::set<int> types;
        for (int n = 0; n < kSlots; ++n) {
            EXPECT_EQ(SaveManager::GetInt(keys::Qactive(n)), 1);
            int type = SaveManager::GetInt(keys::QuestType(n));
            types.insert(type);
            const auto& goals = Tables()[static_cast<size_t>(type)].goals;
            EXPECT_NE(std::find(goals.begin(), goals.end(), SaveManager::GetInt(keys::QuestGoal(n))), goals.end());
        }
        EXPECT_EQ(types.size(), 3u) << "seed " << seed;
        EXPECT_NE(SaveManager::GetInt(keys::QuestType(0)), 0) << "slot 0 avoids the stored 0 of the other slots";
        int before = SaveManager::GetInt(keys::QuestType(1));
        // Progress on a dealt quest must survive a second deal: active slots keep both their type
        // and their count.
        SaveManager::SetInt(CounterKey(before), 1);
        board->QuestRandomlariDagit();
        EXPECT_EQ(SaveManager::GetInt(keys::QuestType(1)), before);
        EXPECT_EQ(SaveManager::GetInt(CounterKey(before)), 1) << "a dealt quest keeps its progress";
        // The old board goes before the next seed clears the store and builds another, so two
        // boards never deal into the same slots.
        Object::Destroy(Ref<Object>(&board->gameObject()));
        engine.Frame();
    }
}

TEST_F(QuestBoardTest, ACompleteQuestPaysOnceAndIsDealtAnew) {
    Put(0, kKill, 10, 1.5f, 9);
    Put(1, kWin, 5, 0.25f, 5);
    Put(2, kDamage, 500, 0.01f, 510);
    Ref<QuestManager> board = Board();
    engine.Frame();
    // 5/5 and 510/500 are complete and 9/10 is not, so two rewards wait. A count past its goal
    // still counts as complete here.
    EXPECT_EQ(board->tamamlananGorevSayisi, 2);
    EXPECT_EQ(badge->Get<ui::Label>()->text(), "2 REWARD(s)");
    EXPECT_TRUE(board->questEkrani->activeSelf()) << "waiting rewards open the board";
    EXPECT_FALSE(board->getButton[0]->activeSelf());
    EXPECT_TRUE(board->getButton[1]->activeSelf());

    board->GetReward(0);
    EXPECT_EQ(Gold(), 0) << "an incomplete quest pays nothing";
    board->GetReward(1);
    // 0.25 x 5 is 1.25, cut to 1. Slot 2 below adds 0.01 x 500, which is 5, and brings the wallet
    // to 6.
    EXPECT_EQ(Gold(), 1) << "0.25 x 5";
    EXPECT_EQ(SaveManager::GetInt(keys::Qactive(1)), 1) << "slot 1 was dealt anew";
    EXPECT_NE(SaveManager::GetInt(keys::QuestType(1)), kWin);
    board->GetReward(1);
    EXPECT_EQ(Gold(), 1) << "the new quest in the slot is not complete";
    board->GetReward(2);
    EXPECT_EQ(Gold(), 6);
    EXPECT_EQ(board->tamamlananGorevSayisi, 0);
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(QuestBoardTest, TheDoubleRewardPaysOnlyForAWatchedVideo) {
    Put(0, kKill, 10, 1.5f, 10);
    Put(1, kWin, 5, 1, 0);
    Put(2, kTripleKill, 1, 1, 0);
    Ref<QuestManager> board = Board();
    engine.Frame();
    // The answers are used in order. The Watch behind the early close shows that one tap plays one
    // video: a second playing would have paid.
    Videos({Show::CloseEarly, Show::Watch});
    board->GetReward_Double(0);
    Run(0.5f);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(SaveManager::GetInt(keys::Qactive(0)), 1);
    Videos({Show::Watch});
    board->GetReward_Double(0);
    Run(0.5f);
    // The plain reward is 1.5 x 10 = 15, and the watched video doubles it to 30.
    EXPECT_EQ(Gold(), 30);
    EXPECT_NE(SaveManager::GetInt(keys::QuestType(0)), kKill);
}

TEST_F(QuestBoardTest, DealingAHeadshotQuestStartsItsCountAtZeroEverywhere) {
    QuestController::Keep();
    Put(0, kKill, 10, 1, 0);
    Put(1, kWin, 5, 1, 0);
    SaveManager::SetInt(keys::kHeadshotCount, 7);
    SaveManager::SetInt(keys::QuestType(2), kHeadshot);  // left over, not active
    Ref<QuestManager> board = Board();
    // Slot 2 already reads as kHeadshot from the left-over key, so the seed == 1 test forces at
    // least one real deal. Each pass marks the slot inactive and deals with the next seed until a
    // headshot quest comes up, and gives up at 200.
    for (uint64_t seed = 1; SaveManager::GetInt(keys::QuestType(2)) != kHeadshot || seed == 1; ++seed) {
        Random::Seed(seed);
        SaveManager::SetInt(keys::Qactive(2), 0);
        board->QuestRandomlariDagit();
        ASSERT_LT(seed, 200u);
    }
    // The 7 saved earlier must be gone from the store and from the controller, which answers for
    // the count itself.
    EXPECT_EQ(SaveManager::GetInt(keys::kHeadshotCount), 0);
    EXPECT_EQ(QuestController::instance->GetHeadshotCount(), 0);
}

}  // namespace
}  // namespace fv
