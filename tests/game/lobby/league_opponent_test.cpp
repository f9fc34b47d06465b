/*
 * Runs the league opponent search on bare scene objects and compares what it shows with the save
 * store and the country table. Searching draws an opponent and stores the name, SearchingBitir
 * swaps the searching object for the card, and Reset brings the start object back. After each of
 * these calls exactly one of the three objects is active.
 */
#include "game/lobby/league_opponent.h"
#include "engine/base/random.h"
#include "engine/os/folders.h"
#include "engine/scene/engine.h"
#include "game/core/save_manager.h"
#include "game/lobby/countries.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace fv {
namespace {

struct LeagueOpponentTest : ::testing::Test {
    LeagueOpponentTest() {
        // Chosen before SaveManager is created, so the store works in the temporary folder from
        // its first use.
        DataFolder::Choose(folder.path());
        // Names the data folder once, because the test below calls All without one.
        lobby::Countries::All(FRONTVEIL_BUILD_DATA_DIR);
        Object::Create("SaveManager")->Add<SaveManager>();
        auto o = Object::Create("LigSistemi");
        league = o->AddWith<LigSistemi>([](LigSistemi& l) {
            l.startToPlayGo = Object::Create("Start");
            l.searchingGO = Object::Create("Searching");
            l.rakipGO = Object::Create("Card");
            l.rakipIsim = Object::Create("Name")->Add<ui::Label>();
        });
    }
    ~LeagueOpponentTest() override { DataFolder::Forget(); }

    // Declared first and so destroyed last: the folder outlives the engine and the objects in it.
    testing::TempFolder folder;
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<LigSistemi> league;
};

TEST_F(LeagueOpponentTest, EachSearchStoresTheOpponentItShowsFromTheFirstSixteenCountries) {
    std::set<std::string> names;
    for (int i = 0; i < 40; ++i) {
        league->Searching();
        EXPECT_TRUE(league->searchingGO->activeSelf() && !league->rakipGO->activeSelf() &&
                    !league->startToPlayGo->activeSelf());
        std::string stored = SaveManager::GetString("rakip0");
        EXPECT_FALSE(stored.empty());
        EXPECT_EQ(league->rakipIsim->caption.text, stored);
        EXPECT_LT(league->rakipRandom, 16);
        const auto& list = lobby::Countries::All()[league->rakipRandom].names;
        // begin() + 20 is both the end of the searched range and the result for "not found", so a
        // stored name from further down the list fails.
        EXPECT_NE(std::find(list.begin(), list.begin() + 20, stored), list.begin() + 20);
        names.insert(stored);
    }
    EXPECT_GT(names.size(), 10u);  // independent draws
    league->SearchingBitir();
    EXPECT_TRUE(league->rakipGO->activeSelf() && !league->searchingGO->activeSelf());
    league->Reset();
    EXPECT_TRUE(league->startToPlayGo->activeSelf() && !league->rakipGO->activeSelf() &&
                !league->searchingGO->activeSelf());
}

}  // namespace
}  // namespace fv
