/*
 * Follows stored preferences from an XML map to the game's record list: parsing yields typed
 * entries, and applying them writes records by key. Faulty input is dropped at the smallest level
 * that works, an entry where possible and the whole document otherwise, without an exception.
 */
#include "game/core/legacy_preferences.h"
#include "game/core/record_list.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

TEST(LegacyPreferencesTest, ReadsEntriesDecodesAndSkipsOnlyTheBadOnes) {
    auto entries = PlayerPrefsUtility::ParseDocument(R"(<?xml version='1.0' encoding='utf-8' standalone='yes' ?>
<map>
    <string name="TotalCoin%C3%96">Ali%20Veli%21</string>
    <int name="NoValue" />
    <float name="Slash" value="1/5" />
    <float name="Broken" value="abc" />
    <boolean name="Flag" value="true" />
    <float name="Comma" value="1,5" />
    <int name="%2541" value="3" />
    <string name="">ignored</string>
</map>)");
    // Eight elements go in and five come out: the float "abc", the boolean and the string without
    // a name are left out.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].key, "TotalCoinÖ");
    EXPECT_EQ(std::get<std::string>(entries[0].value), "Ali Veli!");
    EXPECT_EQ(std::get<int>(entries[1].value), 0);
    // A slash counts as a decimal separator, so "1/5" is 1.5 and not a fraction; the comma form is
    // accepted too.
    EXPECT_FLOAT_EQ(std::get<float>(entries[2].value), 1.5f);
    EXPECT_EQ(entries[3].key, "Comma") << "a bad float loses only itself";
    // The first pass turns "%2541" into "%41", the second turns that into "A".
    EXPECT_EQ(entries[4].key, "A") << "a twice-encoded key decodes fully";
}

TEST(LegacyPreferencesTest, ApplyRewritesKindsAndLeavesOutNameAndPassword) {
    Profile::Records list{Profile::SaveSystemData("TotalCoin", std::string("12"))};
    std::vector<PlayerPrefsUtility::PlayerPrefsKeyInfo> entries{
        {"TotalCoin", Profile::ValueType::Int, 40},
        {"PlayerName", Profile::ValueType::Text, std::string("Old")},
        {"RilvexLoginPass", Profile::ValueType::Text, std::string("secret")},
        {"Ses", Profile::ValueType::Float, 0.5f}};
    PlayerPrefsUtility::Apply(entries, list);
    // TotalCoin changes from text "12" to int 40 in its own record and Ses is added, which makes
    // two. The player name and the password entry must not reach the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(records::Get(list, records::Mode::Profile, "TotalCoin", 0), 40);
    EXPECT_FLOAT_EQ(records::Get(list, records::Mode::Profile, "Ses", 0.0f), 0.5f);
}

TEST(LegacyPreferencesTest, MissingOrMalformedFilesImportNothing) {
    EXPECT_TRUE(PlayerPrefsUtility::GetAllStoredPlayerPrefs("/nonexistent-folder").empty());
    EXPECT_TRUE(PlayerPrefsUtility::ParseDocument("<map><int name=").empty());
}

}  // namespace
}  // namespace fv
