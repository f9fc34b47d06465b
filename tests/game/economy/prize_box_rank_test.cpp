/*
 * Tests three sources of cash and gold: the prize box filled by wins, the bonus for installing
 * another app, and the rank cash that grows with time. The tests share one pattern: save the
 * starting keys, build the component, act twice where a second press could pay again, and compare
 * the wallet. Videos are scripted ahead, so whether one is watched is fixed by the test.
 */
#include "engine/os/platform.h"
#include "game/economy/prize_box/prize_box.h"
#include "game/economy/ranks/rank_counter.h"
#include "game/economy/ranks/rank_panel.h"
#include "game/economy/ranks/rank_rules.h"
#include "tests/game/economy/rewards_fixture.h"

namespace fv {
namespace {

using Show = ads::HouseScript::Show;

// The target is 2 x level + 1 for levels 0 to 3, and after 3 the level returns to 0. For a level
// outside that range the target passed in, here 4, and the level itself come back unchanged.
TEST(PrizeBoxRules, TheTargetGrowsWithTheLevelAndStartsOver) {
    struct Case {
        int level, target, next;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{1, 3, 2}, Case{2, 5, 3}, Case{3, 7, 0}, Case{9, 4, 9}, Case{-1, 4, -1}}) {
        EXPECT_EQ(prize_box::Target(c.level, 4), c.target) << c.level;
        EXPECT_EQ(prize_box::NextLevel(c.level), c.next) << c.level;
    }
}

struct PrizeBoxTest : testing::RewardsTest {
    // The box reads its saved wins and level at the start, so a test has to set them before this
    // call.
    Ref<BoxPrizeSystem> Box() {
        Ref<Object> screen = Object::Create("Screen");
        Ref<Object> holder = Object::Create("Rewards");
        Ref<BoxPrizeSystem> box = BoxPrizeSystem::Build(screen->transform(), *holder, {}, {});
        engine.Frame();
        return box;
    }
};

// Level 2 needs 5 wins, so the 9 saved ones are shown as 5. Opening draws the sums and GetPrize
// pays them; each may happen once per box.
TEST_F(PrizeBoxTest, AnOpenedBoxPaysOnceWithinItsRangesAndMovesTheLevelOn) {
    SaveManager::SetInt(prize_box::kPrize, 9);
    SaveManager::SetInt(prize_box::kPrizeLVL, 2);
    Ref<BoxPrizeSystem> box = Box();
    EXPECT_EQ(box->anlikDurum, 5);
    EXPECT_EQ(box->hedef, 5);
    box->GetPrize();
    EXPECT_EQ(Gold() + Cash(), 0) << "nothing is paid for a box that was not opened";
    box->OpenBox();
    int gold = box->gelenGold, cash = box->gelenCash;
    box->OpenBox();
    EXPECT_EQ(box->gelenGold, gold) << "a second press draws nothing new";
    box->GetPrize();
    box->GetPrize();
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Cash(), cash);
    EXPECT_GE(gold, 5);
    EXPECT_LE(gold, 9);
    EXPECT_GE(cash, 300);
    EXPECT_LE(cash, 499);
    // The count goes back to 0 and not to 9 - 5 = 4, so wins beyond the target are not carried
    // over to the next box.
    EXPECT_EQ(SaveManager::GetInt(prize_box::kPrize), 0);
    EXPECT_EQ(SaveManager::GetInt(prize_box::kPrizeLVL), 3);
    EXPECT_EQ(box->hedef, 7);
    box->OpenBox();
    EXPECT_FALSE(box->boxOpened) << "the next box needs its wins";
}

TEST_F(PrizeBoxTest, TheVideoBoxFollowsAReadyVideoAndPaysOnlyWhenWatched) {
    SaveManager::SetInt(prize_box::kPrize, 1);
    Ref<BoxPrizeSystem> box = Box();
    Videos({Show::Watch});
    box->OpenBox();
    box->GetPrize();
    // Taken after the first box was paid, so the later checks see only what the video box adds.
    int before = Gold();
    Run(1);
    EXPECT_TRUE(box->openFreeBoxEkrani->activeSelf());
    box->GetPrizeFree();
    EXPECT_EQ(Gold(), before) << "not before the video";
    box->AcceptFreeCase();
    Run(0.5f);
    EXPECT_TRUE(box->videoOpened);
    // The first call pays and the second must not. The free box pays its own draw and doesn't
    // count as a step in the levels.
    box->GetPrizeFree();
    box->GetPrizeFree();
    EXPECT_EQ(Gold(), before + box->gelenGold);
    EXPECT_EQ(SaveManager::GetInt(prize_box::kPrizeLVL), 1) << "the video box leaves the level";
}

