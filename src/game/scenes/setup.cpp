// The game's entry: what a run needs before its first scene, and the driver's game commands.
#include "apps/game_entry.h"
#include "engine/audio/clip.h"
#include "engine/base/log.h"
#include "engine/os/folders.h"
#include "engine/os/launch.h"
#include "engine/os/preferences.h"
#include "engine/os/settings.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/ui/localization.h"
#include "engine/ui/widget.h"
#include "game/core/playfab_manager.h"
#include "game/core/profanity_filter.h"
#include "game/scenes/drive_commands.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/startup_scene.h"
#include "server/accounts/account_server.h"
#include "services/accounts/account_client.h"
#include "services/http/http_client.h"
#include "services/rooms/rooms.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace fv {

namespace {

/// The services of this run; they live until the program ends.
struct Services {
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<accounts::AccountServer> embeddedAccounts;
};

Services& Running() {
    static Services services;
    return services;
}

std::string AccountsAddress(const Launch& launch) {
    std::string address = Settings::Current().Text("services.accounts");
    if (!address.empty()) return address;
    if (!launch.server.empty()) return "http://" + launch.server;
    return {};
}

void StartServices(const Launch& launch) {
    Services& services = Running();
    services.http = std::make_unique<HttpClient>();
    services.http->AttachTo(Engine::Current());
    std::string accounts = AccountsAddress(launch);
    if (accounts.empty()) {
        // No server named: the account service runs inside the game, on loopback.
        services.embeddedAccounts =
            std::make_unique<accounts::AccountServer>(accounts::AccountServerOptions{.dataDir = DataFolder::Path()});
        services.embeddedAccounts->Start();
        accounts = services.embeddedAccounts->url();
    }
    PlayFabManager::UseClient(std::make_shared<accounts::AccountClient>(*services.http, accounts));
    rooms::Rooms::Attach(Engine::Current());
}

void LoadContent() {
    const std::string& root = DataRoot::Path();
    ui::Ui::Load(root);
    ui::Localization::Load(root);
    ui::Localization::SetLanguage(Preferences::Shared().GetString("Language", "en"));
    AudioClip::LoadLibrary(root + "/sounds");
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
}

void AddGameCommands(drive::Driver& driver) {
    AddDriveCommands(driver);
}

}  // namespace fv
