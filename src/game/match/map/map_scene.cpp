#include "game/match/map/map_scene.h"

#include "engine/base/log.h"
#include "engine/content/map.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/os/folders.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "game/core/game_settings.h"
#include "game/economy/ads/ad_boards.h"
#include "game/match/buy/buy_menu.h"
#include "game/match/dressing/scene_dressing.h"
#include "game/match/effects/particle_manager.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/hud/reward_system.h"
#include "game/match/map/spawn_manager.h"
#include "game/match/room/room_controller.h"
#include "game/match/screens/scoreboard.h"
#include "game/match/session/combo_manager.h"
#include "game/match/templates/room_controller_template.h"
#include "game/player/fps_mouse_look.h"
#include "game/player/hit_box.h"
#include "game/player/network/local_soldier.h"
#include "game/player/network/player_network.h"
#include "game/player/room_ui.h"
#include "game/player/templates/soldier_dress.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace fv {

void SpawnManager::HandTo(RoomController& rc) const {
    rc.teamASpawnPoints = SpawnPointsA;
    rc.teamBSpawnPoints = SpawnPointsB;
    if (WelcomeCamera) rc.welcomeCamera = Ref<Object>(&WelcomeCamera->gameObject());
}

namespace {

constexpr int kFirstMapSceneIndex = 20;

/// Lays the nav mesh over the map once the scene is awake: only then does the physics world know
/// the map's colliders, walls included.
class NavMeshBake : public Component {
public:
    void Start() override { NavMesh::BuildFromPhysics(); }
};

void BuildMapScene(const std::string& file) {
    content::ModelLibrary library(DataRoot::Path() + "/models");
    content::MapDef map = content::LoadMap(file, library);
    content::LoadedMap loaded = content::BuildMap(map, library, Renderer::Current());
    BuildAdBoards(loaded.markers);
    BuildMatchFigures();
    Object::Create("NavMeshBake")->Add<NavMeshBake>();  // where the bots walk

    auto managerObject = Object::Create("SpawnManager");
    auto& manager = managerObject->Add<SpawnManager>();
    Ref<Transform> markers;
    for (Transform* child : loaded.root->transform().children())
        if (child->gameObject().name() == "Markers") markers = Ref<Transform>(child);
    // The marker objects stand in the order of the map's markers.
    std::vector<Ref<Transform>> markerObjects;
    if (markers)
        for (size_t i = 0; i < loaded.markers.size() && i < static_cast<size_t>(markers->childCount()); ++i) {
            const content::Marker& m = loaded.markers[i];
            Ref<Transform> t(&markers->GetChild(static_cast<int>(i)));
            markerObjects.push_back(t);
            if (m.kind == "spawn" && m.team == "A") manager.SpawnPointsA.push_back(t);
            if (m.kind == "spawn" && m.team == "B") manager.SpawnPointsB.push_back(t);
            if (m.name.rfind("AmmoSpot", 0) == 0) t->gameObject().AddWith<AmmoSpot>([&](AmmoSpot& s) { s.thisT = t; });
        }

    DressArena(loaded.markers, markerObjects, &map.blocks);

    // The spectator's camera: it looks over the arena while the player picks a side, and orbits the
    // killer after a death.
    Ref<Object> camera = Object::Create("WelcomeCamera");
    camera->SetTag("MainCamera");
    camera->AddWith<Camera>([](Camera& c) { c.depth = -1; });
    for (const auto& m : loaded.markers)
        if (m.kind == "camera" && m.name == "WelcomeCamera") {
            camera->transform().SetPositionAndRotation(m.at, Euler(m.turn));
            camera->Get<Camera>()->fieldOfView = m.fov;
        }
    camera->AddWith<FPSMouseLook>([](FPSMouseLook& l) { l.axes = FPSMouseLook::RotationAxes::MouseOrbit; });
    manager.WelcomeCamera = Ref<Transform>(&camera->transform());

    Object::Create("RoomUI")->Add<RoomUI>();
    ParticleManager::Furnish(*Object::Create("Effects"));
    // The streaks count the round's kills into the reward counters, which the round's table reads.
    Ref<Object> score = Object::Create("MatchScore");
    score->Add<RewardSystem>();
    score->Add<ComboManager>();
    manager.canvas = InstallMatchHud();
}

/// The file of each registered arena by its name, without its folder and extension.
std::map<std::string, std::string>& MapFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

}  // namespace

void RegisterMapScenes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterRoomControllerTemplate();
    std::error_code error;
    std::filesystem::directory_iterator files(DataRoot::Path() + "/maps", error);
    if (error) return;
    // Past the scenes that the game registers by number (the range, the tutorial).
    int next = std::max(kFirstMapSceneIndex, Scenes::Count());
    std::vector<std::string> paths;
    for (const auto& entry : files)
        if (entry.path().extension() == ".json") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());  // the same scene numbers on every machine
    for (const std::string& file : paths) {
        std::string name;
        try {
            content::ModelLibrary library(DataRoot::Path() + "/models");
            name = content::LoadMap(file, library).name;
        } catch (const std::exception& e) {
            log::Warn("[Match] {}", e.what());
            continue;
        }
        if (name.empty() || Scenes::Has(name)) continue;
        MapFiles()[name] = std::filesystem::path(file).stem().string();
        Scenes::Register(next++, name, [file](SceneBuild& build) { build.Then([file] { BuildMapScene(file); }); });
    }
}

std::string MapPreviewPicture(const std::string& name) {
    auto found = MapFiles().find(name);
    if (found == MapFiles().end()) return {};
    std::string picture = DataRoot::Path() + "/maps/previews/" + found->second + ".png";
    std::error_code error;
    return std::filesystem::is_regular_file(picture, error) ? picture : std::string();
}

}  // namespace fv
