/*
 * Wraps the shared social client in calls for start-up, login, logout, the token and the user's
 * name and id, reporting asynchronous results through a callback. Init has to finish before Login
 * can succeed, while the profile request goes to the client without checking either state here. A
 * callback may run before the method returns, as when Init finds the client ready, so callers must
 * not rely on it coming later.
 */
#include "game/core/login/facebook_manager_new.h"

#include "engine/base/log.h"
#include "services/social/social_client.h"

namespace fv {

using social::SocialClient;

void FacebookManagerNew::Init(const std::function<void(bool)>& done) {
    SocialClient& client = SocialClient::Current();
    if (client.IsInitialized()) return done(true);
    // The client's callback carries no result, so success is read from its state afterwards; done
    // is captured by value because the reference may be gone by then.
    client.Init([done] { done(SocialClient::Current().IsInitialized()); });
}

void FacebookManagerNew::Logout() {
    SocialClient& client = SocialClient::Current();
    if (client.IsInitialized() && client.IsLoggedIn()) client.LogOut();
}

// Needs a finished Init, else it reports false at once. Without a session it asks for the public
// profile; with one it only refreshes the token.
void FacebookManagerNew::Login(const std::function<void(bool)>& done) {
    SocialClient& client = SocialClient::Current();
    if (!client.IsInitialized()) return done(false);
    if (!client.IsLoggedIn()) {
        client.LogInWithReadPermissions({"public_profile"}, [done](const social::LoginResult& result) {
            // The client's login state decides, not the result, whose error is used just for the
            // log.
            bool in = SocialClient::Current().IsLoggedIn();
            if (!in) log::Debug("[FacebookManagerNew] {}", result.error);
            done(in);
        });
        return;
    }
    client.RefreshCurrentAccessToken(
        [done](const social::LoginResult& result) { done(!result.cancelled && result.error.empty()); });
}

// What comes back is the current access token, not the id that GetUserProfile passes on; empty
// text means no session.
std::string FacebookManagerNew::GetFacebookUniqueID() {
    SocialClient& client = SocialClient::Current();
    return client.IsInitialized() && client.IsLoggedIn() ? client.AccessToken() : std::string();
}

void FacebookManagerNew::GetUserProfile(const std::function<void(bool, std::string, std::string)>& done) {
    SocialClient::Current().Graph("/me?fields=id,name", social::HttpMethod::Get, {},
                                  [done](const social::GraphResult& result) {
                                      if (!result.error.empty()) {
                                          log::Error("FB Error: {}", result.error);
                                          return done(false, "", "");
                                      }
                                      // A reply without an error can still lack a field, so both
                                      // are looked up and tested before use.
                                      auto name = result.resultDictionary.find("name");
                                      if (name == result.resultDictionary.end()) {
                                          log::Error("FB Error: Can't get name JSON:{}", result.rawResult);
                                          return done(false, "", "");
                                      }
                                      auto id = result.resultDictionary.find("id");
                                      if (id == result.resultDictionary.end()) {
                                          log::Error("FB Error: Can't get id JSON:{}", result.rawResult);
                                          return done(false, "", "");
                                      }
                                      if (name->second.empty() || id->second.empty()) {
                                          log::Error("FB Error: Can't get name or id or email");
                                          return done(false, "", "");
                                      }
                                      // Name comes before id; both are strings, so swapping them
                                      // would still compile.
                                      done(true, name->second, id->second);
                                  });
}

}  // namespace fv
