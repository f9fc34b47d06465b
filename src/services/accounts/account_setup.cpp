/*
 * Chooses where account calls go, starts an in-process service when no address results, and builds
 * the client on that address. A list of living set-ups, oldest first, lets the rest of the game
 * reach the newest one.
 */
#include "services/accounts/account_setup.h"

#include "services/http/http_client.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace fv::accounts {

namespace {
std::vector<AccountSetup*> g_alive;
}  // namespace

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
    // Added last, because a constructor that throws gets no destructor call, and its pointer would
    // stay in the list.
    g_alive.push_back(this);
}

AccountSetup::~AccountSetup() {
    std::erase(g_alive, this);
}

AccountSetup& AccountSetup::Current() {
    if (g_alive.empty()) throw std::logic_error("the account service is not set up");
    // When the newest set-up is destroyed, the one before it becomes current again.
    return *g_alive.back();
}

bool AccountSetup::Exists() {
    return !g_alive.empty();
}

}  // namespace fv::accounts
