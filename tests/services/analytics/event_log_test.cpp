/*
 * Drives the local analytics clients against a real file in a temporary folder and reads the lines
 * back from disk. Each test builds an EventLog with a byte bound and hands it to a client made by
 * one of the factory functions. The first writes far more than the bound holds and checks the live
 * file and its ".1" neighbour; the second calls the game client before and after Initialize.
 */
#include "services/analytics/analytics_client.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fv::analytics {
namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(EventLog, NeverGrowsPastItsBoundAndKeepsTheNewest) {
    testing::TempFolder folder;
    std::string path = folder.File("analytics.jsonl");
    auto log = std::make_shared<EventLog>(path, 400);
    auto events = MakeLocalEventAnalytics(log);
    // The counter goes in as a double, so the newest event is looked for below as 99.0, with its
    // decimal.
    for (int i = 0; i < 100; ++i) events->LogEvent("tick", {{"n", static_cast<double>(i)}, {"s", std::string("x")}});
    EXPECT_LE(std::filesystem::file_size(path), 400u);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), 400u);
    auto lines = Lines(path);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\"n\":99.0"), std::string::npos) << lines.back();
    EXPECT_FALSE(log->Append(std::string(500, 'x'))) << "one line over the bound is refused";
}

TEST(EventLog, DesignEventsNeedTheGameClientStarted) {
    testing::TempFolder folder;
    std::string path = folder.File("analytics.jsonl");
    auto game = MakeLocalGameAnalytics(std::make_shared<EventLog>(path, 4096));
    game->NewDesignEvent("game_mode:Multi Game");
    game->AdRevenue("House", "", "INTER", 0);
    EXPECT_TRUE(Lines(path).empty());
    game->Initialize();
    game->SubscribeAdRevenue();
    game->NewDesignEvent("game_mode:Multi Game");
    game->AdRevenue("House", "", "INTER", 0.25);
    auto lines = Lines(path);
    // Exactly two lines means the calls made before Initialize were discarded, not held back and
    // written later.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"design\":\"game_mode:Multi Game\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"ad_revenue\":0.25"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace fv::analytics
