/*
 * Runs the account calls of the game against a real server over HTTP: registering, signing in,
 * fetching a profile and uploading it. Calls answer through callbacks, so the tests start one,
 * then run frames until the callback has stored its result. A change of device is played by
 * swapping the data folder and the save store while the server keeps its accounts.
 */
#include "game/core/playfab_manager.h"
#include "engine/os/credentials.h"
#include "engine/os/folders.h"
#include "engine/os/preferences.h"
#include "game/core/save_manager.h"
#include "server/accounts/account_server.h"
#include "services/accounts/account_client.h"
#include "services/http/http_client.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

/// A real account server on loopback and the game's store in a data folder of its own.
struct PlayFabTest : ::testing::Test {
    // The server must be started before its url is read for the client. The store is made last,
    // through UseDevice, once a data folder can be chosen for it.
    PlayFabTest() : server({.dataDir = serverFolder.path()}) {
        server.Start();
        http.AttachTo(engine);
        PlayFabManager::UseClient(std::make_shared<accounts::AccountClient>(http, server.url()));
        UseDevice(deviceA.path());
    }
    // The client, the session and the shared stores are static and outlive the fixture, so each is
    // cleared here; otherwise the next test would begin signed in or read from a deleted folder.
    ~PlayFabTest() override {
        PlayFabManager::UseClient(nullptr);
        PlayFabManager::LogOut();
        Preferences::ForgetShared();
        Credentials::ForgetShared();
        DataFolder::Forget();
    }
    // The old store goes first, while its folder is still the chosen one. Then the shared
    // preferences and credentials are forgotten, so that they are read again from the new folder
    // and not carried over from the previous device.
    void UseDevice(const std::string& path) {
        if (store) Object::DestroyImmediate(Ref<Object>(store->gameObject()));
        Preferences::ForgetShared();
        Credentials::ForgetShared();
        DataFolder::Forget();
        DataFolder::Choose(path);
        store = Object::Create("SaveManager")->Add<SaveManager>();
    }
    /// Runs frames until `done` holds, waiting on the network between them.
    template <typename F>
    void Until(F done) {
        // The number of rounds is bounded, so a reply that does not come fails the test instead of
        // hanging it.
        for (int i = 0; i < 2000 && !done(); ++i) {
            http.WaitForReply(0.01);
            engine.Frame();
        }
        ASSERT_TRUE(done());
    }
    bool Register(const std::string& name, const std::string& password) {
        // The optional tells "no answer yet" from "answered with false". The callback writes to
        // this local by reference, so the wait has to come before the return.
        std::optional<bool> result;
        PlayFabManager::RegisterWithRilvex(name, password, [&](bool ok, auto&) { result = ok; });
        Until([&] { return result.has_value(); });
        return *result;
    }
    std::optional<bool> Profile(const std::string& name) {
        std::optional<bool> result;
        PlayFabManager::GetOrCreateProfileForLogin(name, [&](bool ok, auto&, fv::Profile*) { result = ok; });
        Until([&] { return result.has_value(); });
        return result;
    }

    // Members are built in this order: the server reads the path of serverFolder, so the folder
    // must stand above it.
    testing::TempFolder serverFolder, deviceA, deviceB;
    Engine engine{std::make_unique<SimulatedClock>()};
    accounts::AccountServer server;
    HttpClient http;
    Ref<SaveManager> store;
};

TEST_F(PlayFabTest, ProgressFollowsTheAccountToAnEmptyDevice) {
    ASSERT_TRUE(Register("ayla", "correct horse"));
    ASSERT_EQ(Profile("ayla"), true);
    store->loginInfo->RilvexLogin("ayla", "correct horse");
    SaveManager::SetInt("TotalCoin", 1234);
    std::optional<bool> uploaded;
    PlayFabManager::SaveProfile(*store->profile, [&](bool ok, auto&) { uploaded = ok; });
    Until([&] { return uploaded.has_value(); });
    EXPECT_TRUE(*uploaded);

    // The second device starts with an empty folder and a new store, so the 1234 read at the end
    // can only have come from the server.
    UseDevice(deviceB.path());
    std::optional<bool> signedIn;
    PlayFabManager::LoginWithRilvex("ayla", "correct horse", [&](bool ok, auto&) { signedIn = ok; });
    Until([&] { return signedIn.has_value(); });
    ASSERT_TRUE(*signedIn);
    ASSERT_EQ(Profile("ayla"), true);
    store->loginInfo->RilvexLogin("ayla", "correct horse");
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 1234);
}

TEST_F(PlayFabTest, AWrongPasswordAndASecondSignInFailWithTheirTexts) {
    ASSERT_TRUE(Register("deniz", "right one"));
    std::optional<std::string> text;
    PlayFabManager::LoginWithRilvex("deniz", "wrong one",
                                    [&](bool ok, auto& error) { text = ok ? "ok" : error->ToString(); });
    std::optional<std::string> second;
    // This password is correct, so the refusal comes from the first sign-in still being under way.
    // It is reported at once: no frame runs before the check.
    PlayFabManager::LoginWithRilvex("deniz", "right one",
                                    [&](bool ok, auto& error) { second = ok ? "ok" : error->ToString(); });
    EXPECT_EQ(second, "Unknown error") << "one own-account sign-in at a time";
    Until([&] { return text.has_value(); });
    EXPECT_NE(*text, "ok");
}

TEST_F(PlayFabTest, WithoutAClientEverythingFailsAsAConnectionError) {
    PlayFabManager::UseClient(nullptr);
    std::optional<std::string> text;
    // With no client there is no request to wait for; the callback runs within the call, so the
    // test needs no frames.
    PlayFabManager::LoginWithFB("token", [&](bool, auto& error) { text = error->ToString(); });
    EXPECT_EQ(text, "Connection error");
}

}  // namespace
}  // namespace fv
