/*
 * Covers the saved profile from single records up to its upload form. Records keep their value as
 * text beside a kind number, and the lookup functions work on a list of them in a strict profile
 * mode or a lenient cache mode. A profile packs that list into size-limited JSON chunks for the
 * server and merges such chunks back by key; the file form writes the list as it is. Two static
 * flags tell of changes and guard syncing, so tests set or check them directly.
 */
#include "game/core/profile.h"
#include "game/core/json_converter.h"
#include "game/core/record_list.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using Mode = records::Mode;

TEST(SaveRecordTest, WritesCompactJsonAndOnlyRaisesTheFlagOnChange) {
    Profile::Records list;
    records::Set(list, Mode::Profile, "TotalCoin", 1500);
    EXPECT_EQ(JsonConverterForPlayerData::SerializeRecord(*list[0]),
              R"({"key":"TotalCoin","valueT":1,"sValue":"1500"})");
    // The flag is cleared by hand so that the first write cannot hide the result. Writing 1500
    // again leaves it down, and 1501 raises it while reusing the same record.
    SaveFlags::anyChange = false;
    records::Set(list, Mode::Profile, "TotalCoin", 1500);
    EXPECT_FALSE(SaveFlags::anyChange);
    records::Set(list, Mode::Profile, "TotalCoin", 1501);
    EXPECT_TRUE(SaveFlags::anyChange);
    EXPECT_EQ(list.size(), 1u);
}

TEST(SaveRecordTest, FloatTextForms) {
    struct Case {
        float value;
        const char* text;
    };
    // The text has up to seven significant digits and no trailing zeros. It stays plain down to
    // 0.0001 and turns to an exponent of at least two digits at 0.00001 and at 1e7.
    for (auto [value, text] : {Case{0.1f, "0.1"}, Case{1.0f / 3, "0.3333333"}, Case{0.0001f, "0.0001"},
                               Case{0.00001f, "1E-05"}, Case{1e7f, "1E+07"}, Case{1500, "1500"}, Case{-2.5f, "-2.5"}}) {
        EXPECT_EQ(SaveText(value), text) << value;
    }
}

TEST(SaveRecordTest, ReadsCommaDecimalsAndConvertsByList) {
    Profile::Records list{Profile::SaveSystemData("Ses", 0.5f), Profile::SaveSystemData("Seven", 7)};
    (*list[0]).sValue = "1,5";
    // A decimal comma in the stored text is accepted, so "1,5" reads as 1.5.
    EXPECT_FLOAT_EQ(records::Get(list, Mode::Profile, "Ses", 0.0f), 1.5f);
    // A record of another kind counts as absent in profile mode: the caller's default comes back
    // and nothing is thrown.
    EXPECT_FLOAT_EQ(records::Get(list, Mode::Profile, "Seven", -1.0f), -1.0f) << "the profile wants the right kind";
    EXPECT_FLOAT_EQ(records::Get(list, Mode::Cache, "Seven", -1.0f), 7.0f) << "the cache converts";
    EXPECT_EQ(records::Get<std::string>(list, Mode::Cache, "Seven", ""), "7");
}

TEST(SaveRecordTest, KindChangeAbsentTextAndDuplicates) {
    Profile::Records list{Profile::SaveSystemData("A", 7), Profile::SaveSystemData("A", 9)};
    EXPECT_EQ(records::Get(list, Mode::Profile, "A", 0), 7) << "the first record with a key counts";
    // Writing text over an int changes the kind of the first match from 1 to 0, even though the
    // characters stay the same. The later duplicate is left untouched.
    records::Set<std::string>(list, Mode::Profile, "A", "7");
    EXPECT_EQ(list[0]->valueT, 0);
    EXPECT_EQ(list[1]->valueT, 1);

    Profile::SaveSystemData blank;
    blank.key = "B";
    blank.valueT = 1;
    // Reading a record that has no text yet gives 0 and also stores "0" in it, so this getter can
    // change the record.
    EXPECT_EQ(blank.GetValueAsType<int>(), 0);
    EXPECT_EQ(blank.sValue, "0");
}

TEST(SaveRecordTest, DamagedRecordsFailInTheProfileButNotTheCache) {
    Profile::SaveSystemData bad;
    bad.key = "K";
    bad.valueT = 1;
    bad.sValue = "abc";
    Profile::Records list{bad};
    // The same damaged record gives the default 4 from the cache but throws from the profile, with
    // the kind and the bad text in the message.
    EXPECT_EQ(records::Get(list, Mode::Cache, "K", 4), 4);
    try {
        records::Get(list, Mode::Profile, "K", 4);
        FAIL() << "a damaged int must fail";
    } catch (const SaveValueError& e) {
        EXPECT_STREQ(e.what(), "Undefined value type : int : abc");
    }
    Profile::SaveSystemData unknown;
    unknown.key = "U";
    unknown.valueT = 9;
    Profile::Records odd{unknown};
    EXPECT_THROW(records::Get(odd, Mode::Profile, "U", 0), SaveValueError);
    // An unknown kind is not overwritten: the cache refuses the write and returns false.
    EXPECT_FALSE(records::Set(odd, Mode::Cache, "U", 1));
}