/// A desktop on which the promoted app is installed once `installed` is set.
struct Apps : Platform::Desktop {
    // A pointer, because Platform owns this object once it is handed over and the test still has
    // to change the answer later.
    bool* installed;
    explicit Apps(bool* i) : installed(i) {}
    bool Reachable() override { return false; }
    bool OpenLink(const std::string&) override { return true; }
    bool ShareText(const std::string&, const std::string&) override { return false; }
    bool IsAppInstalled(const std::string& id) override { return *installed && id == "com.example.other"; }
};

TEST_F(PrizeBoxTest, TheInstallBonusIsPaidOnceWhenTheAppShowsUp) {
    bool installed = false;
    Platform::Use(std::make_unique<Apps>(&installed));
    Ref<Object> icon = Object::Create("Icon");
    Ref<AppInstalledCheck> check = Object::Create("Install")->AddWith<AppInstalledCheck>([&](AppInstalledCheck& a) {
        a.bundleID = "com.example.other";
        a.storeLink = "https://store.example/";
        a.iconGO = icon;
    });
    engine.Frame();
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(check->DetailsPage(), "https://store.example/store/apps/details?id=com.example.other");
    installed = true;
    // Focus returns when the player comes back from the store, which is when the app is looked
    // for. The second return finds the bonus already marked as paid.
    check->OnApplicationFocus(true);
    check->OnApplicationFocus(true);
    EXPECT_EQ(Cash(), prize_box::kInstallBonus);
    EXPECT_EQ(SaveManager::GetInt(prize_box::kDownloadPrize), 1);
    EXPECT_FALSE(icon->activeSelf());
    // This drops Apps before `installed` goes out of scope, so no later call can read through a
    // dead pointer.
    Platform::Use(nullptr);
}

struct RankTest : testing::RewardsTest {
    ~RankTest() override {
        // The counter is reached through a static instance and would go on into the next test.
        // Destroy needs the frame below to take effect.
        if (RankCounter::instance) Object::Destroy(Ref<Object>(&RankCounter::instance->gameObject()));
        engine.Frame();
    }
};

// Rank 12 earns 4 a tick, and a tick comes every 2 s. The first comes at once, so after 56.5 s
// there have been 29: 100 + 4 x 29 = 216, not yet saved. The 30th writes 220.
TEST_F(RankTest, RankCashAccruesByBandAndIsWrittenEveryThirtyTicks) {
    SaveManager::SetInt(ranks::keys::kRankType, 12);
    RankCounter::Keep();
    engine.Frame();
    EXPECT_EQ(RankCounter::rankPrize, 104) << "a new player's 100, and the first tick at once";
    // The extra half second puts the check between two ticks, so it doesn't depend on which side
    // of a tick a frame falls.
    Run(2 * 28 + 0.5f);
    EXPECT_EQ(RankCounter::rankPrize, 100 + 4 * 29);
    EXPECT_FALSE(SaveManager::HasKey(ranks::keys::kRankPrize));
    Run(2);
    EXPECT_EQ(SaveManager::GetInt(ranks::keys::kRankPrize), 100 + 4 * 30);
    SaveManager::SetInt(ranks::keys::kRankType, 0);
    // The counter is told to work out its rate again after the saved rank has changed; rank 0 then
    // earns 1 a tick.
    RankCounter::instance->RankLevelHesapla();
    int before = RankCounter::rankPrize;
    Run(2);
    EXPECT_EQ(RankCounter::rankPrize, before + 1);
}

TEST_F(RankTest, CollectingEmptiesTheSumBeforeTheWalletSavesIt) {
    RankCounter::Keep();
    Ref<Object> screen = Object::Create("Screen");
    Ref<Object> holder = Object::Create("Rewards");
    Ref<RankSystem> panel = RankSystem::Build(screen->transform(), *holder, {}, {});
    engine.Frame();
    // 49 is too little to collect and 250 is enough. The sum is set directly, so Refresh has to be
    // called before the button can show it.
    RankCounter::rankPrize = 49;
    panel->Refresh();
    EXPECT_FALSE(panel->collectButton->interactable);
    RankCounter::rankPrize = 250;
    panel->Refresh();
    EXPECT_TRUE(panel->collectButton->interactable);
    panel->GetRankPrize();
    EXPECT_EQ(Cash(), 250);
    EXPECT_EQ(RankCounter::rankPrize, 0);
    // Read with -1, so a 0 here proves that the emptied sum was written and not merely missing.
    EXPECT_EQ(SaveManager::GetInt(ranks::keys::kRankPrize, -1), 0);
    EXPECT_EQ(panel->cashText->text(), "0");
    Videos({Show::Watch});
    RankCounter::rankPrize = 250;
    panel->ShowVideo();
    Run(0.2f);
    // The 250 collected before and 2 x 250 for the video make 750.
    EXPECT_EQ(Cash(), 750) << "twice the sum";
    EXPECT_LE(RankCounter::rankPrize, 1) << "at most a tick since";
}

}  // namespace
}  // namespace fv
