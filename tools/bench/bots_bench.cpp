// The bots' cost. bots_round: one soldier and six bots on an arena with nothing drawn, in
// processor time per simulated second. bots_room_bytes: a full room of four players and six bots,
// and the payload a client that is not the master receives and sends each second.
#include "engine/animation/library.h"
#include "engine/base/random.h"
#include "engine/os/folders.h"
#include "engine/scene/scene.h"
#include "game/ai/ai_rules.h"
#include "game/ai/bot_arena.h"
#include "game/ai/local_bot_match.h"
#include "game/ai/networked_spawner.h"
#include "game/ai/templates/bot_template.h"
#include "game/core/game_settings.h"
#include "game/match/player_network_info.h"
#include "game/player/templates/soldier_template.h"
#include "net/wire.h"
#include "services/rooms/rooms.h"
#include "tools/bench/bench.h"

#include <ctime>
#include <filesystem>

namespace {

using namespace fv;

// Looks beside the program first, so an installed bench works from any working directory. The
// fallback "data" is relative to the working directory.
std::string Data() {
    auto installed = std::filesystem::path(ProgramFolder()) / ".." / "share" / "frontveil";
    return std::filesystem::is_directory(installed) ? installed.string() : "data";
}

// Processor time of the whole process, not wall time: time spent waiting does not count, and work
// on several threads adds up.
double ProcessSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The data root must be set first, because the animations' path is resolved through it. Each case
// calls this itself, so either can run alone.
void Load() {
    DataRoot::Use(Data());
    AnimationLibrary::LoadFolder(DataRoot::File("animations"));
    RegisterSoldierTemplate();
    RegisterBotTemplates();
}

/// A link that counts what passes it.
struct CountingLink : net::ClientLink {
    // The link owns `inner` but only borrows the two counters. They have no defaults, so all three
    // must be set before the first Send or Poll, and the counters must outlive the link.
    std::unique_ptr<net::ClientLink> inner;
    size_t* sent;
    size_t* received;
    // The size is read before the data is moved on; afterwards the buffer could be empty.
    void Send(net::Channel channel, net::Bytes data) override {
        *sent += data.size();
        inner->Send(channel, std::move(data));
    }
    // Counts only events that carry received data; the others pass through uncounted. False means
    // that the inner link had no event to give.
    bool Poll(net::LinkEvent& event) override {
        if (!inner->Poll(event)) return false;
        if (event.type == net::LinkEvent::Received) *received += event.data.size();
        return true;
    }
    void Service() override { inner->Service(); }
    void Close() override { inner->Close(); }
};

/// A remote player's soldier: it streams what a soldier streams, from where it stands.
struct RemoteSoldier : rooms::ViewReceiver {
    Vec3 at{0};
    // Accepts every call and does nothing with it, reporting it as run.
    rooms::CallTable::Outcome ReceiveCall(const std::string&, const net::Array&, const rooms::CallInfo&) override {
        return rooms::CallTable::Outcome::Ran;
    }
    bool WriteStream(net::Writer& out) override {
        // Moves a little at each write, so that successive streams differ.
        at.x += 0.05f;
        out.Vec(at), out.Vec(at + Vec3(0, 1.6f, 100)), out.Int(12), out.U8(0), out.Int(0), out.Int(1000), out.Int(150);
        return true;
    }
};

}  // namespace

// The clock steps 1/60 s, so 60 engine frames make one simulated second. The fixed seed gives each
// run the same random sequence.
FV_BENCH("bots_round", "one soldier and six bots fighting on Ice Town for 60 simulated s, nothing drawn", [] {
    Engine engine(std::make_unique<SimulatedClock>(1.0 / 60));
    Load();
    Random::Seed(5);
    GameSettings::ourTeam = 1;
    auto arena = BuildBotArena("ice_town", true);
    Vec3 at = arena.match->teamASpawnPoints.front()->position();
    auto soldier = Object::Instantiate(kSoldierTemplate, at + Vec3(0, 0.05f, 0));
    soldier->AddWith<PlayerNetworkInfo>([](PlayerNetworkInfo& i) { i.teamID = 1; });
    // Two simulated seconds pass before the processor time is read, which keeps the start of the
    // match out of the figure.
    for (int i = 0; i < 120; ++i) engine.Frame();
    const int seconds = 60;
    double start = ProcessSeconds();
    for (int i = 0; i < seconds * 60; ++i) engine.Frame();
    double used = ProcessSeconds() - start;
    // Adds both teams' scores, including any from the two seconds before the timing. It shows
    // whether the bots really fought while they were measured.
    int score = arena.match->teamAScore + arena.match->teamBScore;
    // For example, 1.2 s of processor time over 60 simulated seconds gives 20 ms per second.
    return std::vector<bench::Figure>{{"cpu_ms_per_s", used * 1000 / seconds, "ms"},
                                      {"kills", static_cast<double>(score), ""}};
});

