// The data folder, the preferences and the sealed credentials, on a folder of the test's own.
#include "engine/os/credentials.h"
#include "engine/os/files.h"
#include "engine/os/folders.h"
#include "engine/os/preferences.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fv {
namespace {

TEST(DataFolderTest, IsCreatedWhenMissingAndRefusedWhenItCannotBeWritten) {
    testing::TempFolder temp;
    // Neither a nor a/b exists yet: missing parents are created too.
    DataFolder::Choose(temp.File("a/b"));
    EXPECT_TRUE(DataFolder::Overridden());
    EXPECT_EQ(DataFolder::File("x.json"), temp.File("a/b/x.json"));

    ReplaceFile(temp.File("plain"), "a file, not a folder");
    // The first path runs through a regular file; the second lies in /proc, where no folder can be
    // made, even by root.
    for (std::string bad : {temp.File("plain/sub"), std::string("/proc/frontveil-test")}) {
        try {
            DataFolder::Choose(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const FolderError& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
    // The choice holds for the whole process, so it is undone before other tests look for the data
    // folder.
    DataFolder::Forget();
}

TEST(PreferencesTest, KeepsTypedValuesAcrossRuns) {
    testing::TempFolder temp;
    std::string path = temp.File("preferences.json");
    {
        // The inner scope ends this store before the next one opens the same path, so what is read
        // below must come from the disk.
        Preferences prefs(path);
        prefs.SetString("GuestName", "Guest4711");
        prefs.SetInt("RestoreOldProfile", 1);
        prefs.SetFloat("Volume", 0.25f);
        // Set and then deleted, to show that the deletion is saved as well and the key does not
        // come back on loading.
        prefs.SetInt("Gone", 3);
        prefs.DeleteKey("Gone");
    }
    Preferences prefs(path);
    EXPECT_EQ(prefs.GetString("GuestName"), "Guest4711");
    EXPECT_EQ(prefs.GetInt("RestoreOldProfile"), 1);
    EXPECT_FLOAT_EQ(prefs.GetFloat("Volume"), 0.25f);
    EXPECT_FALSE(prefs.HasKey("Gone"));
    // A value read as another type gives the default, as an absent one does.
    EXPECT_EQ(prefs.GetInt("GuestName", -1), -1);
    EXPECT_EQ(prefs.GetString("RestoreOldProfile", "none"), "none");
    EXPECT_EQ(prefs.GetInt("Missing", 7), 7);
}

TEST(PreferencesTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // Broken JSON, a top level that is no object, a value without its type, and a value that does
    // not match its type. One bad entry is enough to set the whole file aside.
    for (std::string damaged : {"{not json", "[1, 2]", R"({"GuestName": "untyped"})", R"({"A": {"int": "x"}})"}) {
        SCOPED_TRACE(damaged);
        testing::TempFolder temp;
        std::string path = temp.File("preferences.json");
        ReplaceFile(path, damaged);
        Preferences prefs(path);
        EXPECT_FALSE(prefs.HasKey("GuestName"));
        // The old bytes are kept unchanged under the new name.
        EXPECT_EQ(ReadFile(path + ".damaged"), damaged);
        prefs.SetInt("Privacy", 1);
        // A second store reads the value while the first is still open, so each Set writes to the
        // disk without waiting for the destructor.
        EXPECT_EQ(Preferences(path).GetInt("Privacy"), 1);
    }
}

TEST(PreferencesTest, AFailedWriteKeepsTheLastGoodFile) {
    testing::TempFolder temp;
    std::string path = temp.File("preferences.json");
    Preferences prefs(path);
    prefs.SetInt("Privacy", 1);
    // Failing at Sync comes before the rename, so the new contents do not take the old file's
    // place.
    FileFaults::Set([](FileStep step, const std::string&) { return step == FileStep::Sync; });
    prefs.SetInt("Privacy", 2);
    FileFaults::Clear();
    // The setter does not throw: the running store keeps the new value in memory while the disk
    // stays at the old one.
    EXPECT_EQ(prefs.GetInt("Privacy"), 2);
    EXPECT_EQ(Preferences(path).GetInt("Privacy"), 1);
}

TEST(SealedCredentialsTest, KeepSecretsEncryptedUnderAnOwnerOnlyKey) {
    testing::TempFolder temp;
    {
        auto store = Credentials::SealedFile(temp.path());
        EXPECT_EQ(store->Get("RilvexLoginPass"), std::nullopt);
        EXPECT_TRUE(store->Set("RilvexLoginPass", "hunter2-secret"));
        EXPECT_TRUE(store->Set("Other", "x"));
        EXPECT_TRUE(store->Remove("Other"));
    }
    struct stat info{};
    ASSERT_EQ(::stat(temp.File("credentials.key").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto sealed = ReadFile(temp.File("credentials.sealed"));
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->find("hunter2"), std::string::npos) << "the secret is on disk in plain text";
    EXPECT_EQ(sealed->find("RilvexLoginPass"), std::string::npos) << "the entry's name is on disk in plain text";

    // A fresh store has to pick up the key file from the folder to open what the first one sealed;
    // it also shows that the removal of an entry was saved.
    auto again = Credentials::SealedFile(temp.path());
    EXPECT_EQ(again->Get("RilvexLoginPass"), "hunter2-secret");
    EXPECT_EQ(again->Get("Other"), std::nullopt);
}

TEST(SealedCredentialsTest, ATamperedFileIsSetAsideAndTheStoreGoesOn) {
    testing::TempFolder temp;
    Credentials::SealedFile(temp.path())->Set("RilvexLoginPass", "secret");
    auto sealed = *ReadFile(temp.File("credentials.sealed"));
    // Flips a single bit in the last byte. That is enough for the file to be rejected as a whole,
    // so no altered secret is handed out.
    sealed.back() ^= 1;
    ReplaceFile(temp.File("credentials.sealed"), sealed);

    auto store = Credentials::SealedFile(temp.path());
    EXPECT_EQ(store->Get("RilvexLoginPass"), std::nullopt);
    // Checked after Get, with the damaged file moved out of the way so that the next Set can write
    // a good one.
    EXPECT_TRUE(FileExists(temp.File("credentials.sealed.damaged")));
    EXPECT_TRUE(store->Set("RilvexLoginPass", "new"));
    EXPECT_EQ(Credentials::SealedFile(temp.path())->Get("RilvexLoginPass"), "new");
}

TEST(SealedCredentialsTest, AreUsedWheneverTheDataFolderIsNamed) {
    testing::TempFolder temp;
    DataFolder::Choose(temp.path());
    // Shared keeps the store it has made, so it is forgotten first to have the choice made again
    // with the folder named, and once more afterwards so that later tests do not get a store in
    // this temporary folder.
    Credentials::ForgetShared();
    EXPECT_EQ(Credentials::Shared().kind(), "sealed file");
    Credentials::ForgetShared();
    DataFolder::Forget();
}

}  // namespace
}  // namespace fv
