#pragma once
// Where the game's account calls go for a run, decided once at start:
//   - the address in the settings ("services.accounts"), when there is one;
//   - else the named server (--server HOST:PORT): https, or plain http when HOST is this device;
//   - else the service runs inside the game's process, with its database in the data folder.
#include "services/accounts/account_client.h"
#include "services/accounts/local_accounts.h"

#include <memory>
#include <string>

namespace fv::accounts {

/// The base address for a configured address and a --server value; empty means run it locally.
std::string AccountServiceUrl(const std::string& configured, const std::string& server);

class AccountSetup {
public:
    /// Throws with a clear message when the local service cannot open its database.
    AccountSetup(HttpClient& http, const std::string& configured, const std::string& server,
                 const std::string& dataDir);
    ~AccountSetup();
    AccountSetup(const AccountSetup&) = delete;
    AccountSetup& operator=(const AccountSetup&) = delete;

    /// The set-up of this run (the most recent one alive), for the game to take its client from.
    static AccountSetup& Current();  // throws when there is none
    static bool Exists();

    /// The client for the game (PlayFabManager::UseClient takes it).
    std::shared_ptr<AccountClient> client() const { return client_; }
    bool local() const { return local_ != nullptr; }

private:
    std::unique_ptr<LocalAccountService> local_;
    std::shared_ptr<AccountClient> client_;
};

}  // namespace fv::accounts
