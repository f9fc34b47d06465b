// 500 full rooms on one frontveil-server: 2,000 clients on loopback, each room with four players and
// six bots streaming ten states a second. Measures the delay from a client's send to another client's
// receipt, and the server's memory and processor use.
#include "engine/base/log.h"
#include "net/enet/enet_link.h"
#include "services/rooms/room_client.h"
#include "tools/bench/bench.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Run starts the server as a child process and divides the rooms among four threads, each running
// Play on a Share of its own. Play connects its clients, fills the rooms, registers the views and
// then keeps servicing the network until `phase` reaches 3. A BenchView puts the time of sending
// into its stream, and the view that reads it on another client subtracts that from the present
// time. The threads share only the recording flag, `ready` and `phase`; the delays are merged
// after the threads have been joined.
extern char** environ;

namespace {

using namespace fv;

// Seconds on the steady clock, counted from an arbitrary start. Times can be compared between
// clients because all of them live in this one process. The room clients use it as their clock as
// well.
double Wall() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Set by Run while the threads are reading, hence atomic. Delays heard outside the measured span
// are dropped.
std::atomic<bool> g_recording{false};

/// A soldier or bot: it streams a pose stamped with the wall clock, and times what it hears.
struct BenchView : rooms::ViewReceiver {
    std::vector<float>* delays = nullptr;  // its thread's; none for the owner's own view
    rooms::CallTable::Outcome ReceiveCall(const std::string&, const net::Array&, const rooms::CallInfo&) override {
        return rooms::CallTable::Outcome::Ran;
    }
    bool WriteStream(net::Writer& out) override {
        // The time must come first, since ReadStream reads just that and leaves the rest. The
        // vector and the rotation are there to give the message the size of a pose.
        out.F64(Wall());
        out.Vec({1, 2, 3});
        out.Rot({1, 0, 0, 0});
        return true;
    }
    void ReadStream(net::Reader& in, const rooms::StreamInfo&) override {
        double sent = in.F64();
        // The subtraction is done in double and only the small result becomes a float. A float
        // near 100,000 s moves in steps of about 8 ms, too coarse for these delays. A stream too
        // short to hold the time fails ok() and is not counted.
        if (delays && g_recording && in.ok()) delays->push_back(static_cast<float>(Wall() - sent));
    }
};

// A pid of -1 or a port of 0 means that the start failed; Run tests both.
struct ServerChild {
    pid_t pid = -1;
    int port = 0;
    std::string dataDir;
};

ServerChild StartServer() {
    char self[4096];
    // readlink does not end the text with a zero, so the string is made from the returned length.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string program = std::string(self, n > 0 ? static_cast<size_t>(n) : 0);
    // The server is looked for beside this program: /opt/x/bin/frontveil-bench gives
    // /opt/x/bin/frontveil-server.
    program = program.substr(0, program.rfind('/') + 1) + "frontveil-server";
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server's standard output goes into the pipe, where its first line is read for the port;
    // its errors are discarded.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    std::string portArg = "0";
    char folder[] = "/tmp/frontveil-bench-XXXXXX";
    std::string dataDir = mkdtemp(folder);
    char* argv[] = {program.data(), const_cast<char*>("--port"),
                    portArg.data(), const_cast<char*>("--data-dir"),
                    dataDir.data(), nullptr};
    ServerChild child;
    child.dataDir = dataDir;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv, environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own writing end. Otherwise a server that exits without printing
    // would leave fgets waiting for ever instead of meeting the end of the pipe.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char line[256] = {};
    if (child.pid > 0 && fgets(line, sizeof line, f)) {
        // The port is what follows the last colon, so colons earlier in the line do no harm. A
        // line ending in `:5055` gives 5055, and one without a colon gives 0.
        const char* colon = std::strrchr(line, ':');
        child.port = colon ? std::atoi(colon + 1) : 0;
    }
    fclose(f);
    return child;
}

/// From /proc: resident and peak memory in MiB, and processor seconds used.
struct Usage {
    double rss = 0, peak = 0, cpu = 0;
};

Usage UsageOf(pid_t pid) {
    Usage u;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) u.rss = std::stod(line.substr(6)) / 1024.0;
        if (line.rfind("VmHWM:", 0) == 0) u.peak = std::stod(line.substr(6)) / 1024.0;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    // The second field is the program's name in brackets, which may itself hold spaces or
    // brackets. Reading therefore starts two characters after the last closing one, at field 3.
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    // `i` is the field's number as proc counts them, from 3. Fields 14 and 15 are user and system
    // time in clock ticks: at 100 ticks a second, 250 and 50 make 3 s.
    for (int i = 3; fields >> field && i <= 15; ++i)
        if (i == 14 || i == 15) ticks += std::stol(field);
    u.cpu = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return u;
}

