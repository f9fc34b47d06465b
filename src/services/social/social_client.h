#pragma once
// The social network as the game sees it: initialise, sign in with read permissions, refresh the
// access token, sign out, graph requests and app links. A real provider would fill this interface;
// the game ships LocalSocialNetwork, a stand-in that keeps a local identity on the device and
// sends nothing anywhere. Completions run on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fv::social {

struct LoginResult {
    bool cancelled = false;
    std::string error;  // empty on success
};

struct GraphResult {
    std::string error;      // empty on success
    std::string rawResult;  // the reply as JSON text
    std::map<std::string, std::string> resultDictionary;
};

enum class HttpMethod { Get, Post };

class SocialClient {
public:
    virtual ~SocialClient() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> done) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> done) = 0;
    virtual void RefreshCurrentAccessToken(std::function<void(const LoginResult&)> done) = 0;
    virtual void LogOut() = 0;
    /// The current access token's text; empty when not signed in.
    virtual std::string AccessToken() const = 0;
    virtual void Graph(const std::string& query, HttpMethod method, const std::map<std::string, std::string>& form,
                       std::function<void(const GraphResult&)> done) = 0;

    /// The client of this run: the local stand-in unless another was put in place.
    static SocialClient& Current();
    static void Use(std::unique_ptr<SocialClient> client);
};

/// The stand-in: signing in makes (once) a local identity with a name and a secret token kept in the
/// data folder's credential store; "/me" answers with that name and id.
std::unique_ptr<SocialClient> LocalSocialNetwork(std::string dataFolder);

}  // namespace fv::social
