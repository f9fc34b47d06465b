/*
 * Tests the chain of rewarded video buttons: whose turn it is, what a watched or closed video
 * does, and how saved times turn into cooldowns. The fixture installs scripted house ads, local
 * analytics and a temporary save folder, and Furnish then builds the wallet, the ads objects and
 * four linked buttons. Frames drive the loading and the reward, after which the tests read the
 * coins, the saved times and the enabled buttons. Saved times a test wants the buttons to start
 * from must be stored before Furnish.
 */
#include "game/economy/rewards/timed_video.h"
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

namespace fv {
namespace {

/// A chain of four money buttons over the house ads, whose videos are watched to the end.
struct TimedVideoTest : ::testing::Test {
    // The data folder is chosen before the SaveManager exists, so its saves stay within the
    // temporary folder. Ten watched shows are more than these tests use, so the script does not
    // run out.
    TimedVideoTest() {
        Settings::Use(Settings{});
        DataFolder::Choose(folder.path());
        analytics::Use(analytics::MakeLocalEventAnalytics(std::make_shared<analytics::EventLog>("", 1)),
                       analytics::MakeLocalGameAnalytics(std::make_shared<analytics::EventLog>("", 1)));
        ads::AdClient::Use(ads::MakeHouseAds(5));
        ads::HouseScript script;
        script.loadSeconds = 0;
        script.shows.assign(10, ads::HouseScript::Show::Watch);
        ads::CurrentHouseAds()->Script(script);
        Object::Create("SaveManager")->Add<SaveManager>();
    }
    ~TimedVideoTest() override {
        // The replaced services are taken out while the engine member still exists, since members
        // are destroyed after this body.
        ads::AdClient::Use(nullptr);
        analytics::Use(nullptr, nullptr);
        DataFolder::Forget();
    }

    // Kept apart from the constructor so that a test can fill the save store before the buttons
    // come to life.
    void Furnish() {
        wallet = Object::Create("Wallet")->Add<CoinController>();
        Object::Create("ADSManager")->AddWith<ADSManager>([](ADSManager& m) { m.delayBeforeFirstAdLoad = 0; });
        facade = Object::Create("GameAds")->Add<GameAds>();
        // Built from the last to the first because each button takes a reference to the next one,
        // which must exist by then. Button 3 ends the chain with an empty reference.
        for (int i = 3; i >= 0; --i) {
            auto object = Object::Create("Video" + std::to_string(i));
            Ref<ui::Label> label = object->Add<ui::Label>();
            Ref<ui::Button> button = Object::Create("Button", &object->transform())->Add<ui::Button>();
            Ref<TimedVideo> next = i < 3 ? buttons[i + 1] : Ref<TimedVideo>();
            buttons[i] = object->AddWith<TimedVideo>([&](TimedVideo& v) {
                v.id = i;
                v.isMoney = true;
                v.videoTimer = label;
                v.videoButton = button;
                v.sonrakiTimedVideo = next;
            });
        }
        Object::Create("FreeMoney")->AddWith<FreeMoneyManager>([&](FreeMoneyManager& m) {
            m.timedVideoScript_0 = buttons[0];
            m.timedVideoScript_1 = buttons[1];
            m.timedVideoScript_2 = buttons[2];
            m.timedVideoScript_3 = buttons[3];
        });
    }
    void Run(float seconds) {
        // Sixty frames make a second. Adding a half before the cut rounds to the nearest frame, so
        // 0.2 seconds give 12 frames even if the product falls slightly below 12.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine.Frame();
    }
    std::vector<bool> Enabled() {
        std::vector<bool> out;
        for (auto& b : buttons) out.push_back(b->ButtonEnabled());
        return out;
    }

    // Declared before the engine and so destroyed after it: the scene is gone before its save
    // folder.
    testing::TempFolder folder;
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<CoinController> wallet;
    Ref<GameAds> facade;
    Ref<TimedVideo> buttons[4];
};

TEST_F(TimedVideoTest, TheTurnRunsDownTheChainAndComesBack) {
    Furnish();
    Run(7);  // loaded, then settled
    ASSERT_TRUE(facade->gostermeyeHazir);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, false})) << "a new player: the first only";

    // Taken before the video, this is the lower bound for the time saved with the reward.
    uint64_t before = TimedVideo::NowTicks();
    buttons[0]->WatchVideo();
    Run(0.2f);
    EXPECT_EQ(wallet->GetCoin(), 100);
    auto saved = TimedVideo::ParseTicks(SaveManager::GetString("LastVideoSaveMoney0"));
    ASSERT_TRUE(saved);
    EXPECT_GE(*saved, before);
    EXPECT_EQ(buttons[0]->videoTimer->text(), "0:00:05") << "written in the frame of the reward";
    // The first button is cooling down, so the turn has passed to the second.
    EXPECT_TRUE(buttons[1]->siradaki);

    Run(6);  // the video settles again, and button 0 has cooled down meanwhile
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, false})) << "the turn is back at the first";
}

TEST_F(TimedVideoTest, AClosedVideoPaysNothingAndLeavesTheCooldown) {
    Furnish();
    ads::HouseScript script;
    // Replaces the fixture's script before the first frame runs, so the closed video is the one
    // that button 0 shows.
    script.loadSeconds = 0;
    script.shows = {ads::HouseScript::Show::CloseEarly};
    ads::CurrentHouseAds()->Script(script);
    Run(7);
    buttons[0]->WatchVideo();
    Run(0.2f);
    EXPECT_EQ(wallet->GetCoin(), 0);
    // The key must be absent, not merely empty: a closed video leaves no time behind, so no
    // cooldown can start from it.
    EXPECT_FALSE(SaveManager::HasKey("LastVideoSaveMoney0"));
    Run(6);  // the next video settles
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(TimedVideoTest, SavedTimesThatCannotCoolCountAsReady) {
    SaveManager::SetString("LastVideoSaveMoney0", "not a number");
    SaveManager::SetString("LastVideoSaveMoney1", std::to_string(TimedVideo::NowTicks() + 10'000'000'000ull));
    // The three times cover text that is no number, a moment still ahead and this very moment.
    SaveManager::SetString("LastVideoSaveMoney2", std::to_string(TimedVideo::NowTicks()));
    Furnish();
    Run(0.1f);
    // Unreadable text becomes time zero, so long ago that the cooldown has run out.
    EXPECT_EQ(buttons[0]->lastVideoOpen, 0u);
    EXPECT_LT(buttons[0]->RemainingSeconds(), 0);
    // Ticks are unsigned, so now minus a later time wraps to a huge elapsed time and the remainder
    // falls below zero.
    EXPECT_LT(buttons[1]->RemainingSeconds(), 0) << "a time in the future wraps to ready";
    // A tenth of a second has passed of a five-second cooldown, so more than four seconds must
    // remain.
    EXPECT_GT(buttons[2]->RemainingSeconds(), 4);
}

TEST(TimedVideoClock, ReadsHoursThenTwoDigitMinutesAndSeconds) {
    for (auto [seconds, text] :
         {std::pair{3725.4f, "1:02:05"}, {0.0f, "0:00:00"}, {59.9f, "0:00:59"}, {36000.0f, "10:00:00"}})
        EXPECT_EQ(TimedVideo::ClockText(seconds), text) << seconds;
    // A minus sign is refused instead of wrapping into a large unsigned number.
    EXPECT_FALSE(TimedVideo::ParseTicks("-5"));
    EXPECT_FALSE(TimedVideo::ParseTicks(""));
    EXPECT_EQ(TimedVideo::ParseTicks("638000000000000000"), 638000000000000000ull);
}

}  // namespace
}  // namespace fv
