/*
 * Tests the menu's hints at two levels: the rules as plain functions over HintFacts, and
 * UI_Tutorial reading its facts from the save store and showing markers. The component shows at
 * most one hint per start, and a completed hint is remembered in the store, so the next start
 * moves on to the following one. Make stands for such a start, and Shown turns the markers into
 * text to compare.
 */
#include "game/lobby/menu_hints.h"
#include "engine/os/folders.h"
#include "engine/scene/engine.h"
#include "game/core/save_manager.h"
#include "game/economy/ranks/rank_counter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using lobby::HintFacts;

TEST(MenuHintRulesTest, EachHintShowsExactlyWhenItsRuleHolds) {
    // Builds facts from the defaults and changes only what a case is about, so each row lists just
    // the values that decide it.
    auto with = [](auto change) {
        HintFacts f;
        change(f);
        return f;
    };
    struct Case {
        const char* what;
        // A plain function pointer, so one table can hold cases for all four rules.
        bool (*rule)(const HintFacts&);
        HintFacts facts;
        bool shown;
    } cases[] = {
        {"cash for the next level", lobby::UpgradeHintShown,
         with([](HintFacts& f) { f.upgradeCost = 300, f.totalCoin = 300; }), true},
        {"gold for it, priced alike", lobby::UpgradeHintShown,
         with([](HintFacts& f) { f.upgradeCost = 300, f.totalGold = 300; }), true},
        {"too little of both", lobby::UpgradeHintShown,
         with([](HintFacts& f) { f.upgradeCost = 300, f.totalCoin = f.totalGold = 299; }), false},
        {"no cost: any balance", lobby::UpgradeHintShown, with([](HintFacts& f) { f.totalGold = 1; }), true},
        {"no cost and nothing", lobby::UpgradeHintShown, HintFacts{}, false},
        {"level 10 reached", lobby::UpgradeHintShown,
         with([](HintFacts& f) { f.weaponLevel = 10, f.totalCoin = 1 << 20; }), false},
        {"upgrade done", lobby::UpgradeHintShown,
         with([](HintFacts& f) { f.weaponDone = true, f.totalCoin = 1 << 20; }), false},
        {"51 rank cash", lobby::RankPrizeHintShown, with([](HintFacts& f) { f.rankPrize = 51; }), true},
        {"exactly 50", lobby::RankPrizeHintShown, with([](HintFacts& f) { f.rankPrize = 50; }), false},
        {"collected before", lobby::RankPrizeHintShown,
         with([](HintFacts& f) { f.rankPrize = 500, f.rankPrizeDone = true; }), false},
        {"a match and a video", lobby::FreeCoinHintShown, with([](HintFacts& f) { f.played = 1, f.videoReady = true; }),
         true},
        {"no video ready", lobby::FreeCoinHintShown, with([](HintFacts& f) { f.played = 9; }), false},
        {"no match yet", lobby::FreeCoinHintShown, with([](HintFacts& f) { f.videoReady = true; }), false},
        {"fourth match", lobby::SinglePlayerHintShown, with([](HintFacts& f) { f.played = 4; }), true},
        {"third match", lobby::SinglePlayerHintShown, with([](HintFacts& f) { f.played = 3; }), false},
        {"campaign played", lobby::SinglePlayerHintShown, with([](HintFacts& f) { f.played = 9, f.singleDone = true; }),
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rule(c.facts), c.shown) << c.what;
}

/// The component over the save store, with one marker per hint.
struct MenuHintsTest : ::testing::Test {
    MenuHintsTest() {
        DataFolder::Choose(folder.path());
        Object::Create("SaveManager")->Add<SaveManager>();
        // rankPrize is static and outlives the fixture, so it is cleared before and after each
        // test to keep a prize from leaking into the next one.
        RankCounter::rankPrize = 0;
    }
    ~MenuHintsTest() override {
        RankCounter::rankPrize = 0;
        DataFolder::Forget();
    }
    // Acts out a new visit to the menu: four fresh hidden markers, a new component wired to them,
    // and one frame for it to start. The members are overwritten, so after a second call Shown
    // looks at the new markers only, while the store keeps what earlier visits saved.
    void Make(bool reset = false) {
        for (auto* m : {&upgrade, &rank, &coin, &single}) {
            *m = Object::Create("Marker");
            (*m)->SetActive(false);
        }
        // The reset flag and the marker lists are set in the callback, before the frame in which
        // the component is first run.
        hints = Object::Create("UI_Tutorial")->AddWith<UI_Tutorial>([&](UI_Tutorial& t) {
            t.resetUItutor = reset;
            t.weaponUpgradeIdentificator = {upgrade};
            t.rankPrizeIdentificator = {rank};
            t.freeCoinIdentificator = {coin};
            t.singlePlayerIdentificator = {single};
        });
        engine.Frame();
    }
    // Joins the names of all active markers in a fixed order. Comparing the whole text therefore
    // also proves that the other markers are hidden: two at once would read "upgrade rank ".
    std::string Shown() const {
        std::string s;
        // Only the first entry spells out std::pair. The list takes its element type from it, and
        // the braced entries after it are converted.
        for (auto [name, m] : {std::pair{"upgrade ", upgrade}, {"rank ", rank}, {"coin ", coin}, {"single ", single}})
            if (m->activeSelf()) s += name;
        return s;
    }

    testing::TempFolder folder;
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<UI_Tutorial> hints;
    Ref<Object> upgrade, rank, coin, single;
};

TEST_F(MenuHintsTest, TheFirstHintInOrderShowsAndCompletingItLeavesTheNextForTheNextStart) {
    SaveManager::SetInt("TotalCoin", 10);
    // Three hints qualify at once, so their order alone decides: there are coins, the prize of 100
    // is above the limit of 50, and the 5 wins set next reach the four matches the last hint
    // needs.
    RankCounter::rankPrize = 100;
    SaveManager::SetInt("Win_Stat", 5);
    Make();
    EXPECT_EQ(Shown(), "upgrade ");
    hints->UpgradeTutorCompleted();
    EXPECT_EQ(Shown(), "");  // no other hint takes its place before the next start
    Make();
    EXPECT_EQ(Shown(), "rank ");
    hints->RankPrizeTutorCompleted();
    Make();
    EXPECT_EQ(Shown(), "single ");  // no video is ready in a test, so the free-coin hint is passed
    hints->SinglePlayerTutorCompleted();
    EXPECT_EQ(SaveManager::GetInt("singleTutor"), 1);
    EXPECT_EQ(Shown(), "single ");  // its markers keep their state: only the free-coin hint is looked at
    // Three hints are now stored as completed and the free-coin hint has no video, so nothing is
    // left to show.
    Make();
    EXPECT_EQ(Shown(), "");
}

TEST_F(MenuHintsTest, TheResetFlagShowsTheHintsAgainFromTheStart) {
    SaveManager::SetInt("TotalCoin", 10);
    // Marks all four hints as completed, so the first Make shows nothing although there are coins
    // for an upgrade.
    for (const char* key : {"weaponTutor", "rankPrizeTutor", "freeCoinTutor", "singleTutor"})
        SaveManager::SetInt(key, 1);
    Make();
    EXPECT_EQ(Shown(), "");
    Make(true);
    EXPECT_EQ(Shown(), "upgrade ");
    // Not only the hint that shows is cleared: the flag of one further down the order is back at 0
    // too.
    EXPECT_EQ(SaveManager::GetInt("rankPrizeTutor"), 0);
}

}  // namespace
}  // namespace fv
