/*
 * Gives each test its own server, started in SetUp on a new folder and stopped in TearDown before
 * that folder is removed. The server takes its time from `now`, so a test can let time pass by
 * changing the number instead of waiting. Call and CallStatus turn the client's callbacks into
 * return values by pumping `http` until the callback has fired, and MustRegister builds on Call.
 */
#pragma once
// A real account server on loopback with a clock the test moves, and a client that talks to it.
#include "server/accounts/account_server.h"
#include "services/accounts/account_client.h"
#include "services/http/http_client.h"
#include "support/http_pump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <random>

namespace fv::test {

// The random number keeps test processes that run side by side out of each other's folders.
// Removing the folder is left to the caller.
inline std::filesystem::path FreshFolder(const std::string& what) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("frontveil-" + what + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

class AccountServerTest : public testing::Test {
protected:
    void SetUp() override {
        dir = FreshFolder("accounts");
        server = std::make_unique<accounts::AccountServer>(Options());
        server->Start();
    }
    void TearDown() override {
        client.reset();  // closes its kept-alive connections, so the server stops at once
        server.reset();
        std::filesystem::remove_all(dir);
    }

    accounts::AccountServerOptions Options() {
        accounts::AccountServerOptions o;
        o.dataDir = dir.string();
        o.threads = 4;
        o.store.cheapPasswordHashes = true;
        o.store.sessionSeconds = 600;
        o.store.nowMs = [this] { return now.load(); };
        o.store.log = [](std::string_view) {};
        return o;
    }

    /// Runs one client call to its completion and gives back what it reported.
    template <typename T, typename Start>
    std::pair<accounts::AccountStatus, T> Call(Start start) {
        std::optional<std::pair<accounts::AccountStatus, T>> got;
        start([&](const accounts::AccountStatus& s, const T& v) { got.emplace(s, v); });
        // EXPECT and not ASSERT, because ASSERT returns without a value and compiles only in void
        // functions. The test goes on with status -1 instead.
        EXPECT_TRUE(Pump(http, [&] { return got.has_value(); })) << "no completion";
        return got.value_or(std::pair<accounts::AccountStatus, T>{{-1, "no completion"}, T{}});
    }
    template <typename Start>
    accounts::AccountStatus CallStatus(Start start) {
        std::optional<accounts::AccountStatus> got;
        start([&](const accounts::AccountStatus& s) { got = s; });
        EXPECT_TRUE(Pump(http, [&] { return got.has_value(); })) << "no completion";
        return got.value_or(accounts::AccountStatus{-1, "no completion"});
    }

    accounts::SignInResult MustRegister(accounts::AccountClient& c, const std::string& name,
                                        const std::string& password = "secret1") {
        auto [status, session] = Call<accounts::SignInResult>([&](auto done) { c.Register(name, password, done); });
        EXPECT_TRUE(status.ok()) << status.ToJson();
        return session;
    }

    std::filesystem::path dir;
    // In milliseconds, so the 600-second sessions above span 600'000 of these. Atomic, so that the
    // server's threads can read it while the test moves it.
    std::atomic<int64_t> now{1'800'000'000'000};
    std::unique_ptr<accounts::AccountServer> server;
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>();
    // Must stay declared after `client`, from which it is initialised, and must not be used once
    // TearDown has reset `client`.
    HttpClient& http = *client;
};

}  // namespace fv::test