/// One thread's share of the rooms: its clients, their pools, and what they heard.
struct Share {
    // Declared before the clients so that it is destroyed after them: each client's connect
    // function holds a bare pointer to its pool.
    std::vector<std::unique_ptr<net::EnetClientPool>> pools;
    std::vector<std::unique_ptr<rooms::RoomClient>> clients;
    std::vector<std::unique_ptr<BenchView>> views;
    std::vector<float> delays;
    bool connected = false, joined = false;

    // The first round takes in what has arrived, Dispatch handles it, and the second sends what
    // that produced at once rather than a turn later.
    void Turn() {
        for (auto& p : pools) p->Service(0);
        for (auto& c : clients) c->Dispatch();
        for (auto& p : pools) p->Service(0);
    }
    // Runs turns without sleeping until `done` holds or the time is up, so no pause of its own
    // adds to the delays. A `done` that stays false makes it a wait that keeps the network alive.
    bool Until(double seconds, const std::function<bool()>& done) {
        for (double end = Wall() + seconds; Wall() < end;) {
            Turn();
            if (done()) return true;
        }
        return false;
    }
};

// The threads must divide the rooms evenly, since Run uses whole-number division: 500 / 4 gives
// 125 rooms, so 500 clients, to each. With three threads two rooms would be left out.
constexpr int kRooms = 500, kPerRoom = 4, kBots = 6, kThreads = 4, kPoolsPerThread = 2;

void Play(Share& share, int firstRoom, int rooms, int port, std::atomic<int>& ready, std::atomic<int>& phase) {
    const int count = rooms * kPerRoom;
    for (int i = 0; i < kPoolsPerThread; ++i)
        share.pools.push_back(std::make_unique<net::EnetClientPool>(count / kPoolsPerThread + 1));
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<rooms::RoomClient>(Wall);
        rooms::Transport t;
        // Clients alternate between the pools, 250 in each of the two, which have room for 251.
        net::EnetClientPool* pool = share.pools[i % kPoolsPerThread].get();
        t.connect = [pool, port](std::string&) { return pool->Connect("127.0.0.1", static_cast<uint16_t>(port)); };
        c->SetTransport(t);
        c->SetAppVersion("1.45");
        c->SetNickname("bench " + std::to_string(firstRoom * kPerRoom + i));
        share.clients.push_back(std::move(c));
    }
    // Players arrive over a few seconds, not all in one millisecond.
    for (size_t i = 0; i < share.clients.size(); ++i) {
        share.clients[i]->Connect();
        // After every 25 clients the network is served for 50 ms, so 500 clients take about a
        // second to start.
        if (i % 25 == 24) share.Until(0.05, [] { return false; });
    }
    auto all = [&](auto pred) {
        return std::all_of(share.clients.begin(), share.clients.end(), [&](auto& c) { return pred(*c); });
    };
    // A timeout does not end the run; it shows up as a 0 in the figures.
    share.connected = share.Until(30, [&] { return all([](auto& c) { return c.IsConnectedAndReady(); }); });
    rooms::RoomOptions options;
    options.maxPlayers = kPerRoom;
    options.props = {{"MapName", "Ice Town"}, {"GameMode", "TDM"}};
    // Four neighbouring clients share a room: with firstRoom 125, clients 4 to 7 go to room 126.
    // The first to arrive creates it.
    for (int i = 0; i < count; ++i)
        share.clients[i]->JoinOrCreateRoom("Bench " + std::to_string(firstRoom + i / kPerRoom), options);
    // Waiting for full rooms matters for what follows, which asks each client whether it is the
    // master and what its actor number is.
    share.joined = share.Until(30, [&] {
        return all([](auto& c) { return c.InRoom() && c.players().size() == static_cast<size_t>(kPerRoom); });
    });

    // The master runs six bots besides its soldier; every view is registered on every client of the
    // room, so each client reads the others' states.
    for (auto& c : share.clients)
        for (int s = 0; s < (c->isMasterClient() ? 1 + kBots : 1); ++s) c->Spawn("Soldier", {}, {1, 0, 0, 0}, s > 0);
    for (size_t i = 0; i < share.clients.size(); ++i) {
        // The first client of this one's room: for i = 6 it is 4, so j runs from 4 to 7.
        size_t first = i / kPerRoom * kPerRoom;
        for (size_t j = first; j < first + kPerRoom; ++j) {
            auto& owner = share.clients[j];
            if (!owner->localPlayer()) continue;
            // View numbers are counted per actor and start at 1, in the order of the spawns above.
            // The master has seven and the others one each, so every client of a full room
            // registers ten.
            uint32_t base = static_cast<uint32_t>(owner->localPlayer()->actor) * net::kViewsPerActor;
            for (int s = 1; s <= (owner->isMasterClient() ? 1 + kBots : 1); ++s) {
                share.views.push_back(std::make_unique<BenchView>());
                share.views.back()->delays = j == i ? nullptr : &share.delays;
                share.clients[i]->Register(base + static_cast<uint32_t>(s), share.views.back().get());
            }
        }
    }
    // Reserved before recording so that growing the vector does not hold up a thread and lengthen
    // the delays it measures. At ten states a second a thread hears about 37,500 a second, some
    // 190,000 in the span.
    share.delays.reserve(1'000'000);
    // Comes after the last registration, because Run takes it as the sign that this share is
    // streaming.
    ++ready;
    while (phase < 3) share.Turn();
    // The further turns let the disconnects go out before the pools are destroyed.
    for (auto& c : share.clients) c->Disconnect();
    for (int i = 0; i < 20; ++i) share.Turn();
}

