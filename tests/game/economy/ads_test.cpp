/*
 * Plays scripted ads through the whole chain and checks what the player is paid. HouseScript
 * decides how each load and show ends, ADSManager loads, retries and reports to its caller once,
 * and GameAds offers videos, paces them and pays through the wallet or the hooks in
 * GameAds::targets. Paid impressions are counted from the analytics file. Time moves only as Run
 * or a loop runs frames. The ad client, analytics, data folder and targets are shared by the
 * process, so the fixture takes them down after each test.
 */
#include "engine/os/folders.h"
#include "engine/os/settings.h"
#include "engine/ui/widget.h"
#include "game/core/save_manager.h"
#include "game/economy/ads/ads_manager.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/wallet.h"
#include "services/ads/ad_client.h"
#include "services/analytics/analytics_client.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fv {
namespace {

using ads::HouseScript;
using Show = HouseScript::Show;

/// Counts the analytics lines that name `event`.
int LinesWith(const std::string& path, const std::string& needle) {
    std::ifstream in(path);
    int n = 0;
    // Adds one for a line that holds the text, however often it occurs in that line.
    for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos;
    return n;
}

/// A running game with the house ads, the wrapper, the facade and the wallet.
struct AdsTest : ::testing::Test {
    AdsTest() {
        if (!ui::Ui::loaded()) ui::Ui::Load(FRONTVEIL_BUILD_DATA_DIR);
        Settings::Use(Settings{});
        DataFolder::Choose(folder.path());
        auto log = std::make_shared<analytics::EventLog>(folder.File("analytics.jsonl"), 1 << 20);
        analytics::Use(analytics::MakeLocalEventAnalytics(log), analytics::MakeLocalGameAnalytics(log));
        ads::AdClient::Use(ads::MakeHouseAds(5));
        // A bare pointer that keeps nothing alive; it is for use only until the destructor
        // replaces the client.
        house = ads::CurrentHouseAds();
        Object::Create("SaveManager")->Add<SaveManager>();
        wallet = Object::Create("Wallet")->Add<CoinController>();
        // The delay is set through AddWith so that it is in place when the component starts. The
        // tests count their first 0.5 s from it.
        manager =
            Object::Create("ADSManager")->AddWith<ADSManager>([](ADSManager& m) { m.delayBeforeFirstAdLoad = 0.5f; });
        facade = Object::Create("GameAds")->Add<GameAds>();
    }
    ~AdsTest() override {
        // The hooks are static and capture locals of the test by reference, so they must not
        // outlive it.
        GameAds::targets = {};
        ads::AdClient::Use(nullptr);
        analytics::Use(nullptr, nullptr);
        DataFolder::Forget();
    }

    void Run(float seconds) {
        // Adding a half before the cut rounds to the nearest frame: a product of 71.99 gives 72
        // frames, not 71.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine.Frame();
    }
    /// Until the facade offers a rewarded video.
    void UntilOffered() {
        for (int i = 0; i < 60 * 30 && !facade->gostermeyeHazir; ++i) engine.Frame();
        // A failed ASSERT leaves only this helper, not the test that called it, so callers also
        // check that the card is shown.
        ASSERT_TRUE(facade->gostermeyeHazir);
    }

