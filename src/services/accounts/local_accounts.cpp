/*
 * Runs the account server inside the game with settings for one device and passes on the address
 * it reports.
 */
#include "services/accounts/local_accounts.h"

#include "engine/base/log.h"
#include "server/accounts/account_server.h"

namespace fv::accounts {

LocalAccountService::LocalAccountService(const std::string& dataDir) {
    AccountServerOptions options;
    options.dataDir = dataDir;
    options.listen = "127.0.0.1";
    // Port 0 lets the system pick a free port, so the number is not known before the server has
    // bound it.
    options.port = 0;
    options.threads = 2;
    options.store.concurrentHashes = 1;
    options.store.log = [](std::string_view line) { log::Info("[Accounts] {}", line); };
    server_ = std::make_unique<AccountServer>(std::move(options));
    server_->Start();
}

LocalAccountService::~LocalAccountService() = default;

std::string LocalAccountService::url() const {
    return server_->url();
}

}  // namespace fv::accounts
