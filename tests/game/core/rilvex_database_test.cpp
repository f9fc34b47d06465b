/*
 * Runs the web database routines against a scripted HTTP server and reads the outcome from the
 * save store. Each test sets the reply for an action, runs a routine until it and its requests
 * have ended, and then checks the saved values. The replies are comma-separated texts, and a
 * routine either writes all of their fields or none.
 */
#include "game/core/web/rilvex_database.h"
#include "engine/os/folders.h"
#include "engine/os/settings.h"
#include "game/core/save_manager.h"
#include "services/http/http_client.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

struct RilvexDataBaseTest : ::testing::Test {
    RilvexDataBaseTest()
        : server([this](const testing::ScriptedHttpServer::Form& form) {
              // Replies are looked up by the action field of the form. An action without an entry
              // gets status 200 with an empty text, because the map creates the missing entry.
              auto action = form.find("action");
              return testing::ScriptedHttpServer::Answer{200, replies[action == form.end() ? "" : action->second]};
          }) {
        // The folder is chosen before the SaveManager is made, so that its files land in the
        // temporary folder and not among real saves.
        DataFolder::Choose(folder.path());
        Settings::Use(Settings{});
        http.AttachTo(engine);
        Object::Create("SaveManager")->Add<SaveManager>();
        database = Object::Create("Web")->AddWith<RilvexDataBase>([&](RilvexDataBase& d) {
            d.PHP_path = server.url();
            d._usernameUnity = "abcdefghijklmnopqr";
            d._passwordUnity = "pass123pass1234";
            // The weapon count must match the replies below: four inventory digits and eight level
            // digits.
            d.silahSayisi = 4;
        });
        engine.Frame();
    }
    ~RilvexDataBaseTest() override { DataFolder::Forget(); }
    void Run(Routine routine) {
        database->StartRoutine(std::move(routine));
        // Both counts must reach zero, since a routine may still have work to do after its reply
        // has arrived. The limit on rounds keeps a stuck routine from hanging the test.
        for (int i = 0; i < 600 && http.Outstanding() + engine.world().RoutineCount() > 0; ++i) {
            http.WaitForReply(0.01);
            engine.Frame();
        }
    }
    testing::TempFolder folder;
    std::map<std::string, std::string> replies;
    testing::ScriptedHttpServer server;
    Engine engine{std::make_unique<SimulatedClock>()};
    HttpClient http;
    Ref<RilvexDataBase> database;
};

TEST_F(RilvexDataBaseTest, AFetchWritesEveryFieldAndAFirstFetchOnlyANewerLevel) {
    replies["GetPlayerScore"] = "500,1000,7,20,05120000,1,2,3,4,5,6,7,8,9,10,11,12";
    Run(database->GetPlayerData("fb-id"));
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 500);
    EXPECT_EQ(SaveManager::GetInt("PlayerLVL"), 7);
    // The inventory "1000" sets the first weapon alone, and the second pair of "05120000" gives
    // level 12.
    EXPECT_EQ(SaveManager::GetInt("SilahAlindi0"), 1);
    EXPECT_EQ(SaveManager::GetInt("SilahAlindi1"), 0);
    EXPECT_EQ(SaveManager::GetInt("SilahSeviye1"), 12);
    EXPECT_EQ(SaveManager::GetInt("Draw_Stat"), 12);
    auto sent = server.requests().back();
    EXPECT_EQ(sent["usernameUnity"], "abcdefghijklmnopqr");
    EXPECT_EQ(sent["username"], "fb-id");

    // Only the coins and the inventory differ; the level is 7, as already stored. The first fetch
    // writes when the server's level is higher, so 500 stays.
    replies["GetPlayerScore"] = "900,1111,7,20,05120000,1,2,3,4,5,6,7,8,9,10,11,12";
    Run(database->FirstGetPlayerData("fb-id"));
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 500) << "the same level writes nothing";

    // This reply ends after four fields. Its coin value is readable, yet it must not be written
    // without the rest.
    replies["GetPlayerScore"] = "900,1111,7,20";
    Run(database->GetPlayerData("fb-id"));
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 500) << "a short reply writes nothing";
}

TEST_F(RilvexDataBaseTest, AScoreReportStoresTheNameOnlyOnSuccess) {
    // Both replies carry status 200, so it is the reply text that decides whether the name is
    // stored.
    replies["AddScore"] = "";
    Run(database->ReportScoreRoutine("ayla"));
    EXPECT_EQ(SaveManager::GetString("RegisteredUsername"), "");
    replies["AddScore"] = "ok";
    Run(database->ReportScoreRoutine("ayla"));
    EXPECT_EQ(SaveManager::GetString("RegisteredUsername"), "ayla");
}

}  // namespace
}  // namespace fv
