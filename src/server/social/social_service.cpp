/*
 * Answers sign-ins and graph queries from a list of users held in memory and mirrored in
 * social.json. A sign-in finds or creates a user by the digest of the secret and gives out a new
 * token; a graph call finds its user by the digest of that token, then reads or changes the
 * record. The mutex in State covers the users and the post counter from the lookup to the finished
 * reply. Changes that succeed pass through Save, which rewrites the whole file while the lock is
 * still held.
 */
#include "server/social/social_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace fv::social_server {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The record kept for one player. The secret and the token are held as digests, so a lookup
// digests the incoming text and compares the results.
struct User {
    std::string id, name, secretDigest, tokenDigest;
    long long score = 0;
    std::vector<std::string> achievements;
    int shares = 0, requests = 0, photosTaken = 0;
};

SocialReply Error(int status, std::string_view message) {
    return {status, json{{"error", message}}.dump()};
}

// dump throws on broken UTF-8, so text must be valid before it is stored: names are tested in
// CleanName, and form values have passed the JSON parser.
SocialReply Ok(const json& body) {
    return {200, body.dump()};
}

/// Printable UTF-8 without control characters, trimmed; empty when nothing usable is left.
std::string CleanName(std::string_view raw) {
    std::string out;
    for (unsigned char c : raw) {
        // Only the control bytes of ASCII are dropped. Bytes from 0x80 up belong to multi-byte
        // characters and pass through.
        if (c < 0x20 || c == 0x7f) continue;
        out += static_cast<char>(c);
    }
    auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Trimming comes before the length check, so outer spaces do not use up the byte limit.
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    if (out.size() > kMaxNameBytes) {
        // The limit counts bytes, so the cut can fall inside a character. The continuation bytes
        // at the end go first, then the lead byte they belonged to, so that no partial character
        // is left.
        out.resize(kMaxNameBytes);
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
    }
    try {
        static_cast<void>(json(out).dump());  // throws on broken UTF-8
    } catch (const json::exception&) {
        return {};
    }
    return out;
}