FV_BENCH("bots_room_bytes", "a room of four players and six bots: a client that is not the master, per second", [] {
    Engine engine(std::make_unique<SimulatedClock>(1.0 / 60));
    Load();
    Random::Seed(6);
    // The other clients read the engine's simulated clock, so their time advances with the frames
    // run here and not with the wall clock.
    auto now = [] { return Engine::Current().clock().Now(); };
    auto& master = rooms::Rooms::client();
    rooms::Rooms::Attach(engine);
    master.SetAppVersion("bench-bots");
    // Declared before the clients, so that the counters outlive the link that points to them.
    size_t sent = 0, received = 0;
    std::vector<std::unique_ptr<rooms::RoomClient>> others;
    for (int i = 0; i < 3; ++i) {
        auto client = std::make_unique<rooms::RoomClient>(now);
        client->SetAppVersion("bench-bots");
        rooms::Transport embedded = rooms::EmbeddedTransport(now);
        // Only the first of the three clients gets the counting link; the figures are that
        // client's share, not the room's total.
        if (i == 0) {
            rooms::Transport counted = embedded;
            // `embedded` is captured by value because connect is called later, when this pass's
            // local is gone. If the inner connection fails, null is returned and the error text
            // stays as the inner call left it.
            counted.connect = [embedded, &sent, &received](std::string& error) -> std::unique_ptr<net::ClientLink> {
                auto link = std::make_unique<CountingLink>();
                link->inner = embedded.connect(error);
                if (!link->inner) return nullptr;
                link->sent = &sent;
                link->received = &received;
                return link;
            };
            client->SetTransport(counted);
        } else {
            client->SetTransport(embedded);
        }
        others.push_back(std::move(client));
    }
    // The other clients are not attached to the engine, so each must be dispatched by hand before
    // every frame.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            for (auto& c : others) c->Dispatch();
            engine.Frame();
        }
    };
    master.Connect();
    for (auto& c : others) c->Connect();
    frames(30);
    // The master enters first and gets ten frames before the others ask to join, since they join
    // by name a room that must already exist.
    master.JoinOrCreateRoom("BenchBots", {});
    frames(10);
    for (auto& c : others) c->JoinRoom("BenchBots");
    frames(10);

    auto arena = BuildBotArena("ice_town", false);
    arena.match->AIRespawn();
    // Fills slots 0 to 5, with the team taken from the slot. The bots are created after the other
    // clients were given time to join.
    for (int slot = 0; slot < 6; ++slot) arena.spawner->CreateMod(RilvexAI::SlotTeam(slot), slot);
    Vec3 a = arena.match->teamASpawnPoints.front()->position();
    rooms::Rooms::Instantiate(kSoldierTemplate, a + Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0));
    std::vector<std::unique_ptr<RemoteSoldier>> soldiers;
    for (auto& c : others) {
        auto s = std::make_unique<RemoteSoldier>();
        s->at = arena.match->teamBSpawnPoints.front()->position();
        uint32_t view = c->Spawn(kSoldierTemplate, s->at, Quat(1, 0, 0, 0), false);
        // The client is handed a plain pointer. Moving the unique_ptr into `soldiers` does not
        // move the object, so the pointer stays valid.
        c->Register(view, s.get());
        soldiers.push_back(std::move(s));
    }
    frames(60 * 5);
    // Zeroed after five simulated seconds, so that the traffic of joining and spawning is left out
    // and only the running match is counted.
    sent = received = 0;
    const int seconds = 30;
    frames(60 * seconds);
    // Total payload over 30 seconds: 45000 bytes give 1500 a second. Only the data handed to the
    // link is counted, not what a network would add around it.
    double in = static_cast<double>(received) / seconds, out = static_cast<double>(sent) / seconds;
    for (auto& c : others) c->LeaveRoom();
    master.LeaveRoom();
    frames(5);
    return std::vector<bench::Figure>{{"received_bytes_per_s", in, "B"}, {"sent_bytes_per_s", out, "B"}};
});
