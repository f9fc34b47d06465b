// The menu's cost: building every menu screen with its 47 flags, a steady frame of it, and the room
// choices over a long room list.
#include "engine/os/settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/localization.h"
#include "engine/ui/widget.h"
#include "game/lobby/room_rules.h"
#include "game/lobby/screens/menu_screens.h"
#include "tools/bench/bench.h"

#include <chrono>
#include <filesystem>

namespace {

FV_BENCH("lobby_menu", "every menu screen at 1280x720: build, one frame; the team search over 5000 listed rooms", [] {
    using namespace fv;
    Engine engine(std::make_unique<SimulatedClock>());
    Settings::Use(Settings{});
    ui::Ui::Reset();
    ui::Ui::Load(bench::DataFolder());
    ui::Localization::Load(bench::DataFolder());
    ui::Ui::SetScreenSize(1280, 720);

    auto start = std::chrono::steady_clock::now();
    lobby::BuildMenuScreens();
    engine.Frame();
    double build = bench::MsSince(start);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 60; ++i) engine.Frame();
    double frame = bench::MsSince(start) / 60;

    // The worst list: every room fails the last rule but one at the end.
    std::vector<net::RoomInfo> rooms(5000);
    for (size_t i = 0; i < rooms.size(); ++i) {
        rooms[i].name = "Room " + std::to_string(i);
        rooms[i].players = 1;
        rooms[i].maxPlayers = 4;
        rooms[i].props = {
            {"GameMode", "TDM"}, {"MapName", i + 1 == rooms.size() ? "Street" : "Ice Town"}, {"RT", 300.f}};
    }
    start = std::chrono::steady_clock::now();
    size_t picked = 0;
    for (int i = 0; i < 100; ++i) picked += lobby::PickTeamRoom(rooms, "Street").value_or(0);
    double search = bench::MsSince(start) * 1000 / 100;
    ui::Ui::Reset();
    return std::vector<bench::Figure>{{"build_ms", build, "ms"},
                                      {"frame_ms", frame, "ms"},
                                      {"team_search_5000_us", search, "us"},
                                      {"picked", picked / 100.0, "index"},
                                      {"rss_mib", bench::ResidentMiB(), "MiB"}};
});

}  // namespace