// True for an empty string as well; the caller checks the length first.
bool IsHex(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Each character adds 6 bits, and a byte is taken off the top as soon as 8 are there. For "TWFu",
// T is 19 and W is 22: together 12 bits, 1238, and 1238 >> 4 is 77, which is 'M'; the 4 bits left
// over start the next byte, and the result is "Man".
std::optional<std::string> FromBase64(std::string_view in) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    out.reserve(in.size() * 3 / 4);
    int bits = 0, buffer = 0;
    for (char c : in) {
        // Padding ends the input; whatever follows the first '=' is not looked at.
        if (c == '=') break;
        int v = value(c);
        if (v < 0) return std::nullopt;
        buffer = (buffer << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

/// The path of a query without its leading slash and its parameters: "/me?fields=id" -> "me".
std::string PathOf(std::string_view query) {
    // Without a '?', find gives npos and substr keeps the whole text. "/me/feed/?x=1" becomes
    // "me/feed", so callers compare against one spelling.
    std::string_view p = query.substr(0, query.find('?'));
    while (!p.empty() && p.front() == '/') p.remove_prefix(1);
    while (!p.empty() && p.back() == '/') p.remove_suffix(1);
    return std::string(p);
}

}  // namespace

// The state shared by concurrent calls. Hold the mutex for any access to users or posts, and for
// as long as an iterator or pointer into users is in use.
struct SocialService::State {
    std::mutex mutex;
    std::vector<User> users;
    int posts = 0;
};

SocialService::SocialService(SocialServiceOptions options)
    : state_(std::make_unique<State>()), options_(std::move(options)) {
    // An unset log becomes a function that does nothing, so the rest of the code can call it
    // without a test. The digest and randomHex functions get no such default and must be supplied.
    if (!options_.log) options_.log = [](std::string_view) {};
    fs::path file = fs::path(options_.dataDir) / "social.json";
    std::ifstream in(file);
    // No file means a first start: the service begins with no users.
    if (!in) return;
    try {
        json j = json::parse(in);
        for (const auto& u : j.at("users")) {
            // The id, name and secret are required, and a record without one makes the whole file
            // count as damaged. The other fields fall back to empty or zero when absent.
            User user;
            user.id = u.at("id").get<std::string>();
            user.name = u.at("name").get<std::string>();
            user.secretDigest = u.at("secret").get<std::string>();
            user.tokenDigest = u.value("token", "");
            user.score = u.value("score", 0LL);
            user.achievements = u.value("achievements", std::vector<std::string>{});
            user.shares = u.value("shares", 0);
            user.requests = u.value("requests", 0);
            user.photosTaken = u.value("photos", 0);
            state_->users.push_back(std::move(user));
        }
        state_->posts = j.value("posts", 0);
    } catch (const std::exception& e) {
        // The stream is closed before the rename because some platforms refuse to rename an open
        // file.
        in.close();
        std::error_code ec;
        fs::rename(file, fs::path(file).concat(".damaged"), ec);
        // Users read before the error are dropped too, so the service starts empty and not with
        // part of the list. The post counter is assigned last and is still 0 here.
        state_->users.clear();
        options_.log(std::string("social.json was damaged and is set aside: ") + e.what());
    }
}

SocialService::~SocialService() = default;

bool SocialService::Serves(std::string_view path) {
    return path == "/social/signin" || path == "/social/graph";
}

namespace {

// Takes no lock of its own: Handle calls it with the mutex held, so two saves cannot write the
// same temporary file at once. Failures are logged and not returned, so the caller's reply stays a
// success and the change lives on in memory.
void Save(const SocialServiceOptions& options, const std::vector<User>& users, int posts) {
    json list = json::array();
    for (const User& u : users) {
        list.push_back({{"id", u.id},
                        {"name", u.name},
                        {"secret", u.secretDigest},
                        {"token", u.tokenDigest},
                        {"score", u.score},
                        {"achievements", u.achievements},
                        {"shares", u.shares},
                        {"requests", u.requests},
                        {"photos", u.photosTaken}});
    }
    fs::path file = fs::path(options.dataDir) / "social.json";
    // The text goes to a second file that then takes the real name, so a write that is seen to
    // fail leaves the previous social.json in place. The inner block closes the stream before the
    // rename.
    fs::path temp = fs::path(file).concat(".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << json{{"users", list}, {"posts", posts}}.dump();
        if (!out) return options.log("social.json could not be written");
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) options.log("social.json could not be replaced: " + ec.message());
}

}  // namespace

std::string SocialService::IdentityOf(const std::string& token) {
    // The empty token is turned away before the lookup, and the length limit bounds the work of
    // the digest. Handle applies the same two limits.
    if (token.empty() || token.size() > 256) return {};
    std::string digest = options_.digest(token);
    std::lock_guard lock(state_->mutex);
    for (const User& u : state_->users)
        if (u.tokenDigest == digest) return "social:" + u.id;
    return {};
}

SocialReply SocialService::Handle(std::string_view path, std::string_view body) {
    json request;
    try {
        request = json::parse(body);
        if (!request.is_object()) return Error(400, "the request is not a JSON object");
    } catch (const std::exception&) {
        return Error(400, "the request is not JSON");
    }
    // A field that is missing or not a string reads as "", so the checks below treat both cases
    // alike.
    auto text = [&](const char* key) -> std::string {
        auto it = request.find(key);
        return it != request.end() && it->is_string() ? it->get<std::string>() : std::string();
    };

    if (path == "/social/signin") {
        std::string secret = text("secret");
        // 32 to 128 hexadecimal digits, which is 16 to 64 bytes.
        if (secret.size() < 32 || secret.size() > 128 || !IsHex(secret)) return Error(400, "no valid secret");
        std::string name = CleanName(text("name"));
        if (name.empty()) return Error(400, "a display name is needed");
        std::string secretDigest = options_.digest(secret);
        std::string token = options_.randomHex(32);
        std::lock_guard lock(state_->mutex);
        auto it = std::find_if(state_->users.begin(), state_->users.end(),
                               [&](const User& u) { return u.secretDigest == secretDigest; });
        if (it == state_->users.end()) {
            // The limit applies to new secrets only; a known player can still sign in when the
            // list is full.
            if (static_cast<int>(state_->users.size()) >= kMaxUsers) return Error(503, "this server is full");
            User user;
            user.id = options_.randomHex(8);
            user.secretDigest = secretDigest;
            state_->users.push_back(user);
            // push_back may move the whole vector, so the iterator is taken again from the end.
            it = std::prev(state_->users.end());
            options_.log("social: a new player " + user.id);
        }
        it->name = name;
        // The new digest replaces the old one: a player has one valid token, and signing in on a
        // second device ends the first one's. The token itself appears only in the reply.
        it->tokenDigest = options_.digest(token);
        json reply{{"id", it->id}, {"name", it->name}, {"token", token}};
        Save(options_, state_->users, state_->posts);
        return Ok(reply);
    }

    if (path != "/social/graph") return Error(404, "no such call");
    std::string token = text("token");
    if (token.empty() || token.size() > 256) return Error(401, "not signed in");
    std::string tokenDigest = options_.digest(token);
    std::string method = text("method");
    std::string query = text("query");
    if (query.size() > 512) return Error(400, "the query is too long");
    // A form that is missing or not an object becomes an empty one. Once the loop below has found
    // only strings, the later form.value calls cannot throw on a wrong type.
    json form = request.contains("form") && request["form"].is_object() ? request["form"] : json::object();
    for (auto& [k, v] : form.items())
        if (!v.is_string() || v.get<std::string>().size() > 2048) return Error(400, "a form field is too long");

    std::lock_guard lock(state_->mutex);
    // The iterator stays valid to the end of the call, because the lock is held and nothing below
    // adds or removes users.
    auto me = std::find_if(state_->users.begin(), state_->users.end(),
                           [&](const User& u) { return u.tokenDigest == tokenDigest; });
    if (me == state_->users.end()) return Error(401, "the token is not valid");
    std::string p = PathOf(query);
    // Any other method, an empty one included, is answered as a read.
    bool post = method == "POST";

    if (!post) {
        if (p == "me") return Ok({{"id", me->id}, {"name", me->name}});
        if (p == "me/picture") return Ok({{"id", me->id}, {"generated", true}});
        if (p == "me/friends") {
            json data = json::array();
            for (const User& u : state_->users)
                if (u.id != me->id && data.size() < 500) data.push_back({{"id", u.id}, {"name", u.name}});
            // The count is that of the rows returned, so it stops at 500 with them.
            return Ok({{"data", data}, {"summary", {{"total_count", data.size()}}}});
        }
        if (p == "me/score" || p == "me/scores")
            return Ok({{"score", me->score},
                       {"data", json::array({{{"application", {{"id", kAppId}}}, {"score", me->score}}})}});
        if (p == "app/scores") {
            // The leaderboard: everyone who signed in here, best score first, the same score by name.
            std::vector<const User*> ranked;
            for (const User& u : state_->users) ranked.push_back(&u);
            // Pointers are sorted, so the stored order of users stays as it is. Ann with 50, Bo
            // with 50 and Al with 70 come out as Al, Ann, Bo; the id settles equal names, so the
            // order is the same each time.
            std::sort(ranked.begin(), ranked.end(), [](const User* a, const User* b) {
                if (a->score != b->score) return a->score > b->score;
                return a->name != b->name ? a->name < b->name : a->id < b->id;
            });
            json data = json::array();
            for (const User* u : ranked) {
                if (data.size() >= kLeaderboardRows) break;
                data.push_back({{"user", {{"id", u->id}, {"name", u->name}}}, {"score", u->score}});
            }
            return Ok({{"data", data}});
        }
        if (p == "app") return Ok({{"id", kAppId}, {"name", "Frontveil"}});
        if (p == "app/app_link") return Ok({{"url", ""}});
        return Error(404, "no such query: " + p);
    }

    // The argument is built before Save runs, so a counter raised inside the reply is already part
    // of what is written.
    auto saved = [&](const json& reply) {
        Save(options_, state_->users, state_->posts);
        return Ok(reply);
    };
    if (p == "me/feed") {
        ++me->shares;
        // Feed posts, requests and objects draw on one counter shared by all players: with posts
        // at 41, the next of any kind gets 42.
        return saved({{"id", me->id + "_" + std::to_string(++state_->posts)}});
    }
    if (p == "me/apprequests") {
        ++me->requests;
        json to = json::array();
        for (const User& u : state_->users)
            if (u.id != me->id && to.size() < 50) to.push_back(u.id);
        return saved({{"request", std::to_string(++state_->posts)}, {"to", to}});
    }
    if (p == "me/achievements") {
        std::string a = form.value("achievement", "");
        if (a.empty()) return Error(400, "no achievement named");
        // An achievement already held, or one beyond the limit of 100, is not added but still
        // answered with success, so a client can repeat the call.
        if (std::find(me->achievements.begin(), me->achievements.end(), a) == me->achievements.end() &&
            me->achievements.size() < 100)
            me->achievements.push_back(a);
        return saved({{"success", true}});
    }
    if (p == "me/scores") {
        try {
            // A missing score reads as "", for which stoll throws, as it does for a number outside
            // the range of long long; both give 400. The new score replaces the old one even when
            // it is lower.
            me->score = std::stoll(form.value("score", ""));
        } catch (const std::exception&) {
            return Error(400, "the score is not a number");
        }
        return saved({{"success", true}});
    }
    if (p == "me/photos") {
        std::string encoded = text("image");
        // Refuses long input before decoding it. 2097152 / 3 * 4 is 2796200 in whole numbers,
        // while a picture of the full size needs 2796204 characters; the extra 8 covers that
        // rounding. It also lets a few bytes too many through, so the decoded size is checked
        // again below.
        if (encoded.size() > kMaxPhotoBytes / 3 * 4 + 8) return Error(413, "the picture is too large");
        auto bytes = FromBase64(encoded);
        static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
        if (!bytes || bytes->size() < 8 || bytes->compare(0, 8, kPng, 8) != 0)
            return Error(400, "the picture is not a PNG");
        if (bytes->size() > kMaxPhotoBytes) return Error(413, "the picture is too large");
        fs::path folder = fs::path(options_.dataDir) / "social_photos" / me->id;
        std::error_code ec;
        fs::create_directories(folder, ec);
        // Slots run from 0 to 9: the first picture goes to 0.png and the eleventh, with the count
        // at 10, to 0.png again. The id in the reply uses the raised count and so keeps growing.
        int slot = me->photosTaken++ % kPhotosKept;  // the oldest is replaced
        std::ofstream out(folder / (std::to_string(slot) + ".png"), std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        if (!out) return Error(500, "the picture could not be kept");
        return saved({{"id", me->id + "_photo_" + std::to_string(me->photosTaken)}});
    }
    // Matches paths that begin with "me/objects" and any path with a colon in it; both count as a
    // share.
    if (p.rfind("me/objects", 0) == 0 || p.find(':') != std::string::npos) {
        ++me->shares;
        return saved({{"id", std::to_string(++state_->posts)}});
    }
    return Error(404, "no such post: " + p);
}

}  // namespace fv::social_server
