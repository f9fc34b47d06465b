/*
 * Sends account calls as JSON and reports each outcome to a callback as an AccountStatus with a
 * typed result. Send does the shared work of posting, checking the reply and reading its fields,
 * and State::SignIn builds on it to store the session. Calls that need a token copy it from that
 * session when they are made, so a sign-in has to finish first. GetUtcTime goes its own way, since
 * its reply is plain text.
 */
#include "services/accounts/account_client.h"

#include "services/http/http_client.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>

namespace fv::accounts {

namespace {

using nlohmann::json;

// A steady clock does not jump when the system time is changed, so a session's end cannot move
// with it. Its start point is arbitrary: only compare these values with each other.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

/// Turns a reply into a status and, on success, the call's result. A reply that is not what the
/// wire format says never gets further than this.
template <typename T>
void Send(HttpClient& http, const std::string& baseUrl, const char* path, const json& request, bool secret,
          std::function<T(const json&)> read, AccountClient::Done<T> done) {
    if (baseUrl.empty()) {
        // Here done runs before Send returns, so callers must be ready for their callback during
        // the call itself. Each failure passes an empty T, so the status has to be looked at
        // first.
        done({static_cast<int>(AccountCode::ConnectionError), "no account server is set"}, T{});
        return;
    }
    http.PostJson(
        baseUrl + path, request.dump(),
        [read = std::move(read), done = std::move(done)](const HttpReply& reply) {
            // Status 0 is taken to mean that no HTTP reply came, and the client's own error text
            // is passed on.
            if (reply.status == 0) {
                done({static_cast<int>(AccountCode::ConnectionError), reply.error}, T{});
                return;
            }
            // With exceptions off, text that is not JSON gives a discarded value, which is not an
            // object and so fails the check below. From here on the code in the body decides the
            // outcome; the HTTP status is only quoted in the message.
            json body = json::parse(reply.body, nullptr, /*allow_exceptions=*/false);
            auto code = body.is_object() ? body.find("code") : body.end();
            if (!body.is_object() || code == body.end() || !code->is_number_integer()) {
                done({static_cast<int>(AccountCode::Unknown),
                      fmt::format("the account server sent a reply that cannot be read (HTTP {})", reply.status)},
                     T{});
                return;
            }
            if (code->get<int64_t>() != 0) {
                auto message = body.find("message");
                std::string text = message != body.end() && message->is_string() ? message->get<std::string>() : "";
                // Read as 64 bits so that a huge number is not cut down to a small, valid-looking
                // code: 4294967297 in 32 bits would be 1. Anything outside 1 to 1000000, negative
                // numbers included, becomes Unknown.
                int64_t n = code->get<int64_t>();
                if (n < 1 || n > 1'000'000) n = static_cast<int>(AccountCode::Unknown);
                done({static_cast<int>(n), text}, T{});
                return;
            }
            T value{};
            // A missing field or a wrong type makes read throw a json::exception. Other exception
            // types are not caught here, so a read function that rejects a value must throw from
            // that family.
            try {
                value = read(body);
            } catch (const json::exception&) {
                done({static_cast<int>(AccountCode::Unknown), "the account server's reply lacks a field"}, T{});
                return;
            }
            // Called outside the try block, so an exception thrown by the callback is not mistaken
            // for a bad reply.
            done({}, value);
        },
        secret);
}

}  // namespace

// The session, held through a shared_ptr so that a pending sign-in can refer to it weakly and
// notice when the client is gone.
struct AccountClient::State {
    SignInResult session;
    double sessionEnds = 0;   // steady seconds
    uint64_t generation = 0;  // bumped by ForgetCredentials, so a late reply cannot sign back in

