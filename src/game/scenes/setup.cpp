// The game's entry: what a run needs before its first scene, and the driver's game commands.
#include "apps/game_entry.h"
#include "engine/animation/library.h"
#include "engine/audio/clip.h"
#include "engine/base/log.h"
#include "engine/os/folders.h"
#include "engine/os/launch.h"
#include "engine/os/preferences.h"
#include "engine/os/settings.h"
#include "engine/particles/effect.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/ui/localization.h"
#include "engine/ui/widget.h"
#include "engine/ui/world_glyphs.h"
#include "game/ai/bots_setup.h"
#include "game/ai/campaign/level_drive.h"
#include "game/ai/campaign/level_scene.h"
#include "game/core/game_version.h"
#include "game/core/playfab_manager.h"
#include "game/core/profanity_filter.h"
#include "game/player/templates/soldier_template.h"
#include "game/scenes/drive_commands.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/range_scene.h"
#include "game/scenes/startup_scene.h"
#include "game/scenes/tutorial_scene.h"
#include "services/accounts/account_setup.h"
#include "services/http/http_client.h"
#include "services/rooms/rooms.h"
#include "services/social/social_client.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace fv {

namespace {

/// The services of this run; they live until the program ends.
struct Services {
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<accounts::AccountSetup> accounts;
};

Services& Running() {
    static Services services;
    return services;
}

void StartServices(const Launch& launch) {
    Services& services = Running();
    services.http = std::make_unique<HttpClient>();
    services.http->AttachTo(Engine::Current());
    // The settings' address, else the named server, else the service inside the game on loopback.
    services.accounts = std::make_unique<accounts::AccountSetup>(
        *services.http, Settings::Current().Text("services.accounts"), launch.server, DataFolder::Path());
    PlayFabManager::UseClient(services.accounts->client());
    // The social network is the one of the same server, unless the settings name another.
    std::string social = Settings::Current().Text("services.social");
    if (social.empty()) social = services.accounts->client()->baseUrl();
    if (!social.empty()) social::SocialClient::Use(social::ServerSocialNetwork(*services.http, social));
    // Rooms go to the named server, else to the room server inside the game; the menu picks the
    // region (and a region's own address from the settings) when it connects.
    rooms::Rooms::client().settings().server = launch.server;
    rooms::Rooms::client().SetAppVersion(kGameVersion);
    rooms::Rooms::Attach(Engine::Current());
}

void LoadContent() {
    const std::string& root = DataRoot::Path();
    ui::Ui::Load(root);
    SetDefaultGlyphs(std::make_shared<ui::WorldGlyphs>(root));  // names in any script over heads
    ui::Localization::Load(root);
    ui::Localization::SetLanguage(Preferences::Shared().GetString("Language", "en"));
    AudioClip::LoadLibrary(root + "/sounds");
    AnimationLibrary::LoadFolder(root + "/animations");
    ParticleEffects::LoadFolder(root + "/particles");
    GameProfanityFilter::source = []() -> std::optional<std::string> {
        std::ifstream in(DataRoot::File("text/ProfanityList.txt"));
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

}  // namespace

void SetupGame(const Launch& launch) {
    LoadContent();
    StartServices(launch);
    Scenes::Register(0, "Startup", BuildStartupScene);
    Scenes::Register(1, "Menu", BuildMenuScene);
    RegisterSoldierTemplate();
    RegisterBots();
    Scenes::Register(kRangeSceneIndex, kRangeSceneName, BuildRangeScene);
    Scenes::Register(kTutorialSceneIndex, kTutorialSceneName, BuildTutorialScene);
    RegisterLevelScenes();
}

void AddGameCommands(drive::Driver& driver) {
    AddDriveCommands(driver);
    AddLevelDriveCommands(driver);
}

}  // namespace fv