// Builds a profile of a chosen size. The keys are numbered and so differ, which keeps a merge by
// key from folding records together.
Profile ProfileWith(int records, size_t valueBytes) {
    Profile profile("Ayla");
    for (int i = 0; i < records; ++i) {
        profile.playerData_->emplace_back(
            Profile::SaveSystemData("key" + std::to_string(i), std::string(valueBytes, 'x')));
    }
    return profile;
}

TEST(ProfileTest, PacksIntoChunksBelowTheLimit) {
    Profile empty("Ayla");
    EXPECT_EQ(empty.Data().size(), 1u);
    EXPECT_EQ(Profile::GetDataKeys().size(), 11u);

    // Forty values of 900 bytes make 36000 bytes, so at least four chunks are needed. Adding up
    // the records read back shows that none is lost or doubled at a chunk border.
    Profile big = ProfileWith(40, 900);
    auto packed = big.GetPackedPlayerData();
    ASSERT_GT(packed.size(), 1u);
    size_t total = 0;
    for (size_t i = 0; i < packed.size(); ++i) {
        EXPECT_EQ(packed[i].first, "playerData" + std::to_string(i));
        EXPECT_LT(packed[i].second.size(), 10000u);
        total += JsonConverterForPlayerData::DeserializeRecords(packed[i].second).size();
    }
    EXPECT_EQ(total, 40u);
}

TEST(ProfileTest, AnOversizedFirstRecordStandsAlone) {
    Profile profile = ProfileWith(1, 12000);
    auto packed = profile.GetPackedPlayerData();
    // A record of 12000 bytes cannot fit below the limit, so the still empty first chunk is closed
    // as "[]" and the record gets a chunk to itself. Readers must accept both an empty chunk and
    // an oversized one.
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_EQ(packed[0].second, "[]");
    EXPECT_GT(packed[1].second.size(), 12000u);
}

TEST(ProfileTest, TooManyChunksFailTheUploadButCopyWithoutLoss) {
    // These values fill 180000 bytes, far more chunks than there are data keys. Data refuses that,
    // while CreateInstance is not bound by the limit and copies all 200 records.
    Profile profile = ProfileWith(200, 900);
    EXPECT_THROW(profile.Data(), ProfileTooLarge);
    Profile copy = profile.CreateInstance();
    EXPECT_EQ(copy.PlayerData()->size(), 200u);
    EXPECT_EQ(copy.Username(), "Ayla");
}

TEST(ProfileTest, MergeKeepsLocalRecordsAndTakesTheServerName) {
    Profile local("Local");
    local.playerData_->emplace_back(Profile::SaveSystemData("A", 1));
    Profile::PackedData server{
        {"username", "Server"},
        {"playerData0", R"([{"key":"A","valueT":1,"sValue":"5"},{"key":"B","valueT":1,"sValue":"2"}])"}};
    local.SetData(server);
    EXPECT_EQ(local.Username(), "Server");
    ASSERT_EQ(local.PlayerData()->size(), 2u);
    // On a shared key the local record wins, so A stays 1 against the server's 5; B is unknown
    // here and is added.
    EXPECT_EQ(records::Get(*local.playerData_, Mode::Profile, "A", 0), 1);
    EXPECT_EQ(records::Get(*local.playerData_, Mode::Profile, "B", 0), 2);

    Profile noName("Kept");
    // The server's name applies even when it is absent: the local name is not kept.
    noName.SetData({{"playerData0", "[]"}});
    EXPECT_EQ(noName.Username(), "");
}

TEST(ProfileTest, AFailedMergeRestoresTheSyncGuard) {
    Profile profile("P");
    // The chunks fail at different depths: text that is not JSON, JSON that is not a list, and a
    // list whose elements are not records. The guard must be true again after each exception, or
    // later saves would stay affected.
    for (const char* chunk : {"{bad json", "null", "[1,2]"}) {
        EXPECT_THROW(profile.SetData({{"playerData0", chunk}}), JsonError) << chunk;
        EXPECT_TRUE(SaveFlags::syncActive) << chunk;
    }
}

TEST(ProfileTest, FileFormRoundTripsAndDuplicatesSurviveOnlyPacking) {
    Profile profile("Deniz");
    profile.playerData_->emplace_back(Profile::SaveSystemData("Ses", 1.0f));
    profile.playerData_->emplace_back(Profile::SaveSystemData("Ses", 0.5f));
    std::string text = JsonConverterForPlayerData::SerializeProfile(profile);
    EXPECT_EQ(text.rfind(R"({"username":"Deniz","playerData":[)", 0), 0u) << text;
    auto back = JsonConverterForPlayerData::DeserializeProfile(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PlayerData()->size(), 2u);
    // The file form keeps both Ses records, but a copy goes through the merge by key, which leaves
    // one.
    EXPECT_EQ(profile.CreateInstance().PlayerData()->size(), 1u);
    // Empty text means that there is no profile and returns nothing; a field of the wrong type is
    // an error and throws.
    EXPECT_FALSE(JsonConverterForPlayerData::DeserializeProfile(""));
    EXPECT_THROW(JsonConverterForPlayerData::DeserializeProfile("{\"username\":5}"), JsonError);
}

}  // namespace
}  // namespace fv
