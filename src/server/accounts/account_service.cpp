/*
 * Turns one account request into one AccountStore call and its outcome back into JSON.
 * HandleAccountCall checks size and shape, then Dispatch picks the store method by path, pulling
 * string members out of the request as it goes. A malformed member travels as a thrown BadRequest,
 * while a refusal by the store travels as an Outcome; both end up as a code and message with a
 * matching HTTP status. Nothing is kept between calls: accounts, sessions and limits live in the
 * store.
 */
#include "server/accounts/account_service.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ctime>

namespace fv::accounts {

namespace {

using nlohmann::json;

/// A request member that must be a string; throws BadRequest otherwise.
struct BadRequest {
    // Sent back to the caller as the reply's message, so it names the member at fault but does not
    // quote its value.
    std::string why;
};

// A null member counts as missing. With optional set, that yields an empty string, which GetData
// and SetData take to mean the session's own account.
std::string Text(const json& request, const char* name, bool optional = false) {
    auto it = request.find(name);
    if (it == request.end() || it->is_null()) {
        if (optional) return {};
        throw BadRequest{fmt::format("\"{}\" is missing", name)};
    }
    if (!it->is_string()) throw BadRequest{fmt::format("\"{}\" must be a string", name)};
    return it->get<std::string>();
}

// Codes without a case of their own, InvalidParams among them, answer 400.
int StatusOf(AccountCode code) {
    switch (code) {
        case AccountCode::Ok: return 200;
        case AccountCode::NotSignedIn:
        case AccountCode::SessionExpired:
        case AccountCode::InvalidUsernameOrPassword:
        case AccountCode::SocialTokenInvalid: return 401;
        case AccountCode::NotYourAccount: return 403;
        case AccountCode::AccountNotFound: return 404;
        case AccountCode::UsernameNotAvailable:
        case AccountCode::NameNotAvailable: return 409;
        case AccountCode::RequestTooLarge: return 413;
        case AccountCode::TooManyAttempts: return 429;
        case AccountCode::InternalServerError: return 500;
        default: return 400;
    }
}

ServiceReply Failure(AccountCode code, const std::string& message) {
    json body = {{"code", static_cast<int>(code)}, {"message", message}};
    return {StatusOf(code), body.dump()};
}

template <typename T>
ServiceReply Reply(const Outcome<T>& outcome, const std::function<void(json&)>& fill) {
    if (!outcome.ok()) return Failure(outcome.code, outcome.message);
    json body = {{"code", 0}};
    fill(body);
    return {200, body.dump()};
}

void PutSession(json& body, const Session& s) {
    body["token"] = s.token;
    body["entityId"] = s.entityId;
    body["accountId"] = s.accountId;
    body["expiresIn"] = s.expiresInSeconds;
    body["created"] = s.created;
}

// Arguments are extracted before the store is entered, so a bad member is refused with nothing
// written. C++ does not fix their order: if both username and password are missing, either may be
// the one reported.
ServiceReply Dispatch(AccountStore& store, std::string_view path, const json& r, const std::string& client) {
    if (path == path::kRegister) {
        auto o = store.Register(Text(r, "username"), Text(r, "password"));
        return Reply(o, [&](json& b) { PutSession(b, o.value); });
    }
    if (path == path::kLogin) {
        auto o = store.Login(Text(r, "username"), Text(r, "password"), client);
        return Reply(o, [&](json& b) { PutSession(b, o.value); });
    }
    if (path == path::kLoginSocial) {
        auto o = store.LoginSocial(Text(r, "socialToken"));
        return Reply(o, [&](json& b) { PutSession(b, o.value); });
    }
    if (path == path::kAccountInfo) {
        auto o = store.InfoByDisplayName(Text(r, "displayName"));
        return Reply(o, [&](json& b) {
            b["accountInfo"] = {
                {"accountId", o.value.accountId}, {"displayName", o.value.displayName}, {"username", o.value.username}};
        });
    }
    if (path == path::kDisplayName) {
        auto o = store.SetDisplayName(Text(r, "token"), Text(r, "displayName"));
        return Reply(o, [&](json& b) { b["displayName"] = o.value; });
    }
    if (path == path::kDataGet) {
        auto keys = r.find("keys");
        if (keys == r.end() || !keys->is_array()) throw BadRequest{"\"keys\" must be an array"};
        std::vector<std::string> wanted;
        for (const auto& k : *keys) {
            if (!k.is_string()) throw BadRequest{"every key must be a string"};
            wanted.push_back(k.get<std::string>());
        }
        auto o = store.GetData(Text(r, "token"), wanted, Text(r, "accountId", true));
        return Reply(o, [&](json& b) {
            // Starts as an explicit object so that a read that finds no keys answers {} rather
            // than null.
            json data = json::object();
            for (const auto& [k, v] : o.value) data[k] = v;
            b["data"] = std::move(data);
        });
    }
    if (path == path::kDataSet) {
        auto data = r.find("data");
        if (data == r.end() || !data->is_object()) throw BadRequest{"\"data\" must be an object"};
        KeyValues values;
        // One non-string value refuses the whole write, since SetData is not called until the loop
        // has finished.
        for (const auto& [k, v] : data->items()) {
            if (!v.is_string()) throw BadRequest{"every value must be a string"};
            values.emplace_back(k, v.get<std::string>());
        }
        auto o = store.SetData(Text(r, "token"), values, Text(r, "accountId", true));
        return Reply(o, [](json&) {});
    }
    // An unknown path therefore answers 400; 404 is kept for an account that does not exist.
    return Failure(AccountCode::InvalidParams, "no such call");
}

}  // namespace

ServiceReply HandleAccountCall(AccountStore& store, std::string_view path, std::string_view body,
                               const std::string& client) {
    // Checked before parsing, so an oversized body costs no parse; exactly kMaxRequestBytes is
    // still accepted.
    if (body.size() > kMaxRequestBytes) return Failure(AccountCode::RequestTooLarge, "the request is too large");
    json request = json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (request.is_discarded() || !request.is_object()) {
        return Failure(AccountCode::InvalidParams, "the request is not a JSON object");
    }
    try {
        return Dispatch(store, path, request, client);
    } catch (const BadRequest& bad) {
        return Failure(AccountCode::InvalidParams, bad.why);
    } catch (const std::exception& e) {
        // The message comes from the database or the system, never from the request's content.
        std::string line = fmt::format("{} failed: {}", path, e.what());
        store.Log(line);
        return Failure(AccountCode::InternalServerError, "the server failed; try again later");
    }
}

std::string UtcTimeText(int64_t ms) {
    // Whole seconds only: 1999 ms becomes second 1 and prints as 1970-01-01T00:00:01Z.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace fv::accounts
