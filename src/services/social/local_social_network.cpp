/*
 * A social network that needs no server: it makes up one identity for this device and answers
 * queries about it. Init has to come before a login, and a login before Graph or AccessToken gives
 * anything. The id and name live in a JSON file in the data folder, the token in the credential
 * store. Callbacks run before the method returns. The end of the file holds the process-wide
 * client, which is this one unless Use sets another.
 */
#include "engine/base/log.h"
#include "engine/os/credentials.h"
#include "engine/os/files.h"
#include "engine/os/folders.h"
#include "services/social/social_client.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace fv::social {

namespace {

constexpr const char* kTokenEntry = "LocalSocialToken";

class Local : public SocialClient {
public:
    explicit Local(const std::string& folder) : path_(folder + "/social_identity.json") {}

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override {
        initialized_ = true;
        if (done) done();
    }
    bool IsLoggedIn() const override { return loggedIn_; }

    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override {
        LoginResult result;
        if (!initialized_) {
            result.error = "not initialised";
        } else if (!LoadOrMakeIdentity()) {
            result.error = "the local identity could not be kept";
        } else {
            loggedIn_ = true;
            result.userId = id_;
            result.permissions = permissions;
        }
        if (done) done(result);
    }

    void RefreshCurrentAccessToken(std::function<void(const LoginResult&)> done) override {
        LoginResult result;
        if (!loggedIn_) result.error = "not signed in";
        if (done) done(result);
    }

    // The identity and token stay in memory and on disk, so the next login is the same user.
    void LogOut() override { loggedIn_ = false; }
    std::string AccessToken() const override { return loggedIn_ ? token_ : std::string(); }

    void Graph(const std::string& query, HttpMethod, const std::map<std::string, std::string>&,
               std::function<void(const GraphResult&)> done) override {
        GraphResult result;
        if (!loggedIn_) {
            result.error = "not signed in";
        } else if (query.rfind("/me", 0) == 0 || query.rfind("me", 0) == 0) {
            nlohmann::json me{{"id", id_}, {"name", name_}};
            result.rawResult = me.dump();
            result.resultDictionary = {{"id", id_}, {"name", name_}};
            // Matches "me/picture" at position 0 or, after a slash, at 1. When it is absent, find
            // gives npos, a huge number, and the test fails.
            if (query.find("me/picture") <= 1) result.texture = GeneratedPicture(id_);
        } else {
            result.error = "the local social network answers only /me";
        }
        if (done) done(result);
    }

private:
    bool LoadOrMakeIdentity() {
        if (!token_.empty()) return true;
        try {
            if (auto text = ReadFile(path_)) {
                auto j = nlohmann::json::parse(*text);
                id_ = j.value("id", "");
                name_ = j.value("name", "");
            }
        } catch (const std::exception& e) {
            log::Warn("[Social] the local identity is unreadable, making a new one: {}", e.what());
        }
        // Read apart from the file, which holds just the id and the name.
        token_ = Credentials::Shared().Get(kTokenEntry).value_or("");
        // With one of the three missing they are all made anew, so an old id is not paired with a
        // new token.
        if (id_.empty() || name_.empty() || token_.empty()) {
            id_ = NewSecret(8);
            const char* user = std::getenv("USER");
            name_ = user && *user ? user : "Player";
            // The fallback keeps name_ from being empty here. The cast matters because toupper is
            // undefined for negative char values; "sam" becomes "Sam".
            name_[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name_[0])));
            token_ = NewSecret(32);
            if (!Credentials::Shared().Set(kTokenEntry, token_)) return false;
            nlohmann::json j{{"id", id_}, {"name", name_}};
            if (!TryReplaceFile(path_, j.dump(), "Social")) return false;
        }
        return true;
    }

    std::string path_;
    bool initialized_ = false;
    bool loggedIn_ = false;
    std::string id_, name_, token_;
};

std::unique_ptr<SocialClient>& Slot() {
    static std::unique_ptr<SocialClient> client;
    return client;
}

}  // namespace

std::unique_ptr<SocialClient> LocalSocialNetwork(const std::string& dataFolder) {
    return std::make_unique<Local>(dataFolder);
}

SocialClient& SocialClient::Current() {
    // Made on first use, and again after Use was given an empty pointer.
    if (!Slot()) Slot() = LocalSocialNetwork(DataFolder::Path());
    return *Slot();
}

void SocialClient::Use(std::unique_ptr<SocialClient> client) {
    // Destroys the client set before, so references got earlier from Current must not be used
    // after this.
    Slot() = std::move(client);
}

}  // namespace fv::social
