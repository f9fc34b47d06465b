#pragma once
// The web services of one run: the game's one HTTP client, completing at the engine's network step,
// and the account service the game calls (AccountSetup::Current() hands out its client).
#include "engine/os/launch.h"
#include "services/accounts/account_setup.h"
#include "services/http/http_client.h"

#include <memory>

namespace fv {
class Engine;
}

namespace fv::apps {

class WebServices {
public:
    /// Throws with a clear message when the game's own account database cannot be used.
    WebServices(Engine& engine, const Launch& launch);

private:
    HttpClient http_;
    std::unique_ptr<accounts::AccountSetup> accounts_;
};

}  // namespace fv::apps
