/*
 * Runs the save store on a throwaway data folder and a simulated clock, then checks the JSON files
 * it leaves on disk. A test makes a store with MakeStore, opens a player with LoadProfile followed
 * by GuestLogin, changes values through the static SetInt and writes them with SaveLocal or by
 * taking focus away. The flags, fault hook, preferences, credentials and chosen folder are shared
 * by the whole process, so the fixture resets them around each test. Faults injected at each file
 * step show that a failed write leaves the old file whole.
 */
#include "game/core/save_manager.h"
#include "engine/os/credentials.h"
#include "engine/os/files.h"
#include "engine/os/folders.h"
#include "engine/os/preferences.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fv {
namespace {

struct SaveManagerTest : ::testing::Test {
    SaveManagerTest() {
        DataFolder::Choose(folder.path());
        // These flags are static and would carry an unwritten change from one test into the next.
        SaveFlags::anyChange = SaveFlags::unwritten = false;
    }
    ~SaveManagerTest() override {
        FileFaults::Clear();
        Preferences::ForgetShared();
        Credentials::ForgetShared();
        DataFolder::Forget();
    }
    Ref<SaveManager> MakeStore() {
        auto object = Object::Create("SaveManager");
        return object->Add<SaveManager>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    std::string Read(const std::string& name) { return ReadFile(folder.File(name)).value_or("<none>"); }

    // Declared before engine and therefore destroyed after it, so the folder still exists while
    // the engine goes down.
    testing::TempFolder folder;
    Engine engine{std::make_unique<SimulatedClock>()};
};

TEST_F(SaveManagerTest, WithoutAStoreReadsGiveTheDefault) {
    EXPECT_EQ(SaveManager::GetInt("TotalCoin", 5), 5);
    // With no store there is nowhere to keep the 9, so the read below still returns its own
    // default of 5.
    SaveManager::SetInt("TotalCoin", 9);
    EXPECT_EQ(SaveManager::GetInt("TotalCoin", 5), 5);
    EXPECT_FALSE(SaveManager::HasKey("TotalCoin"));
}

TEST_F(SaveManagerTest, TheCacheBeforeALoginIsNeitherSavedNorMerged) {
    auto sm = MakeStore();
    SaveManager::SetInt("Tutor", 1);
    EXPECT_EQ(SaveManager::GetInt("Tutor"), 1);
    sm->LoadProfile("Ayla");
    SM::loginInfo().GuestLogin();
    EXPECT_EQ(SaveManager::GetInt("Tutor"), 0);
    EXPECT_EQ(Read("LoginInfo.json"), R"({"loginMethod":3,"usernameForRilvexLoginMethod":""})");
    EXPECT_EQ(Read("UserProfile_Ayla.json"), R"({"username":"Ayla","playerData":[]})");
}

TEST_F(SaveManagerTest, UnforcedSavesAreThrottledButNeverLoseUnwrittenChanges) {
    auto sm = MakeStore();
    sm->LoadProfile("Ayla");
    SM::loginInfo().GuestLogin();
    // At 60 frames to the second, 150 frames are 2.5 s, past the 2 s limit.
    Frames(150);  // focus loss saves only from 2 s of game time on
    EXPECT_TRUE(sm->SaveLocal(false));
    SaveManager::SetInt("TotalCoin", 10);
    // No frame runs between the two saves, so on the simulated clock no time has passed.
    EXPECT_FALSE(sm->SaveLocal(false)) << "a second unforced save within half a second is skipped";
    engine.SetFocus(false);  // leaving writes what is unwritten, throttle or not
    EXPECT_NE(Read("UserProfile_Ayla.json").find("TotalCoin"), std::string::npos);
}

TEST_F(SaveManagerTest, ADamagedProfileIsSetAsideAndAFreshOneUsed) {
    ReplaceFile(folder.File("UserProfile_Ayla.json"), "{bad json");
    auto sm = MakeStore();
    sm->LoadProfile("Ayla");
    ASSERT_TRUE(sm->profile);
    EXPECT_EQ(sm->profile->Username(), "Ayla");
    EXPECT_EQ(Read("UserProfile_Ayla.json.damaged"), "{bad json");
}

TEST_F(SaveManagerTest, NamesThatLookLikePathsStayInTheDataFolder) {
    EXPECT_EQ(SaveManager::ProfileFileName("Ayla Yıldız"), "UserProfile_Ayla Yıldız.json");
    EXPECT_EQ(SaveManager::ProfileFileName("../../etc/x"), "UserProfile_..%2F..%2Fetc%2Fx.json");
    // The percent sign has to be encoded as well: left alone, both names would give
    // UserProfile_a%2Fb.json and two players would share one file.
    EXPECT_NE(SaveManager::ProfileFileName("a%2Fb"), SaveManager::ProfileFileName("a/b"));
    auto sm = MakeStore();
    sm->LoadProfile("../evil");
    SM::loginInfo().GuestLogin();
    EXPECT_TRUE(FileExists(folder.File("UserProfile_..%2Fevil.json")));
}

TEST_F(SaveManagerTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    auto sm = MakeStore();
    sm->LoadProfile("Ayla");
    SM::loginInfo().GuestLogin();
    std::string before = Read("UserProfile_Ayla.json");
    SaveManager::SetInt("TotalCoin", 99);
    for (auto step : {FileStep::Open, FileStep::Write, FileStep::Flush, FileStep::Sync, FileStep::Rename}) {
        FileFaults::Set([step](FileStep at, const std::string&) { return at == step; });
        EXPECT_FALSE(sm->SaveLocal(true)) << FileStepName(step);
        // Starts as true, so finding false proves that the callback ran, and ran before
        // SyncWithWebServer returned.
        bool synced = true;
        sm->SyncWithWebServer([&](bool ok) { synced = ok; }, false);
        EXPECT_FALSE(synced) << "a guest's copy fails with its local save";
        EXPECT_EQ(Read("UserProfile_Ayla.json"), before) << FileStepName(step);
    }
    FileFaults::Clear();
    // The 99 was set once, before the five failures; it is still pending and goes out with the
    // first save that succeeds.
    EXPECT_TRUE(sm->SaveLocal(true));
    EXPECT_NE(Read("UserProfile_Ayla.json").find("99"), std::string::npos);
}

TEST_F(SaveManagerTest, APasswordInAnOldLoginRecordMovesToTheCredentialStore) {
    ReplaceFile(folder.File("LoginInfo.json"),
                R"({"loginMethod":2,"usernameForRilvexLoginMethod":"ayla","passwordForRilvexLoginMethod":"pw1"})");
    auto sm = MakeStore();
    ASSERT_TRUE(sm->loginInfo);
    EXPECT_EQ(sm->loginInfo->passwordForRilvexLoginMethod, "pw1");
    // Loading the old record is enough to rewrite it: the password stays in memory and in the
    // credential store but leaves the file.
    EXPECT_EQ(Read("LoginInfo.json").find("pw1"), std::string::npos);
    EXPECT_EQ(Credentials::Shared().Get(LoginInfo::kPasswordEntry), "pw1");
    SM::loginInfo().ResetLogin();
    EXPECT_FALSE(Credentials::Shared().Get(LoginInfo::kPasswordEntry));
}

TEST_F(SaveManagerTest, ADamagedLoginRecordCountsAsNone) {
    ReplaceFile(folder.File("LoginInfo.json"), "garbage");
    auto sm = MakeStore();
    ASSERT_TRUE(sm->loginInfo);
    EXPECT_EQ(sm->loginInfo->loginMethod, LoginInfo::LoginMethod::None);
    EXPECT_TRUE(FileExists(folder.File("LoginInfo.json.damaged")));
}

}  // namespace
}  // namespace fv
