// The account service on loopback, with its real password cost and synchronous commits.
#include "server/accounts/account_server.h"
#include "services/accounts/account_client.h"
#include "services/http/http_client.h"
#include "tools/bench/bench.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// Sorts its own copy, so the caller's samples keep their order. The index p * (n - 1) is cut down
// to a whole number, with no interpolation: ten logins at p 0.5 give 4.5 and so index 4, the fifth
// smallest; a hundred writes at 0.99 give 98.01 and so index 98, the second largest. p must lie
// between 0 and 1; an empty list gives 0.
double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

template <typename Condition>
void Pump(fv::HttpClient& http, Condition done) {
    while (!done()) {
        http.WaitForReply(0.05);
        http.Dispatch();
    }
}

// Holds one server and one client for a case. The server is started in the constructor, so its url
// can be used as soon as a Bench exists.
struct Bench {
    std::filesystem::path dir;
    std::unique_ptr<fv::accounts::AccountServer> server;
    std::unique_ptr<fv::HttpClient> http = std::make_unique<fv::HttpClient>();

    Bench() {
        dir = std::filesystem::temp_directory_path() /
              ("frontveil-bench-accounts-" + std::to_string(std::random_device{}()));
        fv::accounts::AccountServerOptions o;
        o.dataDir = dir.string();
        // An empty log function keeps the store's messages out of the bench's output.
        o.store.log = [](std::string_view) {};
        server = std::make_unique<fv::accounts::AccountServer>(o);
        server->Start();
    }
    // The order matters: the client goes first, then the server that was given the folder, and
    // only then the folder itself.
    ~Bench() {
        http.reset();
        server.reset();
        std::filesystem::remove_all(dir);
    }
    // Turns a call that completes later into one that returns its status. The completion writes to
    // the local `got` by reference, which holds because Wait does not return normally before that
    // write. A failed status is returned like any other.
    fv::accounts::AccountStatus Wait(const std::function<void(fv::accounts::AccountClient::DoneStatus)>& start) {
        std::optional<fv::accounts::AccountStatus> got;
        start([&](const fv::accounts::AccountStatus& s) { got = s; });
        Pump(*http, [&] { return got.has_value(); });
        if (!got) throw std::runtime_error("the account service did not answer");
        return *got;
    }
};

FV_BENCH("accounts", "sign-in with argon2id, acknowledged profile writes and public reads, on loopback", [] {
    Bench b;
    fv::accounts::AccountClient c(*b.http, b.server->url());
    auto signIn = [&](bool registering) {
        return b.Wait([&](const auto& done) {
            // `done` is captured by value because this completion runs after the enclosing lambda
            // has returned. It drops the sign-in result to fit the one-argument form that Wait
            // expects.
            auto then = [done](const fv::accounts::AccountStatus& s, const fv::accounts::SignInResult&) { done(s); };
            if (registering) {
                c.Register("bench_user", "bench password", then);
            } else {
                c.Login("bench_user", "bench password", then);
            }
        });
    };
    // Registers the account outside the timing; the ten timed sign-ins then use an existing
    // account.
    signIn(true);
    std::vector<double> logins;
    for (int i = 0; i < 10; ++i) {
        auto t = Clock::now();
        signIn(false);
        logins.push_back(fv::bench::MsSince(t));
    }

    // A whole profile: "username" and ten chunks of ~10 kB, sent as 10 keys and then 1.
    fv::accounts::UserData first, rest = {{"playerData9", std::string(9999, 'c')}};
    first.emplace_back("username", "bench_user");
    // Adds playerData0 to playerData8, filled with the letters a to i, which with the username
    // makes ten keys. The eleventh, playerData9, is in `rest`.
    for (int i = 0; i < 9; ++i) first.emplace_back("playerData" + std::to_string(i), std::string(9999, 'a' + i));
    std::vector<double> profiles, small;
    for (int i = 0; i < 100; ++i) {
        auto t = Clock::now();
        b.Wait([&](const auto& done) { c.UpdateUserData(first, done); });
        // Starts only after the first part was acknowledged, so a profile's time is that of two
        // full round trips.
        b.Wait([&](const auto& done) { c.UpdateUserData(rest, done); });
        profiles.push_back(fv::bench::MsSince(t));
        t = Clock::now();
        b.Wait([&](const auto& done) { c.UpdateUserData({{"Ses", std::to_string(i)}}, done); });
        small.push_back(fv::bench::MsSince(t));
    }

    // Reads of the 11 keys, 32 outstanding at a time.
    const int reads = 2000;
    int done = 0, sent = 0;
    std::vector<std::string> keys = {"username"};
    for (int i = 0; i < 10; ++i) keys.push_back("playerData" + std::to_string(i));
    auto t = Clock::now();
    while (done < reads) {
        // Tops the window up to 32 requests: the first pass sends 32, and if three replies then
        // arrive, the next sends three. Once all 2000 are sent, the outer loop only drains.
        while (sent < reads && sent - done < 32) {
            ++sent;
            // The completion counts a reply whatever its status. It refers to a local, so the
            // outer loop must run until every read is answered.
            c.GetUserData(keys, [&](const auto&, const auto&) { ++done; });
        }
        b.http->WaitForReply(0.05);
        b.http->Dispatch();
    }
    double readSeconds = fv::bench::MsSince(t) / 1000;

    return std::vector<fv::bench::Figure>{
        {"login_ms_p50", Percentile(logins, 0.5), "ms"},
        {"profile_write_ms_p50", Percentile(profiles, 0.5), "ms"},
        {"profile_write_ms_p99", Percentile(profiles, 0.99), "ms"},
        {"small_write_ms_p50", Percentile(small, 0.5), "ms"},
        {"small_write_ms_p99", Percentile(small, 0.99), "ms"},
        {"profile_reads_per_s", reads / readSeconds, "1/s"},
        {"rss_mib", fv::bench::ResidentMiB(), "MiB"},
    };
});

}  // namespace
