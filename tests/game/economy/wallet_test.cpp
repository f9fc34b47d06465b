/*
 * Tests the wallet's coin and gold balances against the save store, their labels, the limits of an
 * int and the blinking reward sprite. Each test gets a fresh store in a temporary folder and a
 * wallet that has lived through one frame. The balances are then written to the store directly,
 * and the wallet's methods must work from those values.
 */
#include "game/economy/wallet.h"
#include "engine/os/folders.h"
#include "game/core/save_manager.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <limits>

namespace fv {
namespace {

struct WalletTest : ::testing::Test {
    WalletTest() {
        // The folder comes first, so the SaveManager made next keeps its file there.
        DataFolder::Choose(folder.path());
        Object::Create("SaveManager")->Add<SaveManager>();
        auto object = Object::Create("Wallet");
        coinLabel = object->Add<ui::Label>();
        goldLabel = Object::Create("Gold", &object->transform())->Add<ui::Label>();
        wallet = object->AddWith<CoinController>([&](CoinController& c) {
            c.totalCoinText = coinLabel;
            c.totalGemText = goldLabel;
        });
        engine.Frame();
    }
    ~WalletTest() override { DataFolder::Forget(); }
    testing::TempFolder folder;
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<ui::Label> coinLabel, goldLabel;
    Ref<CoinController> wallet;
};

TEST_F(WalletTest, AddsAndSpendsThroughTheStore) {
    // The store is changed behind the wallet's back. Reaching 350 shows that AddCoin starts from
    // the stored 250 and not from a total it remembered.
    SaveManager::SetInt("TotalCoin", 250);
    wallet->AddCoin(100);
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 350);
    EXPECT_EQ(CoinController::totalCoin, 350);
    EXPECT_EQ(coinLabel->text(), "350");
    SaveManager::SetInt("TotalGold", 20);
    wallet->DecreaseGold(50);
    EXPECT_EQ(SaveManager::GetInt("TotalGold"), -30) << "the wallet refuses nothing; callers check";
    EXPECT_EQ(goldLabel->text(), "-30");
    // The value replaces the balance of 350 and is not added to it.
    wallet->LoadDataFromWeb(0);
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 0);
}

TEST_F(WalletTest, ABalanceNeverWrapsAround) {
    SaveManager::SetInt("TotalCoin", std::numeric_limits<int>::max() - 5);
    // Five below the largest int, a gain of 100 stops at the limit; the smallest int less one
    // stays where it is.
    wallet->AddCoin(100);
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), std::numeric_limits<int>::max());
    EXPECT_EQ(CoinController::Changed(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
}

TEST_F(WalletTest, ARewardBlinksTwentySixTimes) {
    Ref<ui::Sprite> sprite = Object::Create("Blink")->Add<ui::Sprite>();
    wallet->odulEffectSprite = sprite;
    int shown = 0;
    bool was = false;
    wallet->AddCoin(5);
    // 180 frames are three seconds, enough for the whole effect to end.
    for (int i = 0; i < 180; ++i) {
        engine.Frame();
        bool now = sprite->gameObject().activeSelf();
        // Counts changes from hidden to shown, so a blink that lasts several frames counts once.
        if (now && !was) ++shown;
        was = now;
    }
    EXPECT_EQ(shown, 26);
    EXPECT_FALSE(sprite->gameObject().activeSelf());
}

}  // namespace
}  // namespace fv
