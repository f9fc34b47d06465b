/*
 * Loads a shipped settings file with an optional local one laid over it, then checks the merged
 * values and the wording of the errors. Load takes both paths, so the tests write small files into
 * a temporary folder; the first one reads the game's real file instead. Values are looked up by
 * dotted path, with a default for what is not there.
 */
#include "engine/os/settings.h"

#include "engine/os/files.h"
#include "engine/os/folders.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

TEST(SettingsTest, TheShippedFileLoadsWithItsFiveRegions) {
    // The local path does not exist, which is no error; a missing shipped file is one, as the
    // cases further down show.
    Settings settings = Settings::Load(DataRoot::File("settings.json"), "/nonexistent/settings.json");
    ASSERT_EQ(settings.regions().size(), 5u);
    EXPECT_EQ(settings.regions()[0].name, "eu");
    EXPECT_EQ(settings.Text("services.accounts", "unset"), "");
}

TEST(SettingsTest, TheDataFolderOverridesMemberByMember) {
    testing::TempFolder temp;
    ReplaceFile(temp.File("shipped.json"), R"({"regions": [{"name": "eu", "address": ""}],
        "services": {"accounts": "", "social": "a:1"}, "links": {"store": "https://s"}})");
    // Names services.accounts but not services.social or links, so those two must come through
    // from the shipped file.
    ReplaceFile(temp.File("local.json"), R"({"services": {"accounts": "127.0.0.1:7777"},
        "regions": [{"name": "eu", "address": "127.0.0.1:7777"}, {"name": "us", "address": ""}]})");
    Settings settings = Settings::Load(temp.File("shipped.json"), temp.File("local.json"));
    EXPECT_EQ(settings.Text("services.accounts"), "127.0.0.1:7777");
    EXPECT_EQ(settings.Text("services.social"), "a:1");
    EXPECT_EQ(settings.Text("links.store"), "https://s");
    // links.store is a text and has no members, so a path that goes on past it gives the default.
    EXPECT_EQ(settings.Text("links.store.deeper", "none"), "none");
    // The local list does not add to the shipped one: one region and two more would make three.
    ASSERT_EQ(settings.regions().size(), 2u);
    EXPECT_EQ(settings.FindRegion("eu")->address, "127.0.0.1:7777");
    // No label was given, so the name serves as one.
    EXPECT_EQ(settings.FindRegion("eu")->label, "eu");
}

TEST(SettingsTest, ABadFileIsNamedWithThePlaceAndTheRule) {
    // A null shipped text means that the file is not written at all, just as a null local one
    // does.
    struct Case {
        const char* shipped;
        const char* local;  // null: none
        const char* expected;
    };
    // Places count list entries from zero and lines from one. In the last two cases the shipped
    // file is an empty object, so the message has to name the local file as the one at fault.
    const Case cases[] = {
        {nullptr, nullptr, "shipped.json: the game's settings file is missing"},
        {"{\n\"regions\": [,]}", nullptr, "shipped.json: not valid JSON (parse error at line 2"},
        {"[]", nullptr, "shipped.json: the top level must be an object"},
        {R"({"regions": [{"name": "eu"}]})", nullptr, "shipped.json: regions[0]: \"address\" must be a text"},
        {R"({"regions": {}})", nullptr, "shipped.json: \"regions\" must be an array"},
        {"{}", R"({"regions": [{"name": "eu", "address": ""}, {"name": "eu", "address": ""}]})",
         "local.json: regions[1]: the region \"eu\" is listed twice"},
        {"{}", "{oops", "local.json: not valid JSON"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new folder for each case, so no file from the case before can stand in for a missing
        // one.
        testing::TempFolder temp;
        if (c.shipped) ReplaceFile(temp.File("shipped.json"), c.shipped);
        if (c.local) ReplaceFile(temp.File("local.json"), c.local);
        try {
            Settings::Load(temp.File("shipped.json"), temp.File("local.json"));
            ADD_FAILURE() << "loaded";
        } catch (const SettingsError& e) {
            // Looks for a part of the message, as the file's name comes with the temporary
            // folder's path before it.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace fv