std::vector<bench::Figure> Run() {
    log::SetLevel(log::Level::Warn);
    ServerChild server = StartServer();
    if (server.pid <= 0 || server.port == 0) return {{"error_no_server", 1, ""}};

    std::vector<Share> shares(kThreads);
    std::atomic<int> ready{0}, phase{0};
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(Play, std::ref(shares[t]), t * kRooms / kThreads, kRooms / kThreads, server.port,
                             std::ref(ready), std::ref(phase));
    for (double end = Wall() + 120; ready < kThreads && Wall() < end;)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Cleared before the flag is set, because views append only while it is set.
    for (auto& s : shares) s.delays.clear();
    g_recording = true;
    // Read at both ends of the span, so the server's work for connecting and joining is left out.
    // 3.5 s of processor time in 5 s comes out as 0.7 cores.
    Usage before = UsageOf(server.pid);
    double start = Wall();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    double seconds = Wall() - start;
    Usage after = UsageOf(server.pid);
    g_recording = false;
    // Releases the threads from their loop. They are joined before the server is stopped, so they
    // disconnect from a running one, and before their delays are read, since one may still be
    // appending.
    phase = 3;
    for (auto& t : threads) t.join();
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
    std::filesystem::remove_all(server.dataDir);

    std::vector<float> delays;
    bool connected = true, joined = true;
    for (auto& s : shares) {
        delays.insert(delays.end(), s.delays.begin(), s.delays.end());
        connected &= s.connected;
        joined &= s.joined;
    }
    std::sort(delays.begin(), delays.end());
    // Picks from the sorted list without interpolating and turns seconds into milliseconds: of
    // 1,000 delays, q = 0.99 takes index 990. The clamp keeps the index inside the list, and an
    // empty list gives 0.
    auto at = [&](double q) {
        return delays.empty() ? 0.0
                              : 1000.0 * delays[std::min(delays.size() - 1, static_cast<size_t>(q * delays.size()))];
    };
    return {{"clients_connected", connected ? 1.0 : 0.0, ""},
            {"rooms_full", joined ? 1.0 : 0.0, ""},
            {"states_received_per_s", static_cast<double>(delays.size()) / seconds, "1/s"},
            {"relay_delay_p50_ms", at(0.5), "ms"},
            {"relay_delay_p99_ms", at(0.99), "ms"},
            {"server_cpu_share", (after.cpu - before.cpu) / seconds, "cores"},
            {"server_rss_mib", after.rss, "MiB"},
            {"server_peak_mib", after.peak, "MiB"}};
}

FV_BENCH("rooms_500",
         "500 full rooms on one server over loopback: 2,000 clients, 4 players and 6 bots streaming in each", Run);

}  // namespace
