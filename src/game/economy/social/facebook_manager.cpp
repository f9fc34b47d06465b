/*
 * Signs in through SocialClient and keeps what the Graph API answers about the player: name, id,
 * picture, score and friends. InitFB leads to SetInit, which starts GetProfile when there is a
 * sign-in, and that in turn runs AppIdThenScore and Score. Replies arrive in callbacks, so those
 * that write the manager's own fields hold a Ref and test it first. Sharing, the leaderboard and
 * the screenshot are separate requests started by their own calls.
 */
#include "game/economy/social/facebook_manager.h"

#include "engine/base/log.h"
#include "engine/os/settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/core/save_manager.h"
#include "game/economy/social/social_menu.h"
#include "services/social/social_client.h"

#include <nlohmann/json.hpp>

namespace fv {

using nlohmann::json;
using social::GraphResult;
using social::HttpMethod;
using social::SocialClient;

namespace {

SocialClient& Client() {
    return SocialClient::Current();
}

/// The social setup's values; the settings may name others.
std::string Setup(const char* key, const char* otherwise) {
    std::string v = Settings::Current().Text(std::string("social.") + key);
    return v.empty() ? otherwise : v;
}

void LogShare(const GraphResult& r) {
    if (r.cancelled)
        log::Info("Share Cancelled");
    else if (!r.error.empty())
        log::Info("Error on share!");
    else if (!r.rawResult.empty())
        log::Info("Success on share");
}

// An id may come as the text "12" or the number 12; both become 12 without quotes, where a plain
// dump would quote the text.
std::string AsText(const json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

Ref<FacebookManager> FacebookManager::Instance() {
    // Kept, since the menu asks every frame; a destroyed one tests as absent and is found or made anew.
    static Ref<FacebookManager> live;
    if (live) return live;
    live = Object::FindObjectOfType<FacebookManager>(true);
    if (!live) live = Object::Create("FBManager")->Add<FacebookManager>();
    return live;
}

// Keeps the sign-in state and the fetched profile across scene loads.
void FacebookManager::Awake() {
    Object::DontDestroyOnLoad(gameObject());
}

// Before the client is set up, the rest happens in SetInit once Init answers, so IsLoggedIn may
// not be fresh when this returns. With the client already set up, only the activation and the
// sign-in flag are renewed; the profile is not fetched again.
void FacebookManager::InitFB() {
    SocialClient& client = Client();
    if (!client.IsInitialized()) {
        Ref<FacebookManager> self(this);
        client.Init([self] {
            if (self) self->SetInit();
        });
        return;
    }
    client.ActivateApp();
    IsLoggedIn = client.IsLoggedIn();
}

void FacebookManager::SetInit() {
    SocialClient& client = Client();
    if (client.IsInitialized()) client.ActivateApp();
    if (client.IsLoggedIn()) {
        client.ActivateApp();
        GetProfile();
    }
    IsLoggedIn = client.IsLoggedIn();
}

// Clears what belongs to the player. appID and AppLinkURL describe the app and stay, so the next
// sign-in can skip the app id request.
void FacebookManager::LoggedOut() {
    IsLoggedIn = false;
    ProfileName.reset();
    ProfilePic.reset();
    userFacebookID.clear();
    scoreText.reset();
    friendNames.clear();
    friendsKnown = false;
}

// Sends its requests without waiting between them, so the fields fill in whatever order the
// replies come, and one that fails leaves the others alone.
void FacebookManager::GetProfile() {
    Ref<FacebookManager> self(this);
    Client().Graph("/me?fields=name", HttpMethod::Get, {}, [self](const GraphResult& r) {
        if (!r.error.empty()) return log::Info("[FacebookManager] {}", r.error);
        if (!self) return;
        auto it = r.resultDictionary.find("name");
        // A reply without a name stores an empty text, which differs from the unset state left by
        // LoggedOut.
        self->ProfileName = it != r.resultDictionary.end() ? it->second : std::string();
    });
    Client().Graph("/me?fields=id", HttpMethod::Get, {}, [self](const GraphResult& r) {
        if (!r.error.empty()) return log::Info("[FacebookManager] {}", r.error);
        if (!self) return;
        if (auto it = r.resultDictionary.find("id"); it != r.resultDictionary.end()) self->userFacebookID = it->second;
    });
    Client().Graph("/me/picture?type=square&height=128&width=128", HttpMethod::Get, {}, [self](const GraphResult& r) {
        if (self && r.texture) self->ProfilePic = r.texture;
    });
    AppIdThenScore();
    Client().GetAppLink([self](const social::AppLinkResult& r) {
        if (!self) return;
        if (!r.url.empty()) {
            self->AppLinkURL = r.url;
            log::Info("[FacebookManager] app link {}", r.url);
        } else {
            self->AppLinkURL = Setup("app_link", "https://frontveil.example/app");
        }
    });
}

// Score picks its entry by appID, so the id has to be there first; once known it is reused and the
// request is skipped.
void FacebookManager::AppIdThenScore() {
    if (!appID.empty()) return Score();
    Ref<FacebookManager> self(this);
    Client().Graph("app", HttpMethod::Get, {}, [self](const GraphResult& r) {
        if (r.cancelled || !r.error.empty()) return log::Info("Failed to Get Current App ID! You can try again!");
        auto it = r.resultDictionary.find("id");
        appID = it != r.resultDictionary.end() ? it->second : std::string();
        log::Info("Current App Id is {}Now getting Score !", appID);
        if (self) self->Score();
    });
}

void FacebookManager::Score() {
    Ref<FacebookManager> self(this);
    Client().Graph("me/scores?fields=application,score", HttpMethod::Get, {}, [self](const GraphResult& r) {
        if (r.cancelled || !r.error.empty()) return log::Info("Failed to Get Current App Score! You can try again!");
        if (!self) return;
        // Parsing and at() throw on bad text or a missing field; the catch keeps that from leaving
        // the callback, and the old scoreText stays.
        try {
            json j = json::parse(r.rawResult);
            for (const auto& entry : j.at("data")) {
                if (AsText(entry.at("application").at("id")) != appID) continue;
                self->scoreText = AsText(entry.at("score"));
                log::Info("Current Player Score is {} For Current AppID {}", *self->scoreText, appID);
                return;
            }
        } catch (const std::exception&) {
            log::Info("[FacebookManager] the score reply is malformed");
        }
    });
}

void FacebookManager::QueryScores() {
    Ref<FacebookManager> self(this);
    Client().Graph("/me/score", HttpMethod::Get, {}, [self](const GraphResult& r) {
        log::Info("result: {}", r.rawResult);
        if (!self || !r.error.empty()) return;
        auto it = r.resultDictionary.find("score");
        self->scoreText = it != r.resultDictionary.end() ? it->second : std::string();
        log::Info("Score{}", *self->scoreText);
    });
}

// Tells an empty board from an unusable reply: an empty data list gives an empty vector, a
// malformed reply gives none. One bad entry rejects the whole reply, since at() and get() throw
// out of the loop. A missing name is allowed and becomes empty, but the score must be a number.
// User id 7, name P and score 120 give the row "7", "P", 120.
std::optional<std::vector<LeaderboardRow>> FacebookManager::LeaderboardRows(const std::string& reply) {
    try {
        json j = json::parse(reply);
        if (!j.is_object() || !j.contains("data") || !j["data"].is_array()) return std::nullopt;
        std::vector<LeaderboardRow> rows;
        for (const auto& entry : j["data"]) {
            const json& user = entry.at("user");
            rows.push_back(
                {AsText(user.at("id")), user.value("name", std::string()), entry.at("score").get<long long>()});
        }
        return rows;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// `done` gets none at once without a sign-in, and none later when the board request fails or its
// reply is malformed. It can run before this returns or from a reply, so the caller must have its
// state ready before calling.
void FacebookManager::GetLeaderboard(long long ownScore,
                                     const std::function<void(std::optional<std::vector<LeaderboardRow>>)>& done) {
    // The client's own state decides: the manager hears of a sign-in a little later.
    if (!Client().IsLoggedIn()) return done(std::nullopt);
    Ref<FacebookManager> self(this);
    // The board is asked for after the score is in, so the player sees the score just posted.
    Client().Graph("/me/scores", HttpMethod::Post, {{"score", std::to_string(ownScore)}},
                   [self, done](const GraphResult& posted) {
                       // A failed post is only logged; the board is still asked for, with whatever
                       // score the service holds.
                       if (!posted.error.empty())
                           log::Info("[FacebookManager] the score was not posted: {}", posted.error);
                       if (!self) return;
                       Client().Graph("/app/scores", HttpMethod::Get, {}, [done](const GraphResult& r) {
                           std::optional<std::vector<LeaderboardRow>> rows;
                           if (r.cancelled || !r.error.empty()) {
                               log::Info("[FacebookManager] the leaderboard failed: {}", r.error);
                           } else {
                               rows = LeaderboardRows(r.rawResult);
                               if (!rows) log::Info("[FacebookManager] the leaderboard reply is malformed");
                           }
                           done(std::move(rows));
                       });
                   });
}

// Puts a space before each name and the count at the end: A and B give " A B 2", an empty list "
// 0".
std::string FacebookManager::FriendNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += " " + n;
    return out + " " + std::to_string(names.size());
}

void FacebookManager::GetFriendsPlayingTheGame() {
    if (!IsLoggedIn) return;
    Ref<FacebookManager> self(this);
    Client().Graph("/me/friends", HttpMethod::Get, {}, [self](const GraphResult& r) {
        if (!self) return;
        // Names are gathered here and handed over only after the whole reply has been read, so a
        // bad reply leaves friendNames and friendsKnown as they were.
        std::vector<std::string> names;
        try {
            json j = json::parse(r.rawResult);
            if (!j.is_object() || !j.contains("data") || !j["data"].is_array()) {
                return log::Info("[FacebookManager] the friends reply has no list{}",
                                 r.error.empty() ? "" : ": " + r.error);
            }
            // An entry without a name still adds an empty one, because the size of the list is the
            // friend count passed on.
            for (const auto& f : j["data"])
                names.push_back(f.is_object() && f.contains("name") ? AsText(f["name"]) : "");
        } catch (const std::exception&) {
            return log::Info("[FacebookManager] the friends reply is malformed");
        }
        self->friendNames = FriendNames(names);
        self->ArkadasSistemiReset(static_cast<int>(names.size()));
    });
}

// The live count is refreshed on each call, but the starting count and the target are set once per
// profile, guarded by the saved kFriendSystemRun.
void FacebookManager::ArkadasSistemiReset(int friendCount) {
    FBscript::arkadasSayisi = friendCount;
    friendsKnown = true;
    log::Info("ArkadasSistemiReset");
    if (SaveManager::GetInt(kFriendSystemRun, 0) == 1) return;
    log::Info("Reset Atildi");
    anlikArkadasSayisi = friendCount;
    SaveManager::SetInt(kFriendCount, friendCount);
    // A first count of 5 sets the target to 8; when a later call brings 7, the early return above
    // keeps it at 8.
    hedefArkadasSayisi = friendCount + 3;
    SaveManager::SetInt(kHedefFriendCount, hedefArkadasSayisi);
    SaveManager::SetInt(kFriendSystemRun, 1);
    log::Info("anlikArkadasSayisi: {}", anlikArkadasSayisi);
    log::Info("hedefArkadasSayisi: {}", hedefArkadasSayisi);
}

void FacebookManager::Share() {
    social::FeedShareContent c;
    // AppLinkURL is filled by a reply that GetProfile asks for, so until then the configured link
    // is shared.
    c.link = AppLinkURL.empty() ? Setup("app_link", "https://frontveil.example/app") : AppLinkURL;
    c.linkName = Setup("share_name", "Frontveil");
    c.linkCaption = Setup("share_caption", "A shooter for your thumbs");
    c.linkDescription = "Check out this game";
    c.picture = Setup("share_picture", "");
    Client().FeedShare(c, LogShare);
}

void FacebookManager::ShareViaGraph() {
    Client().Graph("me/objects/frontveil:game", HttpMethod::Post,
                   {{"game", Setup("other_app_link", "https://frontveil.example/store")},
                    {"fb:explicitly_shared", "true"},
                    {"message", "Super Oyun"}},
                   nullptr);
}

void FacebookManager::GiveAchievement() {
    Client().Graph("/me/achievements", HttpMethod::Post,
                   {{"achievement", Setup("achievement", "https://frontveil.example/achievements/first")}}, LogShare);
}

void FacebookManager::ShareWithUsers() {
    Client().AppRequest("asdasdsadsadsa", "AS:DKASDLKAS:DK", nullptr);
}

void FacebookManager::ScreenShot() {
    StartRoutine(TakeScreenShot(), "ScreenShot");
}

Routine FacebookManager::TakeScreenShot() {
    // Held locally across the wait, so the object hidden here is the one shown again even if
    // butonlarEnd changes meanwhile.
    Ref<Object> buttons = butonlarEnd;
    if (buttons) buttons->SetActive(false);
    // Lets a frame be drawn without the buttons; capturing at once could still have them in the
    // picture.
    co_await EndOfFrame{};
    if (Renderer* renderer = Renderer::Current()) {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba = renderer->Capture(width, height);
        std::vector<uint8_t> rgb;
        rgb.reserve(rgba.size() / 4 * 3);
        // Drops every fourth byte, the alpha, as the PNG is made with 3 channels: two pixels, 8
        // bytes, become 6. The i + 3 test stops before a partial pixel.
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        std::string png = EncodePng(width, height, 3, rgb);
        if (!png.empty()) Client().Upload("me/photos", "image", "Screenshot.png", png, nullptr);
    } else {
        log::Info("[FacebookManager] no screen to take a picture of");
    }
    // Reached with or without a renderer, so the buttons come back either way.
    if (buttons) buttons->SetActive(true);
}

}  // namespace fv
