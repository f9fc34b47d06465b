#pragma once
// The accounts, their sessions and their user data, in one SQLite file.
//
// Contract:
// - Every call that changes something has committed it, synchronously, before it returns: a write
//   that was acknowledged survives the process being killed.
// - A file that is not an intact accounts database is refused with AccountStoreError, and nothing
//   is written to it.
// - Passwords are kept as argon2id hashes; session tokens are random, kept only as hashes, and
//   expire. Only an account's own token changes its name or its data.
// - Calls are safe from any thread. Password hashing runs outside the database lock, at most
//   `concurrentHashes` at once; it is slow on purpose, so callers keep it off any realtime loop.
// - Nothing secret (password, token, hash) is ever logged.
#include "services/accounts/account_wire.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fv::accounts {

class AccountStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using LogSink = std::function<void(std::string_view line)>;

struct AccountStoreOptions {
    std::string path;  // the database file; its folder is created when missing
    int64_t sessionSeconds = int64_t{24} * 3600;
    /// Tests may use the smallest argon2id cost; a real server keeps the interactive one.
    bool cheapPasswordHashes = false;
    int concurrentHashes = 2;
    std::function<int64_t()> nowMs;  // the calendar in milliseconds; the system clock when empty
    /// Maps a social-network access token to the stable id of its user, or "" when it is not valid.
    /// When empty, the token itself (hashed) is the id, as with the game's local social network.
    std::function<std::string(const std::string& token)> socialIdentity;
    LogSink log;  // standard error when empty
};

struct Session {
    std::string token;
    std::string entityId;
    std::string accountId;
    int64_t expiresInSeconds = 0;
    bool created = false;
};

struct AccountInfo {
    std::string accountId;
    std::string displayName;
    std::string username;
};

using KeyValues = std::vector<std::pair<std::string, std::string>>;

template <typename T>
struct Outcome {
    AccountCode code = AccountCode::Ok;
    std::string message;
    T value{};
    bool ok() const { return code == AccountCode::Ok; }
};

class AccountStore {
public:
    explicit AccountStore(AccountStoreOptions options);  // throws AccountStoreError
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    /// Registrations from one `client` address are slowed after ten, as failed sign-ins are.
    Outcome<Session> Register(const std::string& username, const std::string& password, const std::string& client = "");
    /// `client` is the caller's address: failures are slowed per user name and per address.
    Outcome<Session> Login(const std::string& username, const std::string& password, const std::string& client);
    Outcome<Session> LoginSocial(const std::string& socialToken);
    Outcome<AccountInfo> InfoByDisplayName(const std::string& displayName);
    Outcome<std::string> SetDisplayName(const std::string& token, const std::string& displayName);
    /// The values of `keys` that exist, in the order asked. `accountId` empty: the token's own account.
    Outcome<KeyValues> GetData(const std::string& token, const std::vector<std::string>& keys,
                               const std::string& accountId);
    /// Writes all of `data` or none of it, to the token's own account only.
    Outcome<bool> SetData(const std::string& token, const KeyValues& data, const std::string& accountId);

    int64_t NowMs() const;
    void Log(std::string_view line) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fv::accounts
