#pragma once
// The social network as the game sees it: initialise, sign in with read permissions, refresh the
// access token, sign out, graph requests, pictures, app links, feed shares and app requests. A real
// provider would fill this interface. The game ships two stand-ins of its own:
//   - ServerSocialNetwork, the social network of the game's server (the named one, or the one
//     inside the game): its sign-in sheet says so and asks for a display name; the identity is a
//     random secret kept in the credential store, and everyone signed in to that server is a friend;
//   - LocalSocialNetwork, a device-only identity that sends nothing anywhere and answers "/me".
// Completions run on the main thread, never inside the call.
#include "engine/ui/draw_list.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fv {
class HttpClient;
}

namespace fv::social {

struct LoginResult {
    bool cancelled = false;
    std::string error;                     // empty on success
    std::string userId;                    // the signed-in player's id, on success
    std::vector<std::string> permissions;  // those granted, on success
};

struct GraphResult {
    std::string error;  // empty on success
    bool cancelled = false;
    std::string rawResult;                                // the reply as JSON text
    std::map<std::string, std::string> resultDictionary;  // the reply's top-level texts and numbers
    std::shared_ptr<const ui::Image> texture;             // a picture query's picture
};

struct AppLinkResult {
    std::string error;
    std::string url;  // empty when the network knows no link for this app
};

struct FeedShareContent {
    std::string toId;  // empty: the player's own feed
    std::string link, linkName, linkCaption, linkDescription, picture, mediaSource;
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
    /// A POST whose field `field` carries raw bytes, such as a picture for "me/photos".
    virtual void Upload(const std::string& query, const std::string& field, const std::string& fileName,
                        const std::string& bytes, const std::function<void(const GraphResult&)>& done);
    virtual void ActivateApp() {}
    virtual void GetAppLink(const std::function<void(const AppLinkResult&)>& done);
    virtual void FeedShare(const FeedShareContent& content, const std::function<void(const GraphResult&)>& done);
    virtual void AppRequest(const std::string& message, const std::string& title,
                            const std::function<void(const GraphResult&)>& done);

    /// The client of this run: the local stand-in unless another was put in place.
    static SocialClient& Current();
    static void Use(std::unique_ptr<SocialClient> client);
};

/// The stand-in: signing in makes (once) a local identity with a name and a secret token kept in the
/// data folder's credential store; "/me" answers with that name and id.
std::unique_ptr<SocialClient> LocalSocialNetwork(const std::string& dataFolder);

/// Asks the player for a display name: the answer, or none when cancelled.
using AskName = std::function<void(const std::string& suggested, std::function<void(std::optional<std::string>)>)>;

/// The server's social network at `baseUrl` ("http://127.0.0.1:PORT"), over `http`. `askName`
/// defaults to the sign-in sheet of the engine's UI.
std::unique_ptr<SocialClient> ServerSocialNetwork(HttpClient& http, std::string baseUrl, AskName askName = {});
/// The sign-in sheet: this server's own stand-in, a name field, Sign in and Cancel.
void ShowSignInSheet(const std::string& suggested, std::function<void(std::optional<std::string>)> done);

/// A player's picture, made from their id: the same id gives the same 128 x 128 picture.
std::shared_ptr<const ui::Image> GeneratedPicture(const std::string& id);

}  // namespace fv::social
