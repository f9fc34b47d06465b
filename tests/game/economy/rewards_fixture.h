#pragma once
// A running menu's economy for the reward tests: the save store, the wallet, the house ads behind
// the wrapper and the facade, on a simulated clock whose calendar starts where a test says.
#include "engine/os/folders.h"
#include "engine/os/settings.h"
#include "engine/ui/widget.h"
#include "game/core/save_manager.h"
#include "game/economy/ads/ads_manager.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/wallet.h"
#include "services/ads/ad_client.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv::testing {

inline constexpr int64_t kJan1st2027 = 1798761600000;

struct RewardsTest : ::testing::Test {
    explicit RewardsTest(int64_t calendarStart = kJan1st2027)
        : engine(std::make_unique<SimulatedClock>(1.0 / 60.0, calendarStart)) {
        if (!ui::Ui::loaded()) ui::Ui::Load(FRONTVEIL_BUILD_DATA_DIR);
        Settings::Use(Settings{});
        DataFolder::Choose(folder.path());
        ads::AdClient::Use(ads::MakeHouseAds(5));
        house = ads::CurrentHouseAds();
        Object::Create("SaveManager")->Add<SaveManager>();
        wallet = Object::Create("Wallet")->Add<CoinController>();
        Object::Create("ADSManager")->AddWith<ADSManager>([](ADSManager& m) { m.delayBeforeFirstAdLoad = 0; });
        Object::Create("GameAds")->Add<GameAds>();
    }
    ~RewardsTest() override {
        GameAds::targets = {};
        ads::AdClient::Use(nullptr);
        DataFolder::Forget();
    }

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine.Frame();
    }
    /// The next rewarded videos answer so, at once; waits until one may be offered.
    void Videos(std::vector<ads::HouseScript::Show> shows) {
        ads::HouseScript script;
        script.loadSeconds = 0;
        script.shows = std::move(shows);
        house->Script(script);
        for (int i = 0; i < 60 * 30 && !(GameAds::Static && GameAds::Static->gostermeyeHazir); ++i) engine.Frame();
        ASSERT_TRUE(GameAds::Static->gostermeyeHazir);
    }
    static int Gold() { return SaveManager::GetInt("TotalGold"); }
    static int Cash() { return SaveManager::GetInt("TotalCoin"); }

    TempFolder folder;
    Engine engine;
    ads::HouseAds* house = nullptr;
    Ref<CoinController> wallet;
};

}  // namespace fv::testing