    testing::TempFolder folder;
    Engine engine{std::make_unique<SimulatedClock>()};
    ads::HouseAds* house = nullptr;
    Ref<CoinController> wallet;
    Ref<ADSManager> manager;
    Ref<GameAds> facade;
};

TEST_F(AdsTest, NothingLoadsOrPaysBeforeTheClientIsUp) {
    int heard = 0;
    bool answer = true;
    EXPECT_FALSE(manager->IsRewardedLoaded());
    // No frame has run, so no video can be ready. The handler still hears false, once and at once,
    // and a caller waiting for an answer is not left hanging.
    EXPECT_FALSE(manager->ShowRewarded([&](bool ok) { ++heard, answer = ok; }));
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(answer);
    manager->LoadRewarded();
    // 0.3 s is still inside the 0.5 s delay before the first load.
    Run(0.3f);
    EXPECT_FALSE(manager->sdkInitialized() && manager->IsRewardedLoaded());
}

TEST_F(AdsTest, AVideoIsOfferedFiveSecondsAfterItIsSeenLoaded) {
    Run(0.5f + 0.5f + 0.2f);  // the first loads, then the house answers
    ASSERT_TRUE(manager->IsRewardedLoaded());
    int firstPoll = -1;
    // A poll every 35 frames must fall within these 60, whatever frame the video became ready on.
    for (int i = 0; i < 60 && firstPoll < 0; ++i) {
        engine.Frame();
        if (facade->reklamYuklendiRewarded) firstPoll = i;
    }
    ASSERT_GE(firstPoll, 0) << "a poll every 35 frames sees it";
    EXPECT_FALSE(facade->gostermeyeHazir);
    // The five seconds count from the poll that saw the video, not from the load: 4.8 s is too
    // early, and 0.3 s more makes 5.1 s.
    Run(4.8f);
    EXPECT_FALSE(facade->gostermeyeHazir);
    Run(0.3f);
    EXPECT_TRUE(facade->gostermeyeHazir);
}

TEST_F(AdsTest, FailedLoadsBackOffAndASuccessStartsOver) {
    HouseScript script;
    script.loadSeconds = 0;
    // Both kinds of ad draw on this one list in the order they load. At 0.5 s the interstitial
    // takes the first failure and the rewarded video the second; at the retry the interstitial
    // takes the third, and the rewarded video finds the list used up and loads.
    script.loads = {HouseScript::Load::Fail, HouseScript::Load::Fail, HouseScript::Load::Fail};
    house->Script(script);
    Run(0.6f);  // the interstitial's first load takes the first failure
    EXPECT_EQ(manager->interstitialRetryAttempt(), 1);
    EXPECT_EQ(manager->rewardedRetryAttempt(), 1);
    // This makes 2.4 s in all. The retries are due at 2.5 s, the 0.5 s delay plus 2 s, and the
    // next 0.4 s passes that point.
    Run(1.8f);
    EXPECT_EQ(manager->rewardedRetryAttempt(), 1) << "the retry waits 2 s";
    Run(0.4f);
    EXPECT_EQ(manager->rewardedRetryAttempt(), 0) << "the fourth load succeeds";
    EXPECT_EQ(manager->interstitialRetryAttempt(), 2);
    // The delay doubles with each attempt and stops growing at the sixth: 2 to the 3rd is 8 s, 2
    // to the 6th is 64 s, and attempts 7 and 40 stay at 64 s.
    for (auto [attempt, delay] : {std::pair{0, 1.f}, {1, 2.f}, {3, 8.f}, {6, 64.f}, {7, 64.f}, {40, 64.f}})
        EXPECT_EQ(ADSManager::RetryDelay(attempt), delay) << attempt;
}

TEST_F(AdsTest, TheCallerHearsOnceWhateverTheClientSends) {
    struct Case {
        Show show;
        int heard;
        bool answer;
    };
    // A repeated reward or hidden event still gives one answer. An event for another unit, or none
    // at all, gives no answer, so heard is 0 there and the answer column means nothing.
    const Case cases[] = {
        {Show::Watch, 1, true},       {Show::CloseEarly, 1, false}, {Show::FailDisplay, 1, false},
        {Show::RewardTwice, 1, true}, {Show::HiddenTwice, 1, true}, {Show::WrongUnit, 0, false},
        {Show::Never, 0, false},
    };
    for (const Case& c : cases) {
        HouseScript script;
        script.loadSeconds = 0;
        script.shows = {c.show};
        house->Script(script);
        // Waits for the first load in the first round and for the reload after the previous show
        // in later ones.
        for (int i = 0; i < 600 && !manager->IsRewardedLoaded(); ++i) engine.Frame();
        ASSERT_TRUE(manager->IsRewardedLoaded()) << static_cast<int>(c.show);
        int heard = 0;
        bool answer = false;
        EXPECT_TRUE(manager->ShowRewarded([&](bool ok) { ++heard, answer = ok; }));
        Run(0.2f);
        EXPECT_EQ(heard, c.heard) << static_cast<int>(c.show);
        // When nothing was heard, answer still holds its starting value and says nothing.
        if (c.heard) EXPECT_EQ(answer, c.answer) << static_cast<int>(c.show);
        // After the other cases the wait at the top of the next round is enough without this call.
        if (c.show == Show::Never || c.show == Show::WrongUnit) {
            // The unit is spent either way; the next load is the house's ordinary one.
            manager->LoadRewarded();
        }
    }
}

TEST_F(AdsTest, EveryPaidImpressionIsOneAnalyticsEvent) {
    HouseScript script;
    script.loadSeconds = 0;
    script.shows = {Show::Watch, Show::CloseEarly};
    house->Script(script);
    Run(1.0f);
    // A null handler is allowed. This show takes Watch from the script and the interstitial takes
    // CloseEarly, yet both count as paid impressions.
    manager->ShowRewarded(nullptr);
    manager->ShowInterstitial();
    Run(0.5f);
    std::string path = folder.File("analytics.jsonl");
    EXPECT_EQ(LinesWith(path, "\"ad_impression\""), 2);
    EXPECT_EQ(LinesWith(path, "\"currency\":\"USD\""), 2);
    EXPECT_EQ(LinesWith(path, "\"ad_format\":\"INTER\""), 1);
    // The match needs a digit right after the colon, so a value written as a quoted string would
    // not be counted.
    EXPECT_EQ(LinesWith(path, "\"value\":0.0"), 2) << "the revenue is a number";
}

/// Every rewarded entry point: what it pays for a watched video, and that closing early, a failed
/// show or a repeated event pays nothing more.
TEST_F(AdsTest, EveryRewardedEntryPointPaysOnceForAWatchedVideo) {
    int paid = 0;
    auto count = [&] { ++paid; };
    // Every hook raises the same counter, so paid tells how many hooks fired but not which one.
    GameAds::targets = {count, count, count, count, count, count, count, count, count, count, count};
    struct Entry {
        const char* name;
        std::function<void(GameAds&)> start;
        int cash, gold, hooks;
    };
    auto none = [](bool) {};
    // Columns are the cash, the gold and the number of hooks expected for a watched video. Rows of
    // zeros, such as money 7 and box, check that neither the wallet nor a hook moves.
    const Entry entries[] = {
        {"rent_in_game", [](GameAds& g) { g.VideoReklami_RentInGame(); }, 0, 0, 1},
        {"free_upgrade", [](GameAds& g) { g.PlayForFreeUpgrade(); }, 0, 0, 1},
        {"money 0", [&](GameAds& g) { g.ShowForMoney(0, none); }, 100, 0, 0},
        {"money 3", [&](GameAds& g) { g.ShowForMoney(3, none); }, 800, 0, 0},
        {"money 7", [&](GameAds& g) { g.ShowForMoney(7, none); }, 0, 0, 0},
        {"gold 2", [&](GameAds& g) { g.ShowForGold(2, none); }, 0, 3, 0},
        {"gold 3", [&](GameAds& g) { g.ShowForGold(3, none); }, 0, 10, 0},
        {"box", [&](GameAds& g) { g.ShowForBox(1, none); }, 0, 0, 0},
        {"rent", [](GameAds& g) { g.VideoReklami_Rent(); }, 0, 0, 1},
        {"checkpoint", [](GameAds& g) { g.VideoReklami_Checkpoint(); }, 0, 0, 1},
        {"money_bag", [](GameAds& g) { g.VideoReklami_MoneyBag(); }, 0, 0, 1},
        {"health_kit", [](GameAds& g) { g.VideoReklami_HealthKit(); }, 0, 0, 1},
        {"case", [](GameAds& g) { g.VideoReklami_Case(); }, 0, 0, 1},
        {"money_case", [](GameAds& g) { g.VideoReklami_MoneyCase(); }, 0, 0, 1},
        {"chance", [](GameAds& g) { g.VideoReklami_Chance(); }, 0, 0, 1},
        {"chance_1", [](GameAds& g) { g.VideoReklami_Chance_1(); }, 0, 0, 1},
        {"multi_son", [](GameAds& g) { g.VideoMultiSon(); }, 0, 0, 0},
        {"double_reward", [](GameAds& g) { g.VideoGetDouble(); }, 0, 0, 1},
    };
    for (Show show : {Show::Watch, Show::RewardTwice, Show::HiddenTwice, Show::CloseEarly, Show::FailDisplay}) {
        // A repeated reward or hidden event is still one watched video, so it must pay the same as
        // a plain Watch.
        bool watched = show == Show::Watch || show == Show::RewardTwice || show == Show::HiddenTwice;
        for (const Entry& e : entries) {
            HouseScript script;
            script.loadSeconds = 0;
            script.shows = {show};
            house->Script(script);
            for (int i = 0; i < 600 && !manager->IsRewardedLoaded(); ++i) engine.Frame();
            facade->lastCaseRewardedAdTime = 0;  // the case's cooldown is another test's
            // The wallet carries over through all 90 rounds, five shows for each of 18 entries, so
            // only the difference counts. For money 3 it is 800 under RewardTwice too, not 1600.
            int cash = wallet->GetCoin(), gold = wallet->GetGold();
            paid = 0;
            e.start(*facade);
            Run(0.2f);
            std::string what = std::string(e.name) + " / " + std::to_string(static_cast<int>(show));
            EXPECT_EQ(wallet->GetCoin() - cash, watched ? e.cash : 0) << what;
            EXPECT_EQ(wallet->GetGold() - gold, watched ? e.gold : 0) << what;
            EXPECT_EQ(paid, watched ? e.hooks : 0) << what;
        }
    }
}

TEST_F(AdsTest, WithoutAVideoTheHandlerHearsFalseAndPacingStillRestarts) {
    // The counter starts at 1 so that its return to 0 can be seen.
    SaveManager::SetInt("GecisSayisi", 1);
    facade->beklemeInsterstial = -3;
    std::vector<bool> heard;
    // No frame has run, so there is no video and the handler is called before ShowForMoney
    // returns.
    facade->ShowForMoney(2, [&](bool ok) { heard.push_back(ok); });
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(wallet->GetCoin(), 0);
    EXPECT_EQ(SaveManager::GetInt("GecisSayisi"), 0);
    // Both waits restart even though nothing was shown: 5 for rewarded videos and 100 for
    // interstitials, up from the -3 set above.
    EXPECT_EQ(facade->beklemeRewarded, 5);
    EXPECT_EQ(facade->beklemeInsterstial, 100);
    SaveManager::SetInt("GecisSayisi", 1);
    facade->ShowForBox(0, nullptr);
    EXPECT_EQ(SaveManager::GetInt("GecisSayisi"), 1) << "a box video leaves the counter";
}

TEST_F(AdsTest, EverySecondCheckShowsAnInterstitial) {
    Run(1.2f);
    ASSERT_TRUE(manager->IsInterstitialLoaded());
    // The first check only raises the counter to 1. The second finds 1, shows the card and sets
    // the counter back to 0.
    facade->GecisReklamiKontrol();
    EXPECT_EQ(SaveManager::GetInt("GecisSayisi"), 1);
    EXPECT_FALSE(house->CardShown());
    facade->GecisReklamiKontrol();
    EXPECT_EQ(SaveManager::GetInt("GecisSayisi"), 0);
    EXPECT_TRUE(house->CardShown());
    // Showing uses up the loaded interstitial, and no frame has run to load another.
    EXPECT_FALSE(manager->IsInterstitialLoaded());
}

TEST_F(AdsTest, SkippableVideosWaitForThePacing) {
    Run(1.2f);
    ASSERT_TRUE(manager->IsInterstitialLoaded());
    // Zero is the edge: the wait must be below zero, so 0 shows nothing while -0.1 shows the card
    // and restarts the wait at 100.
    facade->beklemeInsterstial = 0;
    facade->VideoSkipable();
    EXPECT_FALSE(house->CardShown());
    facade->beklemeInsterstial = -0.1f;
    facade->VideoSkipable();
    EXPECT_TRUE(house->CardShown());
    EXPECT_EQ(facade->beklemeInsterstial, 100);
}

TEST_F(AdsTest, ACaseVideoCoolsDownForThirtySeconds) {
    int opened = 0;
    GameAds::targets.openCaseVideo = [&] { ++opened; };
    HouseScript script;
    script.loadSeconds = 0;
    script.shows = {Show::Watch, Show::Watch};
    house->Script(script);
    Run(1.0f);
    facade->VideoReklami_Case();
    // 10 of the 30 seconds pass, which leaves the 20 checked below; the tolerance of 0.1 covers
    // the frames around the show.
    Run(10);
    EXPECT_EQ(opened, 1);
    EXPECT_NEAR(facade->CaseRewardedAdCooldownRemaining(), 20, 0.1f);
    // Asked again during the cooldown, this is refused before any show, so the second scripted
    // video stays loaded.
    facade->VideoReklami_Case();
    Run(0.2f);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(manager->IsRewardedLoaded()) << "no video was used";
}

/// The card as the player sees it: closing before the countdown ends pays nothing.
TEST_F(AdsTest, TheHouseCardPaysOnlyAfterItsCountdown) {
    // Looks the button up again at each press, so no reference is held from one card to the next.
    auto closeButton = [] {
        return Object::Find("HouseAdCard")->transform().Find("Close")->gameObject().Get<ui::Button>();
    };
    // The two times lie on either side of the 5 s countdown. Closing after 2 s answers false and
    // pays nothing; closing after 5.5 s answers true and pays 100.
    for (float watch : {2.0f, 5.5f}) {
        // The previous round used up its video, so the next one has to load and be offered again.
        UntilOffered();
        int cash = wallet->GetCoin();
        std::vector<bool> heard;
        facade->ShowForMoney(0, [&](bool ok) { heard.push_back(ok); });
        ASSERT_TRUE(house->CardShown());
        Run(watch);
        closeButton()->clicked.Raise();
        Run(0.1f);
        EXPECT_FALSE(house->CardShown());
        bool full = watch > 5;
        EXPECT_EQ(heard, std::vector<bool>{full}) << watch;
        EXPECT_EQ(wallet->GetCoin() - cash, full ? 100 : 0) << watch;
    }
}

TEST_F(AdsTest, TheHouseCardsPartsStandClearOfEachOther) {
    UntilOffered();
    facade->ShowForMoney(0, [](bool) {});
    ASSERT_TRUE(house->CardShown());
    for (auto [w, h] : {std::pair{1280, 720}, {960, 720}, {1680, 720}}) {
        ui::Ui::SetScreenSize(w, h);
        // Lays the card out for the new size; the rectangles read below would otherwise belong to
        // the previous one.
        ui::Ui::Frame(1.f / 60);
        Transform& card = Object::Find("HouseAdCard")->transform();
        std::vector<Ref<ui::Widget>> parts;
        for (auto& child : card.children())
            if (auto widget = child->gameObject().Get<ui::Widget>(); widget && widget->shown()) parts.push_back(widget);
        // With too few parts the overlap check would pass for want of anything to compare.
        ASSERT_GE(parts.size(), 7u);
        // A part with no width could never overlap another, so its place would go unchecked.
        for (auto& part : parts) EXPECT_GT(part->screenRect().width(), 0) << part->name() << " is laid out";
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j) {
                // Parts that stand apart or only touch give an intersection of zero or negative
                // size on at least one axis, which counts as clear.
                ui::Rect overlap = parts[i]->screenRect().Intersect(parts[j]->screenRect());
                EXPECT_TRUE(overlap.width() <= 0 || overlap.height() <= 0)
                    << parts[i]->name() << " and " << parts[j]->name() << " overlap at " << w << "x" << h;
            }
    }
}

}  // namespace
}  // namespace fv