    static void SignIn(HttpClient& http, const std::string& baseUrl, const char* path, const json& request,
                       const std::shared_ptr<State>& state, Done<SignInResult> done) {
        auto read = [](const json& b) {
            SignInResult r;
            r.token = b.at("token").get<std::string>();
            r.entityId = b.at("entityId").get<std::string>();
            r.accountId = b.at("accountId").get<std::string>();
            r.created = b.value("created", false);
            // A reply without a usable token or account id must not count as a sign-in. The json
            // exception type lets Send report it like a missing field; an empty entityId is
            // accepted.
            if (r.token.empty() || r.accountId.empty()) throw json::other_error::create(501, "empty session", nullptr);
            return std::make_pair(r, b.value("expiresIn", 0.0));
        };
        using Signed = std::pair<SignInResult, double>;
        std::weak_ptr<State> weak = state;
        // Remembered at the time of sending. If it is 3 now and ForgetCredentials raises it to 4
        // before the reply comes, the reply's session is not stored. Two sign-ins under way at
        // once share a number, and the later reply wins.
        uint64_t generation = state->generation;
        Send<Signed>(http, baseUrl, path, request, true, read,
                     [weak, generation, done = std::move(done)](const AccountStatus& status, const Signed& s) {
                         auto state = weak.lock();
                         if (status.ok() && state && generation == state->generation) {
                             state->session = s.first;
                             // The lifetime counts from the arrival of the reply. A missing or
                             // negative expiresIn gives a session that has already ended.
                             state->sessionEnds = SteadySeconds() + std::max(0.0, s.second);
                         }
                         // The callback gets the result even when the session was not stored, so a
                         // caller that needs to know should ask IsSignedIn.
                         done(status, s.first);
                     });
    }
};

// A code without an enumerator leaves the switch and comes back as its digits, so numbers the
// client does not know still show up in logs and messages.
std::string CodeName(int code) {
    switch (static_cast<AccountCode>(code)) {
        case AccountCode::Ok: return "Success";
        case AccountCode::Unknown: return "Unknown";
        case AccountCode::ConnectionError: return "ConnectionError";
        case AccountCode::InternalServerError: return "InternalServerError";
        case AccountCode::InvalidParams: return "InvalidParams";
        case AccountCode::AccountNotFound: return "AccountNotFound";
        case AccountCode::InvalidUsernameOrPassword: return "InvalidUsernameOrPassword";
        case AccountCode::UsernameNotAvailable: return "UsernameNotAvailable";
        case AccountCode::UnknownError: return "UnknownError";
        case AccountCode::NameNotAvailable: return "NameNotAvailable";
        case AccountCode::ContentNotFound: return "ContentNotFound";
        case AccountCode::NewsNotFound: return "NewsNotFound";
        case AccountCode::ConfigurationNotFound: return "ConfigurationNotFound";
        case AccountCode::NotSignedIn: return "NotSignedIn";
        case AccountCode::SessionExpired: return "SessionExpired";
        case AccountCode::NotYourAccount: return "NotYourAccount";
        case AccountCode::TooManyAttempts: return "TooManyAttempts";
        case AccountCode::InvalidUsername: return "InvalidUsername";
        case AccountCode::InvalidPassword: return "InvalidPassword";
        case AccountCode::InvalidDisplayName: return "InvalidDisplayName";
        case AccountCode::TooManyKeys: return "TooManyKeys";
        case AccountCode::ValueTooLarge: return "ValueTooLarge";
        case AccountCode::AccountDataFull: return "AccountDataFull";
        case AccountCode::RequestTooLarge: return "RequestTooLarge";
        case AccountCode::SocialTokenInvalid: return "SocialTokenInvalid";
    }
    return std::to_string(code);
}

// Text for the screen. Three different codes share "Unknown error", and codes without a text of
// their own show their CodeName.
std::string PlayerText(int code) {
    switch (static_cast<AccountCode>(code)) {
        case AccountCode::ConnectionError: return "Connection error";
        case AccountCode::AccountNotFound: return "Player not found";
        case AccountCode::UsernameNotAvailable: return "Username is already exist";
        case AccountCode::Unknown:
        case AccountCode::InternalServerError:
        case AccountCode::UnknownError: return "Unknown error";
        default: return CodeName(code);
    }
}

std::string AccountStatus::name() const {
    return CodeName(code);
}

std::string AccountStatus::ToJson() const {
    json j = {{"code", code}, {"error", name()}, {"message", message}};
    // The message can hold text from outside, such as a transport error. The replace handler swaps
    // broken UTF-8 for the replacement character, where the default would throw.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

AccountClient::AccountClient(HttpClient& http, std::string baseUrl)
    : http_(http), baseUrl_(std::move(baseUrl)), state_(std::make_shared<State>()) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

// A successful registration also signs the player in: its reply is read as a session, just like
// that of a login.
void AccountClient::Register(const std::string& username, const std::string& password, Done<SignInResult> done) {
    State::SignIn(http_, baseUrl_, path::kRegister, {{"username", username}, {"password", password}}, state_,
                  std::move(done));
}

void AccountClient::Login(const std::string& username, const std::string& password, Done<SignInResult> done) {
    State::SignIn(http_, baseUrl_, path::kLogin, {{"username", username}, {"password", password}}, state_,
                  std::move(done));
}

void AccountClient::LoginWithSocialToken(const std::string& socialToken, Done<SignInResult> done) {
    State::SignIn(http_, baseUrl_, path::kLoginSocial, {{"socialToken", socialToken}}, state_, std::move(done));
}

// Sends no token, so it can be called before signing in.
void AccountClient::GetAccountInfo(const std::string& displayName, Done<AccountInfoResult> done) {
    Send<AccountInfoResult>(
        http_, baseUrl_, path::kAccountInfo, {{"displayName", displayName}}, false,
        [](const json& b) {
            // The accountId is required and its absence fails the call; the two names may be
            // missing and are then empty.
            const json& info = b.at("accountInfo");
            return AccountInfoResult{info.at("accountId").get<std::string>(), info.value("displayName", std::string()),
                                     info.value("username", std::string())};
        },
        std::move(done));
}

void AccountClient::UpdateDisplayName(const std::string& displayName, DoneStatus done) {
    // The reply carries nothing beyond its code, so the bool merely fills the result type and is
    // dropped before the caller's callback. When signed out, the token goes out empty and the
    // server's code tells the outcome.
    Send<bool>(
        http_, baseUrl_, path::kDisplayName, {{"token", state_->session.token}, {"displayName", displayName}}, true,
        [](const json&) { return true; }, [done = std::move(done)](const AccountStatus& s, bool) { done(s); });
}

void AccountClient::GetUserData(const std::vector<std::string>& keys, Done<UserData> done,
                                const std::string& accountId) {
    json request = {{"token", state_->session.token}, {"keys", keys}};
    // The field is left out altogether when no account is given.
    if (!accountId.empty()) request["accountId"] = accountId;
    Send<UserData>(
        http_, baseUrl_, path::kDataGet, request, true,
        [keys](const json& b) {
            const json& data = b.at("data");
            // Asking for a, b, a with a reply of {"b": "2", "a": "1"} gives a=1, b=2: a repeated
            // key appears once, and a key the reply lacks is left out, not returned empty. A value
            // that is not a string fails the whole call.
            UserData out;
            // The asked order, whatever order the reply's object has.
            for (const auto& key : keys) {
                auto it = data.find(key);
                if (it == data.end()) continue;
                if (std::any_of(out.begin(), out.end(), [&](const auto& kv) { return kv.first == key; })) continue;
                out.emplace_back(key, it->get<std::string>());
            }
            return out;
        },
        std::move(done));
}

void AccountClient::UpdateUserData(const UserData& data, DoneStatus done) {
    // Starts as an object so that empty data is sent as {} and not as null. When a key occurs
    // twice, the later value wins.
    json values = json::object();
    for (const auto& [k, v] : data) values[k] = v;
    Send<bool>(
        http_, baseUrl_, path::kDataSet, {{"token", state_->session.token}, {"data", values}}, true,
        [](const json&) { return true; }, [done = std::move(done)](const AccountStatus& s, bool) { done(s); });
}

void AccountClient::GetUtcTime(Done<std::string> done) {
    if (baseUrl_.empty()) {
        done({static_cast<int>(AccountCode::ConnectionError), "no account server is set"}, {});
        return;
    }
    http_.GetPage(baseUrl_ + path::kTime, [done = std::move(done)](const HttpReply& reply) {
        if (reply.status == 0) {
            done({static_cast<int>(AccountCode::ConnectionError), reply.error}, {});
        } else if (!reply.ok() || reply.body.size() > 64) {
            // A time is short, so a body of more than 64 bytes is taken for some other page and
            // refused. An accepted body is passed on as it came, without being parsed.
            done({static_cast<int>(AccountCode::Unknown), reply.error}, {});
        } else {
            done({}, reply.body);
        }
    });
}

// Works on the client alone: nothing is sent to the server. The raised generation keeps sign-ins
// still under way from filling the session again.
void AccountClient::ForgetCredentials() {
    state_->session = {};
    state_->sessionEnds = 0;
    ++state_->generation;
}

// Judged by the local clock and the lifetime the server gave, so the server can still refuse the
// token. An ended session is not cleared, which is why the token alone is not enough.
bool AccountClient::IsSignedIn() const {
    return !state_->session.token.empty() && SteadySeconds() < state_->sessionEnds;
}

// Refers to the live session, whose contents change with the next sign-in or ForgetCredentials;
// copy it to keep it. It is returned even after its time has run out.
const SignInResult& AccountClient::session() const {
    return state_->session;
}

}  // namespace fv::accounts
