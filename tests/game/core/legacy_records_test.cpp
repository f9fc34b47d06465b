/*
 * Pins the text formats that the legacy web replies use: fixed-width digit strings inside
 * comma-separated fields. Single records are accepted whole or refused, while score tables keep
 * the rows they could read.
 */
#include "game/core/web/legacy_records.h"

#include <gtest/gtest.h>

namespace fv::legacy {
namespace {

TEST(LegacyRecordsTest, InventoryAndLevelTexts) {
    // Each weapon takes one digit, and the 7 in "0700" reads as 1, so the result is a flag and not
    // a count.
    EXPECT_EQ(DecodeInventory("1000", 4), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(DecodeInventory("0700", 4), (std::vector<int>{0, 1, 0, 0}));
    // Each level takes two digits: "05120000" splits into 05, 12, 00 and 00. The encoder pads 5 to
    // "05", and 21 weapons therefore need 42 characters.
    auto levels = DecodeGunLevels("05120000", 4);
    EXPECT_EQ(levels[0], 5);
    EXPECT_EQ(levels[1], 12);
    EXPECT_EQ(EncodeGunLevels({5, 12}), "0512");
    EXPECT_EQ(std::string(kResetInventory).size(), 21u);
    EXPECT_EQ(ResetGunLevels(21).size(), 42u);
}

std::string Reply(const std::string& inventory, const std::string& levels, const std::string& tail = "") {
    return "500," + inventory + ",7,20," + levels + ",1,2,3,4,5,6,7,8,9,10,11,12" + tail;
}

TEST(LegacyRecordsTest, APlayerScoreIsWholeOrNothing) {
    auto whole = ParsePlayerScore(Reply("1001", "01020304"), 4);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->cash, 500);
    EXPECT_EQ(whole->level, 7);
    EXPECT_EQ(whole->draws, 12);
    // Four ways to fail: too few fields, a letter among the inventory digits, four level digits
    // where four weapons need eight, and a cash field that is no number. In the last, substr(4)
    // cuts off "500,".
    EXPECT_FALSE(ParsePlayerScore("500,1001,7", 4));
    EXPECT_FALSE(ParsePlayerScore(Reply("10x1", "01020304"), 4));
    EXPECT_FALSE(ParsePlayerScore(Reply("1001", "0102"), 4));
    EXPECT_FALSE(ParsePlayerScore("abc," + Reply("1001", "01020304").substr(4), 4));
}

TEST(LegacyRecordsTest, ScoreTables) {
    EXPECT_TRUE(ParseScores("Ayla,1500,3,").empty()) << "under 20 characters";
    // This text has 22 characters, so it passes the length check and fails on the number of
    // triples alone.
    EXPECT_TRUE(ParseScores("Ayla_the_great,1500,3,").empty()) << "one triple is too few";
    auto two = ParseScores("Ayla,1500,3,Deniz,900,12,");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].rank, 2);
    EXPECT_EQ(two[1].countryID, 12);
    auto cut = ParseScores("Ayla,1500,3,Deniz,900,12");
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1].countryID, 1) << "without a trailing separator the last digit is dropped";
    // The unreadable score costs more than its own row: three triples go in and one row comes out.
    EXPECT_EQ(ParseScores("Ayla,1500,3,Deniz,lots,12,Kaan,5,5,").size(), 1u);
}

TEST(LegacyRecordsTest, IntegerReplies) {
    // Blanks and line ends around the number are accepted, but a blank inside it is not.
    EXPECT_EQ(ParseInteger(" 42\n"), 42);
    EXPECT_EQ(ParseInteger("-3"), -3);
    EXPECT_FALSE(ParseInteger("4 2"));
    EXPECT_FALSE(ParseInteger(""));
    EXPECT_FALSE(ParseInteger("<html>"));
}

}  // namespace
}  // namespace fv::legacy
