/*
 * Attaches the HTTP client to the engine, then builds the account set-up on it from the settings,
 * the launch server and the data folder.
 */
#include "apps/web_services.h"

#include "engine/os/folders.h"
#include "engine/os/settings.h"
#include "engine/scene/engine.h"

namespace fv::apps {

WebServices::WebServices(Engine& engine, const Launch& launch) {
    http_.AttachTo(engine);
    std::string configured = Settings::Current().Text("services.accounts");
    accounts_ = std::make_unique<accounts::AccountSetup>(http_, configured, launch.server, DataFolder::Path());
}

}  // namespace fv::apps
