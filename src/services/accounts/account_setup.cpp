#include "services/accounts/account_setup.h"

#include "services/http/http_client.h"

namespace fv::accounts {

std::string AccountServiceUrl(const std::string& configured, const std::string& server) {
    if (!configured.empty()) return configured;
    if (server.empty()) return {};
    std::string plain = "http://" + server;
    // Loopback may go unencrypted; any other host must offer TLS, or sign-ins are refused.
    return HttpClient::MaySendSecret(plain, nullptr) ? plain : "https://" + server;
}

AccountSetup::AccountSetup(HttpClient& http, const std::string& configured, const std::string& server,
                           const std::string& dataDir) {
    std::string url = AccountServiceUrl(configured, server);
    if (url.empty()) {
        local_ = std::make_unique<LocalAccountService>(dataDir);
        url = local_->url();
    }
    client_ = std::make_shared<AccountClient>(http, url);
}

}  // namespace fv::accounts
