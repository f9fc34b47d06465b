#pragma once
// The account service inside the game's own process, for when no server is named: the real server
// bound to loopback on a free port, storing its database in the game's data folder. The game's
// AccountClient talks to it exactly as to a remote one.
#include <memory>
#include <string>

namespace fv::accounts {

class AccountServer;

class LocalAccountService {
public:
    /// Opens (or creates) dataDir/accounts.db and starts serving. Throws with a clear message when
    /// the database cannot be used; the file is then left as it is.
    explicit LocalAccountService(const std::string& dataDir);
    ~LocalAccountService();
    LocalAccountService(const LocalAccountService&) = delete;
    LocalAccountService& operator=(const LocalAccountService&) = delete;

    /// "http://127.0.0.1:PORT", for AccountClient.
    std::string url() const;

private:
    std::unique_ptr<AccountServer> server_;
};

}  // namespace fv::accounts
