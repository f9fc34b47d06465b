/*
 * Exercises the account server at three levels: its throttle and time helpers called directly, a
 * server inside the test process reached over HTTP, and the real program in a child process. The
 * in-process tests share the fixture's `http`, `server`, `dir` and `now`, and issue requests
 * through an `AccountClient`. The child-process test starts the program twice on one data folder,
 * with a kill in between, to compare what was acknowledged with what is read back. The damage test
 * opens the store directly, because there the refusal to open is the result.
 */
#include "server/accounts/account_server.h"
#include "server/accounts/account_service.h"
#include "server/accounts/sign_in_throttle.h"
#include "support/account_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <sstream>

extern char** environ;

namespace fv::accounts {
namespace {

using Store = test::AccountServerTest;

// Reads the whole file as raw bytes. A file that can't be opened gives an empty string instead of
// an error, so a caller that needs proof of a real read has to look for known content.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SignInThrottle, WaitsGrowAfterTheFreeFailuresAndSuccessClears) {
    SignInThrottle t(3);
    int64_t now = 1'000'000;
    std::vector<int64_t> waits;
    // Every failure happens at the same `now`, so each entry is the full wait after that failure.
    // With a limit of 3, the first two cost nothing, the third costs 1000 ms, and each later one
    // doubles it until 64000 would exceed the 60000 cap.
    for (int i = 0; i < 10; ++i) {
        t.Failed("ali", now);
        waits.push_back(t.WaitMs("ali", now));
    }
    EXPECT_EQ(waits, (std::vector<int64_t>{0, 0, 1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000}));
    // The wait counts down from the last failure: 60000 ms less the 59000 that have passed leaves
    // 1000.
    EXPECT_EQ(t.WaitMs("ali", now + 59'000), 1000);
    EXPECT_EQ(t.WaitMs("veli", now), 0) << "keys are separate";
    EXPECT_EQ(t.WaitMs("ali", now + 15 * 60'000), 0) << "forgotten after a quiet while";
    // Three failures would leave "veli" with a 1000 ms wait, as they did for "ali" above, so the
    // zero below can come only from the success.
    t.Failed("veli", now);
    t.Failed("veli", now);
    t.Failed("veli", now);
    t.Succeeded("veli");
    EXPECT_EQ(t.WaitMs("veli", now), 0);
}

TEST(UtcTimeText, IsTheRoundTripFormInUtc) {
    EXPECT_EQ(UtcTimeText(0), "1970-01-01T00:00:00Z");
    // The added 3'661'999 ms is 1 h 1 min 1.999 s. The expected text ends in :01, so the fraction
    // is dropped, not rounded up.
    EXPECT_EQ(UtcTimeText(1798761600000 + 3'661'999), "2027-01-01T01:01:01Z");
}

TEST_F(Store, ServesTheUtcTimeAsText) {
    AccountClient c(http, server->url());
    auto [status, text] = Call<std::string>([&](auto d) { c.GetUtcTime(d); });
    ASSERT_TRUE(status.ok()) << status.ToJson();
    EXPECT_EQ(text, UtcTimeText(now));
}

TEST_F(Store, NoSecretIsStoredOrLogged) {
    std::mutex m;
    std::string logged;
    auto options = Options();
    // The port has to be read before `reset` destroys the server. The replacement then listens on
    // the same port, with a log callback that collects its lines.
    options.port = server->port();
    server.reset();
    options.store.log = [&](std::string_view line) {
        std::lock_guard lock(m);
        logged.append(line).append("\n");
    };
    server = std::make_unique<AccountServer>(options);
    server->Start();

    AccountClient c(http, server->url());
    auto first = MustRegister(c, "ali_1", "correct horse 42");
    auto [status, second] = Call<SignInResult>([&](auto d) { c.Login("ali_1", "correct horse 42", d); });
    ASSERT_TRUE(status.ok());
    Call<SignInResult>([&](auto d) { c.Login("ali_1", "wrong horse 42", d); });
    // SQLite can hold recent commits in the -wal file until a checkpoint copies them into the
    // database, so a search of the database alone could miss them.
    std::string files = ReadFile(dir / "accounts.db") + ReadFile(dir / "accounts.db-wal");
    // Finding the hash marker shows that the files were really read and hold the password record.
    // Without it, the searches for secrets below would also pass on empty strings.
    EXPECT_NE(files.find("$argon2id$"), std::string::npos);
    std::lock_guard lock(m);
    EXPECT_NE(logged.find("registered account"), std::string::npos);
    for (const std::string& secret :
         {std::string("correct horse 42"), std::string("wrong horse 42"), first.token, second.token}) {
        EXPECT_EQ(files.find(secret), std::string::npos) << "stored: " << secret;
        EXPECT_EQ(logged.find(secret), std::string::npos) << "logged: " << secret;
    }
}

TEST_F(Store, APortInUseIsAClearErrorAndTheFirstServerPlaysOn) {
    auto options = Options();
    // A data folder of its own leaves the port as the one thing the two servers compete for.
    options.dataDir = (dir / "second").string();
    options.port = server->port();
    AccountServer second(options);
    try {
        second.Start();
        ADD_FAILURE() << "bound a port in use";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(server->port())), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
    }
    AccountClient c(http, server->url());
    EXPECT_TRUE((Call<std::string>([&](auto d) { c.GetUtcTime(d); }).first.ok()));
}

TEST(AccountStore, ADamagedDatabaseIsRefusedAndLeftAsItIs) {
    auto dir = test::FreshFolder("damaged");
    auto path = dir / "accounts.db";
    AccountStoreOptions options;
    options.path = path.string();
    options.cheapPasswordHashes = true;
    options.log = [](std::string_view) {};

    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    std::vector<Case> cases = {
        {"not a database", [&] { std::ofstream(path, std::ios::binary) << std::string(8192, 'x'); }},
        {"a torn page",
         [&] {
             {
                 AccountStore store(options);
                 auto s = store.Register("ali_1", "secret1");
                 // Ten values of 3000 bytes make the database larger than the range overwritten
                 // below, which ends at byte 7104.
                 for (int i = 0; i < 10; ++i) {
                     store.SetData(s.value.token, {{"playerData" + std::to_string(i), std::string(3000, 'a')}}, "");
                 }
             }
             // SQLite could otherwise take intact pages from a leftover write-ahead log and hide
             // the damage.
             std::filesystem::remove(dir / "accounts.db-wal");
             // Opening for both input and output keeps the existing bytes; output alone would
             // truncate the file.
             std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
             // The write starts at byte 4104, so SQLite's header at the start of the file stays
             // intact. The file still looks like a database, and the damage has to be found
             // further in.
             f.seekp(4096 + 8);
             f << std::string(3000, '\xEE');
         }},
    };
    for (const auto& k : cases) {
        // Each case starts without a file. The torn-page case builds a valid store first, and
        // could not do so over the junk left by the case before it.
        std::filesystem::remove(path);
        k.damage();
        std::string before = ReadFile(path);
        try {
            AccountStore store(options);
            ADD_FAILURE() << k.what << ": opened";
        } catch (const AccountStoreError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(path.string()), std::string::npos) << what;
            EXPECT_NE(what.find("left as it is"), std::string::npos) << what;
        }
        EXPECT_EQ(ReadFile(path), before) << k.what << ": the file was changed";
    }
    std::filesystem::remove_all(dir);
}

/// frontveil-server in a child process, on a free port, stopped with the signal the test chooses.
class ServerProcess {
public:
    // Returns once the child has printed its first line, its output has ended, or 10 seconds have
    // passed without new output. After a good start `url()` is ready to use; if no port was
    // printed it stays empty.
    explicit ServerProcess(const std::string& dataDir) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = FRONTVEIL_SERVER;
        // `argv` needs writable character pointers, so each argument is a named string that lives
        // until the spawn call has returned.
        std::string port = "--port", zero = "0", data = "--data-dir", dir = dataDir;
        char* argv[] = {program.data(), port.data(), zero.data(), data.data(), dir.data(), nullptr};
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its copy of the write end. While it stays open, `read` can't report
        // end of output if the child exits early.
        close(out[1]);
        std::string line;
        pollfd p{out[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&p, 1, 10'000) > 0) {
            char b[128];
            ssize_t n = read(out[0], b, sizeof b);
            if (n <= 0) break;
            line.append(b, static_cast<std::size_t>(n));
        }
        close(out[0]);
        auto colon = line.rfind(':');
        EXPECT_EQ(line.rfind("listening on 127.0.0.1:", 0), 0u) << line;
        if (colon != std::string::npos)
            url_ = "http://127.0.0.1:" + std::to_string(std::atoi(line.c_str() + colon + 1));
    }
    // Ends a child that is still running when a failed assertion leaves the test early; after an
    // explicit `Stop` it does nothing.
    ~ServerProcess() { Stop(SIGKILL); }
    /// Sends `signal` and waits for the process to end; gives its wait status.
    int Stop(int signal) {
        if (pid_ <= 0) return -1;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        // Marks the child as reaped, so a second `Stop` returns -1. Passing 0 to `kill` would
        // signal the test's own process group.
        pid_ = 0;
        return status;
    }
    const std::string& url() const { return url_; }

private:
    pid_t pid_ = 0;
    std::string url_;
};

TEST(FrontveilServer, AnAcknowledgedWriteSurvivesKill9AndSigtermStopsCleanly) {
    auto dir = test::FreshFolder("kill9");
    HttpClient http;
    auto wait = [&](auto& flag) { ASSERT_TRUE(test::Pump(http, [&] { return flag.has_value(); })); };
    UserData expected;
    {
        ServerProcess host(dir.string());
        AccountClient c(http, host.url());
        std::optional<AccountStatus> registered;
        c.Register("ali_1", "secret1", [&](const AccountStatus& s, const SignInResult&) { registered = s; });
        wait(registered);
        ASSERT_TRUE(registered->ok()) << registered->ToJson();
        // Forty writes over ten keys; the server dies right after acknowledging the last one.
        std::map<std::string, std::string> last;
        for (int i = 0; i < 40; ++i) {
            // The last ten rounds decide the result: playerData3 is written in rounds 3, 13, 23
            // and 33 and ends as "round 33".
            std::string key = "playerData" + std::to_string(i % 10), value = "round " + std::to_string(i);
            std::optional<AccountStatus> written;
            c.UpdateUserData({{key, value}}, [&](const AccountStatus& s) { written = s; });
            wait(written);
            ASSERT_TRUE(written->ok()) << written->ToJson();
            last[key] = value;
        }
        // SIGKILL can't be caught, so no shutdown code gets a chance to flush. Whatever the next
        // process reads had to be in the files' contents already.
        host.Stop(SIGKILL);
        for (int i = 0; i < 10; ++i) {
            std::string key = "playerData" + std::to_string(i);
            expected.emplace_back(key, last[key]);
        }
    }
    // The second process gets the same folder but asks for a free port again, so it needs a new
    // client with the new address. Signing in also shows that the account itself survived.
    ServerProcess again(dir.string());
    AccountClient c(http, again.url());
    std::optional<AccountStatus> signedIn;
    c.Login("ali_1", "secret1", [&](const AccountStatus& s, const SignInResult&) { signedIn = s; });
    wait(signedIn);
    ASSERT_TRUE(signedIn->ok()) << signedIn->ToJson();
    std::vector<std::string> keys;
    for (const auto& [k, v] : expected) keys.push_back(k);
    std::optional<AccountStatus> read;
    UserData data;
    c.GetUserData(keys, [&](const AccountStatus& s, const UserData& d) {
        read = s;
        data = d;
    });
    wait(read);
    EXPECT_TRUE(read->ok());
    EXPECT_EQ(data, expected);
    // WIFEXITED is false for a process ended by the signal itself, so this requires the server to
    // handle SIGTERM and exit with 0.
    int status = again.Stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fv::accounts
