/*
 * Sends the score client's requests to a scripted local server and checks the form it posts and
 * the replies it accepts. Requests run as routines on the engine's frames, so Until alternates
 * between waiting for the network and running a frame. The result arrives in lastOutcome, which
 * each test watches.
 */
#include "engine/os/settings.h"
#include "game/core/web/easy_save_manager.h"
#include "services/http/http_client.h"
#include "tests/support/scripted_http_server.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

struct WebClientTest : ::testing::Test {
    WebClientTest() {
        http.AttachTo(engine);
        Settings::Use(Settings{});  // every outside address empty
    }
    template <typename F>
    void Until(F done) {
        // The limit of 2000 rounds turns a reply that never comes into a failed check instead of a
        // hang.
        for (int i = 0; i < 2000 && !done(); ++i) {
            http.WaitForReply(0.01);
            engine.Frame();
        }
    }
    Engine engine{std::make_unique<SimulatedClock>()};
    HttpClient http;
};

TEST_F(WebClientTest, ScoreUploadSendsTheFormAndTakesOnlyIntegerDownloads) {
    std::string reply = "77";
    // The handler holds reply by reference, so assigning to reply later changes what the server
    // answers next.
    testing::ScriptedHttpServer server([&](const auto&) { return testing::ScriptedHttpServer::Answer{200, reply}; });
    auto& saver = Object::Create("saver")->AddWith<EasySaveManager>([&](EasySaveManager& s) {
        s.url = server.url();
        s.webUsername = "abc";
        s.webPassword = "p4ssw0rd";
    });
    // No upload is started by hand: the component sends its first score by itself, with the fields
    // that AddWith set.
    Until([&] { return saver.lastOutcome != EasySaveManager::Outcome::None; });
    ASSERT_EQ(saver.lastOutcome, EasySaveManager::Outcome::Uploaded);
    auto sent = server.requests().at(0);
    EXPECT_EQ(sent["score"], "1522");
    EXPECT_EQ(sent["tag"], "score");
    EXPECT_EQ(sent["password"], "p4ssw0rd");

    // Without this reset Until would see the previous outcome and return before the download had
    // finished.
    saver.lastOutcome = EasySaveManager::Outcome::None;
    saver.StartRoutine(saver.Download());
    Until([&] { return saver.lastOutcome != EasySaveManager::Outcome::None; });
    EXPECT_EQ(saver.score, 77);

    reply = "<html>oops</html>";
    saver.lastOutcome = EasySaveManager::Outcome::None;
    saver.StartRoutine(saver.Download());
    Until([&] { return saver.lastOutcome != EasySaveManager::Outcome::None; });
    EXPECT_EQ(saver.lastOutcome, EasySaveManager::Outcome::Failed) << "a reply that is no number is no success";
    // The failed download leaves the last good score in place.
    EXPECT_EQ(saver.score, 77);
}

TEST_F(WebClientTest, AnEmptyAddressSendsNothing) {
    auto& saver = Object::Create("saver")->AddWith<EasySaveManager>([](EasySaveManager& s) { s.url = ""; });
    saver.url.clear();
    saver.StartRoutine(saver.Upload(5));
    engine.Frame();
    EXPECT_EQ(http.Outstanding(), 0);
    EXPECT_EQ(saver.lastOutcome, EasySaveManager::Outcome::None);
}

}  // namespace
}  // namespace fv
