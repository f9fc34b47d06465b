#pragma once
// The social network that this server offers its players, free of sockets: a request body in, a
// status and a JSON body out. It is a stand-in of our own: an identity is a random secret that the
// player's device keeps, and a display name the player typed; everyone who has signed in to the same
// server is everyone's friend. It keeps names, scores, achievements, shares, requests and uploaded
// screenshots in its data folder, and hands out tokens that the account service accepts.
//
// Wire (POST, JSON):
//   /social/signin  {"secret", "name"}                      -> {"id", "name", "token"}
//   /social/graph   {"token", "method", "query", "form", "image"?}  -> the graph reply
// A graph reply answers a query such as "/me?fields=name", "/me/friends", "me/scores", "app",
// "app/scores" (the leaderboard: at most kLeaderboardRows players, best first),
// "/app/app_link", or a POST to "/me/feed", "/me/apprequests", "/me/achievements", "/me/scores"
// or "me/photos" (a PNG, base64 in "image", at most kMaxPhotoBytes). Errors are {"error": text}
// with a 4xx status. Bounded: names, form values, users, photos per player.
//
// Thread-safe: the HTTP server calls it from its pool.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fv::social_server {

inline constexpr std::size_t kMaxPhotoBytes = 2u << 20;
inline constexpr int kPhotosKept = 10;
inline constexpr std::size_t kLeaderboardRows = 50;
inline constexpr int kMaxUsers = 100000;
inline constexpr std::size_t kMaxNameBytes = 48;
inline constexpr const char* kAppId = "frontveil";

struct SocialReply {
    int status = 200;
    std::string body;
};

struct SocialServiceOptions {
    std::string dataDir = ".";  // keeps social.json and social_photos/
    /// One-way digest of a secret or a token; they are never stored as they stand.
    std::function<std::string(std::string_view)> digest;
    /// Random bytes as hexadecimal text.
    std::function<std::string(std::size_t bytes)> randomHex;
    std::function<void(std::string_view)> log;
};

class SocialService {
public:
    /// Reads dataDir/social.json when there is one; a damaged file is set aside and logged.
    explicit SocialService(SocialServiceOptions options);
    ~SocialService();

    /// Whether this service answers `path`.
    static bool Serves(std::string_view path);
    SocialReply Handle(std::string_view path, std::string_view body);

    /// The player's stable id for an access token, "" when it is not one of ours.
    std::string IdentityOf(const std::string& token);

private:
    struct State;
    std::unique_ptr<State> state_;
    SocialServiceOptions options_;
};

}  // namespace fv::social_server
