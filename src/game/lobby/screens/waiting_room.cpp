/*
 * Turns map files from the data folder into loadable scenes that show the map behind a card with
 * the room's name and players. RegisterWaitingRooms parses each file for its name and registers a
 * callback holding just the path; when such a scene is built, BuildWaitingRoom parses the file
 * again and creates the map, the camera and the screen. Registration takes its first index from
 * the scene count, so the game's numbered scenes have to be registered before it runs.
 */
#include "game/lobby/screens/waiting_room.h"

#include "engine/base/log.h"
#include "engine/content/map.h"
#include "engine/os/folders.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/builder.h"
#include "game/economy/ads/ad_boards.h"
#include "services/rooms/rooms.h"

#include <filesystem>

namespace fv::lobby {

using namespace ui::build;

namespace {

// Lowest build index a map scene takes: with 12 scenes registered the first map gets 20, with 23
// it gets 23.
constexpr int kFirstWaitingRoomIndex = 20;

std::string PlayerList() {
    std::string names;
    for (const rooms::Player* p : rooms::Rooms::client().players()) names += (names.empty() ? "" : ", ") + p->nickname;
    return names;
}

void BuildWaitingRoom(const std::string& file) {
    content::ModelLibrary library(DataRoot::Path() + "/models");
    content::MapDef map = content::LoadMap(file, library);
    content::LoadedMap loaded = content::BuildMap(map, library, Renderer::Current());
    BuildAdBoards(loaded.markers);
    Ref<Object> cameraObject = Object::Create("WelcomeCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->Add<Camera>();
    // The marker of this kind and name places the camera. Without one the camera keeps its default
    // transform; with several, the last wins.
    for (const auto& m : loaded.markers) {
        if (m.kind != "camera" || m.name != "WelcomeCamera") continue;
        cameraObject->transform().SetPosition(m.at);
        cameraObject->transform().SetRotation(Euler(m.turn));
    }
    ScreenSpec("WaitingRoom")
        .Children(
            Panel("WaitingCard")
                .Card()
                .At({0.5f, 1}, {0, -24})
                .Pivot({0.5f, 1})
                .Size(760, 200)
                .Children(
                    Label("RoomName")
                        .Bind([] {
                            auto* room = rooms::Rooms::client().room();
                            return room ? room->name : std::string();
                        })
                        .Literal()
                        .Title()
                        .Centered()
                        .At({0.5f, 1}, {0, -40})
                        .Size(700, 50),
                    Label("Players").Bind(PlayerList).Literal().Centered().At({0.5f, 1}, {0, -95}).Size(700, 40),
                    Label("Waiting").Key("lobby.no_match_yet").Dim().Centered().At({0.5f, 0}, {0, 30}).Size(700, 40)),
            Button("LeaveRoom")
                .Key("lobby.leave")
                .Icon("logout")
                .Primary()
                .At({0.5f, 0}, {0, 32})
                .Pivot({0.5f, 0})
                .Size(300, ui::theme::kTarget)
                .OnClick(ui::Handler{"LeaveRoom",
                                     [] {
                                         rooms::Rooms::client().LeaveRoom();
                                         Scenes::Load(1);
                                     }}))
        .Build();
}

}  // namespace

void RegisterWaitingRooms() {
    // The flag is set before the folder is read, so a call that fails there is not retried later
    // in the run.
    static bool registered = false;
    if (registered) return;
    registered = true;
    std::error_code error;
    // With the error_code overload a missing folder is reported through `error` instead of thrown,
    // and no map scenes are registered.
    std::filesystem::directory_iterator files(DataRoot::Path() + "/maps", error);
    if (error) return;
    // Past the scenes that the game registers by number (the range, the tutorial).
    int next = std::max(kFirstWaitingRoomIndex, Scenes::Count());
    for (const auto& entry : files) {
        if (entry.path().extension() != ".json") continue;
        std::string file = entry.path().string();
        std::string name;
        // A file that fails to parse is logged and skipped, so one broken map does not keep the
        // others out.
        try {
            content::ModelLibrary library(DataRoot::Path() + "/models");
            name = content::LoadMap(file, library).name;
        } catch (const std::exception& e) {
            log::Warn("[Menu] {}", e.what());
            continue;
        }
        // This also settles two files with the same map name: the one visited first is kept, and
        // directory order is unspecified.
        if (name.empty() || Scenes::Has(name)) continue;
        // The path is captured by value because the callback runs after the loop's string is gone.
        // `next` advances only here, so skipped files leave no gaps in the indices.
        Scenes::Register(next++, name, [file](SceneBuild& build) { build.Then([file] { BuildWaitingRoom(file); }); });
    }
}

}  // namespace fv::lobby
