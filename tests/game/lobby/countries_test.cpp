/*
 * Checks the country table and the opponents drawn from it. The first test reads the game's own
 * data folder, while the others pass in short texts or a hand-made table. Parsing is judged by the
 * message it throws, and drawing by the range of country indexes and the mix of names over many
 * rounds.
 */
#include "game/lobby/countries.h"

#include "engine/base/random.h"
#include "game/lobby/opponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fv::lobby {
namespace {

TEST(CountryTable, TheGamesOwnTableHasEnoughCountriesNamesAndFlags) {
    Countries::Use({});
    const auto& table = Countries::All(FRONTVEIL_BUILD_DATA_DIR);
    EXPECT_GE(table.size(), 47u);
    std::set<std::string> flags;
    for (const Country& c : table) {
        EXPECT_GE(c.names.size(), 20u) << c.name;
        EXPECT_TRUE(std::filesystem::exists(std::string(FRONTVEIL_BUILD_DATA_DIR) + "/flags/" + c.flag + ".png"))
            << c.flag;
        // insert gives false in second when the flag is already in the set, so the later of two
        // countries sharing a flag is the one reported.
        EXPECT_TRUE(flags.insert(c.flag).second) << "two countries share " << c.flag;
    }
}

TEST(CountryTable, ABadFileIsNamedWithItsFault) {
    auto error = [](const std::string& text) {
        try {
            Countries::Parse(text, "countries.json");
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        // Reached only when Parse did not throw. A search in the empty text gives npos, so a fault
        // that goes unnoticed fails the expectation.
        return std::string();
    };
    EXPECT_NE(error("[").find("countries.json: not a JSON object"), std::string::npos);
    EXPECT_NE(error(R"({"names": {}, "countries": [{"flag": "tr", "name": "Turkey", "names": "tr"}]})")
                  .find("unknown list \"tr\""),
              std::string::npos);
    // The list "tr" exists here, so the lookup succeeds and its length of one name is what stops
    // the parse.
    EXPECT_NE(error(R"({"names": {"tr": ["Ali"]}, "countries": [{"flag": "tr", "name": "Turkey", "names": "tr"}]})")
                  .find("fewer than 20"),
              std::string::npos);
    EXPECT_NE(error(R"({"names": {}, "countries": []})").find("fewer than 16"), std::string::npos);
}

TEST(Opponents, ComeFromTheTableOrArePlayersWithANumber) {
    std::vector<Country> table(16, Country{"tr", "Turkey", {}});
    for (int i = 0; i < 30; ++i) table[0].names.push_back("Name" + std::to_string(i));
    // Every country gets the same 30 names, so the name checks hold whichever index is drawn.
    for (auto& c : table) c.names = table[0].names;
    Random::Seed(11);
    int players = 0, total = 0;
    for (int round = 0; round < 100; ++round) {
        auto drawn = DrawFakeOpponents(table);
        ASSERT_EQ(drawn.size(), 4u);
        for (const Opponent& o : drawn) {
            ++total;
            EXPECT_GE(o.country, 0);
            EXPECT_LT(o.country, 16);
            if (o.name.starts_with("Player "))
                ++players;
            else
                EXPECT_TRUE(o.name.starts_with("Name"));
        }
        Opponent league = DrawLeagueOpponent(table);
        // substr(4) skips "Name" and leaves the index within the list. Names 20 to 29 exist, so a
        // draw over the whole list would show up here.
        EXPECT_LT(std::stoi(league.name.substr(4)), 20) << "only the first 20 names";
    }
    // 100 rounds of four make a total of 400, so between 51 and 149 numbered players pass, around
    // an expected quarter.
    EXPECT_GT(players, total / 8);
    EXPECT_LT(players, total * 3 / 8);
    EXPECT_TRUE(DrawFakeOpponents({}).empty());
}

}  // namespace
}  // namespace fv::lobby
