// The main path over real sockets: frontveil-server on loopback and two game clients.
#include "services/rooms/room_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fv::rooms {
namespace {

/// frontveil-server as a child process, with its output read back.
class ServerProcess {
public:
    // `args` is taken by value because the child's arguments are built inside it: the program goes
    // in front and a private data folder at the end. Standard output and standard error get
    // separate pipes, so `Line` and `Wait` can read them independently.
    explicit ServerProcess(std::vector<std::string> args) {
        // `mkdtemp` replaces the X characters in place, so it needs a writable array and not a
        // string literal.
        char folder[] = "/tmp/frontveil-server-test-XXXXXX";
        dataDir_ = mkdtemp(folder);
        args.push_back("--data-dir");
        args.push_back(dataDir_);
        int out[2], err[2];
        EXPECT_EQ(pipe(out), 0);
        EXPECT_EQ(pipe(err), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        // The program has to be inserted before the pointers are collected below. Inserting into
        // the vector moves its strings and would leave earlier pointers dangling.
        args.insert(args.begin(), FRONTVEIL_SERVER_PROGRAM);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's write ends closed, the reads see end of file once the child is gone.
        // Otherwise the loop in `Wait` would block for good.
        close(out[1]);
        close(err[1]);
        out_ = fdopen(out[0], "r");
        err_ = fdopen(err[0], "r");
    }
    ~ServerProcess() {
        // `Wait` sets `pid_` to -1 once the child is reaped. The check matters because `kill` with
        // -1 would signal every process the user may signal. The child is ended before its data
        // folder is removed.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        fclose(out_);
        fclose(err_);
        std::filesystem::remove_all(dataDir_);
    }
    /// The first line of its standard output; empty at its end.
    std::string Line() {
        // Blocks until a newline, 255 characters or end of file. The newline stays in the result,
        // and callers cut it off.
        char buffer[256];
        return fgets(buffer, sizeof buffer, out_) ? std::string(buffer) : std::string();
    }
    /// Asks it to stop, waits for it, and returns its exit status and what it wrote on standard error.
    int Stop(std::string& log) {
        kill(pid_, SIGTERM);
        return Wait(log);
    }
    // Used directly for a child that should end by itself. Text is appended to `log`, so what an
    // earlier call collected is kept.
    int Wait(std::string& log) {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, err_)) log += buffer;
        // A death by signal becomes 128 plus its number, as in a shell: SIGKILL, 9, gives 137. A
        // crash therefore can't pass for exit status 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    std::string dataDir_;
    FILE* out_;
    FILE* err_;
};

// Seconds since the first call, from a clock that can't jump backwards. The room clients and the
// timeout in `RunUntil` share it.
double Now() {
    static auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Dispatches the listed clients in turn, then tests the condition, for up to 10 seconds. A client
// left out of the list gets no `Dispatch` here, so a condition that depends on its progress needs
// it listed.
bool RunUntil(std::vector<RoomClient*> clients, const std::function<bool()>& done) {
    for (double end = Now() + 10; Now() < end;) {
        for (auto* c : clients) c->Dispatch();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Receives calls and stream data for one client. It records the argument of each "Hit" in order
// and counts the stream reads that bring back the value `WriteStream` sends.
struct Heard : ViewReceiver {
    std::vector<int> hits;
    int states = 0;
    CallTable table;
    Heard() {
        // The handler captures `this`, so the object has to stay where it was constructed.
        table.On<int>("Hit", [this](const CallInfo&, int v) { hits.push_back(v); });
    }
    CallTable::Outcome ReceiveCall(const std::string& n, const net::Array& a, const CallInfo& i) override {
        return table.Run(n, a, i);
    }
    bool WriteStream(net::Writer& out) override {
        out.F32(1.5f);
        return true;
    }
    // 1.5 has an exact binary form, so equality is a fair test of an unchanged value.
    void ReadStream(net::Reader& in, const StreamInfo&) override { states += in.F32() == 1.5f; }
};

TEST(ServerProgram, TwoClientsPlayARoomOverLoopbackAndTheServerStopsCleanly) {
    ServerProcess server({"--port", "0"});
    std::string line = server.Line();
    ASSERT_EQ(line.rfind("listening on 127.0.0.1:", 0), 0u) << line;
    std::string address = line.substr(13, line.size() - 14);

    // The web services answer on TCP at the same port number.
    int tcp = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1))));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    EXPECT_EQ(connect(tcp, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    close(tcp);

    auto client = [&](const char* nick) {
        auto c = std::make_unique<RoomClient>(Now);
        c->settings().server = address;
        c->SetAppVersion("1.45");
        c->SetNickname(nick);
        EXPECT_TRUE(c->Connect());
        return c;
    };
    auto a = client("Alice"), b = client("Bob");
    ASSERT_TRUE(RunUntil({a.get(), b.get()}, [&] { return a->IsConnectedAndReady() && b->IsConnectedAndReady(); }));
    RoomOptions options;
    options.maxPlayers = 4;
    options.props = {{"MapName", "Ice Town"}};
    ASSERT_TRUE(a->JoinOrCreateRoom("Loopback", options));
    // Alice must be in the room before Bob asks, so that she creates it and he joins it.
    ASSERT_TRUE(RunUntil({a.get()}, [&] { return a->InRoom(); }));
    ASSERT_TRUE(b->JoinOrCreateRoom("Loopback", options));
    ASSERT_TRUE(RunUntil({a.get(), b.get()}, [&] { return b->InRoom() && a->players().size() == 2; }));

    Heard onA, onB;
    // Both clients register under the same number, which is how a call or stream from one finds
    // its receiver on the other.
    a->Register(100, &onA), b->Register(100, &onB);
    uint32_t soldier = a->Spawn("Soldier", {}, {1, 0, 0, 0}, false);
    a->Register(soldier, &onA), b->Register(soldier, &onB);
    a->SetRoomProperties({{"RT", 270}, {"GameStatus", 0}});
    for (int i = 0; i < 5; ++i) a->Call(100, "Hit", Target::All, {i});
    ASSERT_TRUE(RunUntil({a.get(), b.get()}, [&] { return onB.hits.size() == 5 && onB.states >= 3; }));
    EXPECT_EQ(onB.hits, (std::vector<int>{0, 1, 2, 3, 4}));
    // `Target::All` includes the caller, so Alice's own receiver has the same five hits.
    EXPECT_EQ(onA.hits, onB.hits);
    EXPECT_EQ(b->roomProperties().Get<int>("RT").value, 270);
    EXPECT_GT(b->roomTime(), 100);
    EXPECT_GT(b->roundTripTime(), -1);

    // In the background a thread of the client's keeps the connection for its set time, and no more.
    b->SetKeepAliveInBackground(1);
    b->SetInBackground(true);
    // Half a second is inside the keep-alive of 1 second. The test makes no `Dispatch` calls
    // meanwhile, so the connection has to be kept up without them.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    b->SetInBackground(false);
    EXPECT_TRUE(b->InRoom());
    b->SetInBackground(true);
    // 1.3 seconds is past the limit, so this time Bob must be disconnected and has to connect and
    // join again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    b->SetInBackground(false);
    EXPECT_FALSE(b->IsConnected());
    ASSERT_TRUE(b->Connect());
    ASSERT_TRUE(RunUntil({a.get(), b.get()}, [&] { return b->IsConnectedAndReady(); }));
    ASSERT_TRUE(b->JoinRoom("Loopback"));
    ASSERT_TRUE(RunUntil({a.get(), b.get()}, [&] { return b->InRoom(); }));

    a->LeaveRoom();
    // Alice's departure must have two effects for Bob: he becomes master, and the soldier she
    // spawned disappears.
    ASSERT_TRUE(RunUntil({a.get(), b.get()}, [&] { return b->isMasterClient() && !b->FindObject(soldier); }));
    a->Disconnect();
    b->Disconnect();
    for (int i = 0; i < 10; ++i) a->Dispatch(), b->Dispatch();

    std::string log;
    EXPECT_EQ(server.Stop(log), 0);
    EXPECT_NE(log.find("Alice joined \"Loopback\""), std::string::npos) << log;
    EXPECT_NE(log.find("Alice left \"Loopback\""), std::string::npos) << log;
}

TEST(ServerProgram, APortInUseIsAClearError) {
    ServerProcess first({"--port", "0"});
    std::string line = first.Line();
    std::string port = line.substr(line.rfind(':') + 1);
    // Removes the newline that `Line` keeps, leaving just the digits for the command line.
    port.pop_back();
    ServerProcess second({"--port", port});
    std::string log;
    // No signal is sent: the second server has to give up by itself with status 1, while the first
    // keeps running until it is stopped below.
    EXPECT_EQ(second.Wait(log), 1);
    EXPECT_NE(log.find("in use"), std::string::npos) << log;
    EXPECT_EQ(first.Stop(log), 0);
}

}  // namespace
}  // namespace fv::rooms
