// What the analytics file costs per event, and what the server's social network costs per friends
// query when many players share it.
#include "server/social/social_service.h"
#include "services/analytics/analytics_client.h"
#include "tools/bench/bench.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

// mkdtemp replaces the X's in the buffer it is given, hence the writable local string, and creates
// the folder. The result points into that buffer and is copied into the returned string before the
// buffer goes. Removing the folder is left to the caller.
std::string TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "frontveil-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

FV_BENCH("analytics_append", "one ad_impression line appended to the bounded JSON-lines file, 20000 of them", [] {
    std::string folder = TempFolder();
    auto log = std::make_shared<fv::analytics::EventLog>(folder + "/analytics.jsonl", fv::analytics::kDefaultLogBytes);
    auto events = fv::analytics::MakeLocalEventAnalytics(log);
    const int n = 20000;
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        events->LogEvent("ad_impression", {{"ad_platform", std::string("House")},
                                           {"ad_source", std::string("House")},
                                           {"ad_unit_name", std::string("")},
                                           {"ad_format", std::string("REWARDED")},
                                           {"value", 0.0},
                                           {"currency", std::string("USD")}});
    }
    double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / n;
    // Counts the current file and the older one beside it. This form of file_size throws if a file
    // is missing, so the run must log enough events for the ".1" file to exist.
    auto bytes = std::filesystem::file_size(folder + "/analytics.jsonl") +
                 std::filesystem::file_size(folder + "/analytics.jsonl.1");
    std::filesystem::remove_all(folder);
    return std::vector<fv::bench::Figure>{{"us_per_event", us, "us"}, {"kib_on_disk", bytes / 1024.0, "KiB"}};
});

FV_BENCH("social_friends", "a friends query of the server's social network with 1000 players signed in", [] {
    std::string folder = TempFolder();
    fv::social_server::SocialServiceOptions o;
    o.dataDir = folder;
    // std::hash written as a decimal number, so the timings contain no cost of a cryptographic
    // digest.
    o.digest = [](std::string_view t) { return std::to_string(std::hash<std::string_view>{}(t)); };
    int counter = 0;
    // Gives two characters per byte, different at each call and the same from run to run: the
    // first call for 32 bytes returns 63 times 'a' and then "1". The counter's digits must fit in
    // that length, or the subtraction wraps around.
    o.randomHex = [&](std::size_t bytes) {
        std::string s = std::to_string(++counter);
        return std::string(bytes * 2 - s.size(), 'a') + s;
    };
    fv::social_server::SocialService service(o);
    std::string token;
    auto start = Clock::now();
    const int players = 1000;
    for (int i = 0; i < players; ++i) {
        // Starting from 10000000 keeps the number at eight digits, so each secret is distinct and
        // exactly 56 + 8 = 64 characters long.
        std::string secret = std::string(56, 'b') + std::to_string(10000000 + i);
        auto reply =
            service.Handle("/social/signin", "{\"secret\":\"" + secret + "\",\"name\":\"P" + std::to_string(i) + "\"}");
        // Keeps the first player's token for the queries below. The searched text is 9 characters
        // long, and the 64 after it are taken as the token, so this depends on the reply having no
        // space after the colon.
        if (i == 0) token = reply.body.substr(reply.body.find("\"token\":\"") + 9, 64);
    }
    double signinMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / players;
    const int queries = 200;
    // The clock restarts once all 1000 players are in, so every query meets the full network. Both
    // averages include building the request strings.
    start = Clock::now();
    for (int i = 0; i < queries; ++i)
        service.Handle("/social/graph", "{\"token\":\"" + token + "\",\"method\":\"GET\",\"query\":\"/me/friends\"}");
    double queryMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / queries;
    std::filesystem::remove_all(folder);
    return std::vector<fv::bench::Figure>{{"ms_per_signin", signinMs, "ms"}, {"ms_per_friends_query", queryMs, "ms"}};
});

}  // namespace
