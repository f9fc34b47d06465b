/*
 * Checks that a file is replaced as a whole or left as it was. A fault hook hears of every step of
 * a save and can make one fail, which lets a test break off the save at a chosen point and then
 * look at what is in the folder. The hook is static, so it has to be cleared after use.
 */
#include "engine/os/files.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fv {
namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
    // Runs even when an assertion ends the test early, so that a hook holding references to its
    // locals does not stay behind.
    void TearDown() override { FileFaults::Clear(); }
    testing::TempFolder folder;
};

TEST_F(ReplaceFileTest, WritesANewFileAndReplacesAnOldOneWhole) {
    std::string path = folder.File("save.json");
    ReplaceFile(path, "first version, rather long");
    ReplaceFile(path, "second");
    EXPECT_EQ(ReadFile(path), "second");
    // Mode 0600: nobody but the owner may read or write the file.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Empty contents make an empty file, which reads as "" and not as the nullopt of an absent
    // one.
    ReplaceFile(path, "");
    EXPECT_EQ(ReadFile(path), "");
}

TEST_F(ReplaceFileTest, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
    std::string path = folder.File("save.json");
    for (FileStep failing : {FileStep::Open, FileStep::Write, FileStep::Flush, FileStep::Sync, FileStep::Rename}) {
        SCOPED_TRACE(FileStepName(failing));
        // Saved with no fault set, so each round starts from the same contents.
        ReplaceFile(path, "old contents");
        std::vector<FileStep> seen;
        FileFaults::Set([&](FileStep step, const std::string& file) {
            // The hook is given the final path, even for steps that work on the temporary.
            EXPECT_EQ(file, path);
            seen.push_back(step);
            return step == failing;
        });
        try {
            ReplaceFile(path, "new contents");
            ADD_FAILURE() << "the save did not fail";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(FileStepName(failing)), std::string::npos) << e.what();
        }
        FileFaults::Clear();
        EXPECT_EQ(seen.back(), failing) << "steps ran after the failing one";
        EXPECT_EQ(ReadFile(path), "old contents");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a temporary was left";
    }
    // The Try form reports failure by its result and does not throw.
    EXPECT_FALSE(TryReplaceFile(path + "/nested", "x", "Test")) << "a path under a file cannot be written";
}

TEST_F(ReplaceFileTest, ReadTellsAbsentFromUnreadable) {
    EXPECT_EQ(ReadFile(folder.File("missing")), std::nullopt);
    EXPECT_THROW(ReadFile(folder.path()), FileError);
}

}  // namespace
}  // namespace fv
