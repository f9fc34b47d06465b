#pragma once
// The game's client of the account service. Each call sends one request through the HTTP client
// and reports once, on the main thread, through its completion. A failure carries a numeric code
// (AccountCode); a reply that cannot be read counts as code 1 (unknown), a request that never got
// a reply as code 2 (connection error). Nothing here retries.
//
// The client keeps the session of the last successful sign-in or registration: its token goes with
// the calls that act for the account. ForgetCredentials drops it.
#include "services/accounts/account_wire.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fv {
class HttpClient;
}

namespace fv::accounts {

struct AccountStatus {
    int code = 0;
    std::string message;  // for the log; may come from the server

    bool ok() const { return code == 0; }
    /// The code's symbolic name ("InvalidUsernameOrPassword"), or its digits when it has none.
    std::string name() const;
    /// {"code":1003,"error":"InvalidUsernameOrPassword","message":"..."}
    std::string ToJson() const;
};

/// The symbolic name of a code, or its decimal digits when the service does not name it.
std::string CodeName(int code);
/// The text a player sees for a failure: "Connection error", "Player not found",
/// "Username is already exist", "Unknown error", or else the code's symbolic name.
std::string PlayerText(int code);

struct SignInResult {
    std::string token;
    std::string entityId;
    std::string accountId;
    bool created = false;  // the social sign-in made a new account
};

struct AccountInfoResult {
    std::string accountId;
    std::string displayName;
    std::string username;
};

using UserData = std::vector<std::pair<std::string, std::string>>;

class AccountClient {
public:
    template <typename T>
    using Done = std::function<void(const AccountStatus&, const T&)>;
    using DoneStatus = std::function<void(const AccountStatus&)>;

    /// `baseUrl` is "https://host:port" (or http to loopback); empty: every call fails with code 2
    /// at once and nothing is sent.
    AccountClient(HttpClient& http, std::string baseUrl);

    void Register(const std::string& username, const std::string& password, Done<SignInResult> done);
    void Login(const std::string& username, const std::string& password, Done<SignInResult> done);
    void LoginWithSocialToken(const std::string& socialToken, Done<SignInResult> done);
    /// Fails with AccountNotFound when no account has that display name.
    void GetAccountInfo(const std::string& displayName, Done<AccountInfoResult> done);
    void UpdateDisplayName(const std::string& displayName, DoneStatus done);
    /// The values of the keys that exist, in the order asked. `accountId` empty: one's own.
    void GetUserData(const std::vector<std::string>& keys, Done<UserData> done, const std::string& accountId = {});
    /// At most kMaxKeysPerWrite keys; the caller batches larger writes.
    void UpdateUserData(const UserData& data, DoneStatus done);
    /// Fetches the server's UTC time as text ("2026-12-29T08:11:54Z").
    void GetUtcTime(Done<std::string> done);

    void ForgetCredentials();
    /// A sign-in succeeded, its session has not expired and it was not forgotten.
    bool IsSignedIn() const;
    const SignInResult& session() const;
    const std::string& baseUrl() const { return baseUrl_; }

private:
    struct State;

    HttpClient& http_;
    std::string baseUrl_;
    std::shared_ptr<State> state_;  // shared with replies still out, which may outlive the client
};

}  // namespace fv::accounts
