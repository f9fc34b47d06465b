/*
 * A social client that talks to a server through JSON posts, along with the parts it needs: the
 * sign-in sheet and generated pictures. Init restores a stored token; without one, a login asks
 * for a name and trades it, with a secret kept on this device, for a token. From then on Graph and
 * the methods built on it pass through Call, which adds the token and turns the reply into a
 * GraphResult. Completions that use the client check first that it still lives. The base class's
 * answers for features a client lacks are here too.
 */
#include "engine/base/log.h"
#include "engine/os/credentials.h"
#include "engine/ui/builder.h"
#include "services/http/http_client.h"
#include "services/social/social_client.h"

#include <nlohmann/json.hpp>

namespace fv::social {

using nlohmann::json;

namespace {

// Turns three bytes into four characters of six bits: "Man" is 0x4D616E and gives "TWFu". A tail
// of one or two bytes is padded, so "M" gives "TQ==" and "Ma" gives "TWE=". The uint8_t casts keep
// bytes above 127 from spreading their sign over the neighbours.
std::string Base64(std::string_view in) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as an addition, because in.size() - 2 would wrap round for inputs shorter than two
    // bytes.
    for (; i + 2 < in.size(); i += 3) {
        uint32_t n = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
        for (int k = 18; k >= 0; k -= 6) out += kAlphabet[(n >> k) & 63];
    }
    if (i + 1 == in.size()) {
        uint32_t n = uint8_t(in[i]) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        uint32_t n = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

/// The reply's top-level texts and numbers, as texts.
std::map<std::string, std::string> Dictionary(const json& j) {
    std::map<std::string, std::string> out;
    if (!j.is_object()) return out;
    // Nulls, arrays and nested objects are left out. {"n":12,"ok":true,"tags":[1]} gives n as "12"
    // and ok as "true", with no entry for tags.
    for (auto& [k, v] : j.items()) {
        if (v.is_string())
            out[k] = v.get<std::string>();
        else if (v.is_number() || v.is_boolean())
            out[k] = v.dump();
    }
    return out;
}

// Being logged in is the same as holding a non-empty token_, so a token restored by Init counts as
// a login without asking the player.
class Server : public SocialClient {
public:
    Server(HttpClient& http, std::string baseUrl, AskName askName)
        : http_(http), base_(std::move(baseUrl)), askName_(std::move(askName)) {
        if (!askName_) askName_ = ShowSignInSheet;
    }

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override {
        initialized_ = true;
        // The token is filed under the server's address and missing on a first run. The name is
        // not restored, so the first sheet after a start suggests none.
        token_ = Credentials::Shared().Get(Entry("Token")).value_or("");
        Later([done] {
            if (done) done();
        });
    }
    bool IsLoggedIn() const override { return !token_.empty(); }
    std::string AccessToken() const override { return token_; }

    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override {
        if (!initialized_) return Later([done] { done(LoginResult{false, "not initialised"}); });
        // One question at a time: a second login fails instead of opening another sheet. This
        // check depends on askName_ giving an answer each time, which clears asking_.
        if (asking_) return Later([done] { done(LoginResult{false, "a sign-in is already open"}); });
        // Set before the question is put, since the asker may answer before it returns.
        asking_ = true;
        askName_(name_, [this, life = std::weak_ptr<int>(life_), permissions, done](std::optional<std::string> name) {
            // Has to come before asking_ or SignIn is touched: the player may answer after this
            // client was destroyed, and this would then dangle.
            if (life.expired()) return;
            asking_ = false;
            // No name means the player cancelled, which is reported by the flag with an empty
            // error.
            if (!name) return done(LoginResult{true, ""});
            SignIn(*name, permissions, done);
        });
    }

    void RefreshCurrentAccessToken(std::function<void(const LoginResult&)> done) override {
        if (token_.empty()) return Later([done] { done(LoginResult{false, "not signed in"}); });
        // Asks for "/me" with the token at hand, to learn whether the server still takes it. Just
        // the error is passed on; no new token is stored.
        Graph("/me", HttpMethod::Get, {}, [done](const GraphResult& r) { done(LoginResult{false, r.error}); });
    }

    void LogOut() override {
        // The secret stays: signing in again on this device is the same player.
        token_.clear();
        // Removed from the store too, or the next Init would sign the player in again.
        Credentials::Shared().Remove(Entry("Token"));
    }

    void Graph(const std::string& query, HttpMethod method, const std::map<std::string, std::string>& form,
               std::function<void(const GraphResult&)> done) override {
        // The query's method travels as a field of the body; the request to the server is a post
        // either way.
        json body{{"query", query}, {"method", method == HttpMethod::Post ? "POST" : "GET"}, {"form", form}};
        Call(std::move(body), query.rfind("/me/picture", 0) == 0 || query.rfind("me/picture", 0) == 0, std::move(done));
    }

    void Upload(const std::string& query, const std::string& field, const std::string& fileName,
                const std::string& bytes, const std::function<void(const GraphResult&)>& done) override {
        // The bytes go as Base64 because nlohmann's dump throws on strings that are not valid
        // UTF-8.
        json body{{"query", query}, {"method", "POST"}, {"form", {{"file_name", fileName}}}, {field, Base64(bytes)}};
        Call(std::move(body), false, done);
    }

    void GetAppLink(const std::function<void(const AppLinkResult&)>& done) override {
        Graph("/app/app_link", HttpMethod::Get, {}, [done](const GraphResult& r) {
            AppLinkResult out;
            out.error = r.error;
            // A failed or odd reply has no url, so the link stays empty and the error tells why.
            if (auto it = r.resultDictionary.find("url"); it != r.resultDictionary.end()) out.url = it->second;
            done(out);
        });
    }

    void FeedShare(const FeedShareContent& c, const std::function<void(const GraphResult&)>& done) override {
        // An empty toId means the player's own feed; "42" would post to "/42/feed".
        Graph(c.toId.empty() ? "/me/feed" : "/" + c.toId + "/feed", HttpMethod::Post,
              {{"link", c.link},
               {"name", c.linkName},
               {"caption", c.linkCaption},
               {"description", c.linkDescription},
               {"picture", c.picture}},
              done);
    }

    void AppRequest(const std::string& message, const std::string& title,
                    const std::function<void(const GraphResult&)>& done) override {
        Graph("/me/apprequests", HttpMethod::Post, {{"message", message}, {"title", title}}, done);
    }

private:
    // The base address is part of the key, so tokens and secrets of two servers are kept apart on
    // one device.
    std::string Entry(const char* what) const { return std::string("Social") + what + " " + base_; }

    // Answers that need no request go through the HTTP client as well, with an empty reply that is
    // thrown away.
    void Later(std::function<void()> run) {
        http_.CompleteLater(HttpReply{}, [run = std::move(run)](const HttpReply&) { run(); });
    }

    void SignIn(const std::string& name, const std::vector<std::string>& permissions,
                const std::function<void(const LoginResult&)>& done) {
        // The secret is what marks this device's player; it is made once and used again in later
        // sign-ins, whatever name is given.
        std::string secret = Credentials::Shared().Get(Entry("Secret")).value_or("");
        if (secret.empty()) {
            secret = NewSecret(32);
            // Stored before it is sent, so the server does not learn a secret that this device
            // failed to keep.
            if (!Credentials::Shared().Set(Entry("Secret"), secret))
                return done(LoginResult{false, "the secret could not be kept"});
        }
        json body{{"secret", secret}, {"name", name}};
        http_.PostJson(
            base_ + "/social/signin", body.dump(),
            [this, life = std::weak_ptr<int>(life_), permissions, done](const HttpReply& reply) {
                if (life.expired()) return;
                LoginResult result;
                try {
                    // Parsed before the status is checked, because a refusal may carry its own
                    // "error" text in JSON. If the body is not JSON, the catch below falls back on
                    // the transport's error.
                    json j = json::parse(reply.body);
                    if (!reply.ok()) {
                        result.error = j.value("error", reply.error.empty() ? "the sign-in failed" : reply.error);
                    } else {
                        token_ = j.at("token").get<std::string>();
                        name_ = j.at("name").get<std::string>();
                        Credentials::Shared().Set(Entry("Token"), token_);
                        if (j.contains("id") && j["id"].is_string()) result.userId = j["id"].get<std::string>();
                        result.permissions = permissions;
                    }
                } catch (const std::exception&) {
                    result.error = reply.error.empty() ? "the sign-in reply is malformed" : reply.error;
                }
                done(result);
            },
            true);
    }

    void Call(json body, bool picture, std::function<void(const GraphResult&)> done) {
        // Without a token nothing is sent, and the caller is told in the same way as for a failed
        // request.
        if (token_.empty()) {
            return Later([done = std::move(done)] {
                GraphResult r;
                r.error = "not signed in";
                if (done) done(r);
            });
        }
        body["token"] = token_;
        // The completion captures nothing of this client, so unlike the one in SignIn it needs no
        // check that the client lives.
        http_.PostJson(
            base_ + "/social/graph", body.dump(),
            [picture, done = std::move(done)](const HttpReply& reply) {
                GraphResult r;
                // Kept before parsing, so the caller can look at the body even when the request
                // failed.
                r.rawResult = reply.body;
                try {
                    json j = json::parse(reply.body);
                    if (!reply.ok()) {
                        r.error = j.is_object() ? j.value("error", "the request failed") : "the request failed";
                    } else {
                        r.resultDictionary = Dictionary(j);
                        // The image is drawn here from the id in the reply; no picture is
                        // downloaded. An id that is not a string throws and ends as an error
                        // below.
                        if (picture && j.contains("id")) r.texture = GeneratedPicture(j["id"].get<std::string>());
                    }
                } catch (const std::exception&) {
                    r.error = reply.error.empty() ? "the reply is malformed" : reply.error;
                }
                if (done) done(r);
            },
            true);
    }

    // Held by reference, so the HTTP client must outlive this one.
    HttpClient& http_;
    std::string base_;
    AskName askName_;
    bool initialized_ = false;
    bool asking_ = false;
    std::string token_, name_;
    std::shared_ptr<int> life_ = std::make_shared<int>();  // completions check that the client lives
};

}  // namespace

std::unique_ptr<SocialClient> ServerSocialNetwork(HttpClient& http, std::string baseUrl, AskName askName) {
    return std::make_unique<Server>(http, std::move(baseUrl), std::move(askName));
}

// ---- what a client without these features answers ----

namespace {
// The shared answer of the defaults below. A client that does not override them, such as the local
// one, still completes its callbacks, with an error.
GraphResult NotOffered() {
    GraphResult r;
    r.error = "this social network does not offer it";
    return r;
}
}  // namespace

void SocialClient::Upload(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::function<void(const GraphResult&)>& done) {
    if (done) done(NotOffered());
}
void SocialClient::GetAppLink(const std::function<void(const AppLinkResult&)>& done) {
    // An empty result, without the error text that the other defaults give.
    if (done) done(AppLinkResult{});
}
void SocialClient::FeedShare(const FeedShareContent&, const std::function<void(const GraphResult&)>& done) {
    if (done) done(NotOffered());
}
void SocialClient::AppRequest(const std::string&, const std::string&,
                              const std::function<void(const GraphResult&)>& done) {
    if (done) done(NotOffered());
}

// ---- the picture ----

std::shared_ptr<const ui::Image> GeneratedPicture(const std::string& id) {
    // FNV-1a of the id picks a colour and a mirrored 5 x 5 pattern on a dark tile.
    uint64_t h = 1469598103934665603ull;
    // The product wraps modulo 2^64, as unsigned arithmetic does, so the same id gives the same
    // picture on each device.
    for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
    static constexpr uint32_t kColours[] = {0xFFB020, 0x5FD34A, 0x4FA3F7, 0xE5484D, 0xB07CF2, 0x3CC8B4};
    uint32_t colour = kColours[h % std::size(kColours)];
    auto image = std::make_shared<ui::Image>();
    constexpr int kSize = 128, kCells = 5, kMargin = 14;
    // (128 - 28) / 5 gives cells of 20 pixels, so the pattern covers pixels 14 to 113 with no
    // remainder.
    constexpr int kCell = (kSize - 2 * kMargin) / kCells;
    image->width = image->height = kSize;
    image->rgba.assign(size_t{kSize} * kSize * 4, 0);
    bool on[kCells][kCells];
    // Three columns come from the hash, bits 8 to 22, and columns 3 and 4 mirror 1 and 0. The last
    // cell, y 4 and x 2, uses bit 8 + 12 + 2 = 22.
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < 3; ++x) on[y][x] = on[y][kCells - 1 - x] = (h >> (8 + y * 3 + x)) & 1;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int cx = (x - kMargin) / kCell, cy = (y - kMargin) / kCell;
            // The margin tests are needed because division rounds toward zero: x = 5 gives (5 -
            // 14) / 20 = 0, a valid cell. At x = 114 the cell is 5 and the bound stops it. The
            // lookup comes last, so on is not read out of range.
            bool fill = x >= kMargin && y >= kMargin && cx < kCells && cy < kCells && on[cy][cx];
            uint32_t c = fill ? colour : 0x1E2733;
            uint8_t* p = &image->rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            // Split into bytes in the order red, green, blue: 0xFFB020 gives 255, 176, 32.
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
            p[3] = 255;
        }
    }
    return image;
}

// ---- the sign-in sheet ----

namespace {

using namespace ui::build;

// Keeps one promise: done is called once, whether the player confirms, cancels or the sheet is
// destroyed some other way.
class SignInSheet : public Component {
public:
    Ref<ui::InputField> nameField;
    std::function<void(std::optional<std::string>)> done;

    void Finish(std::optional<std::string> answer) {
        // Taken out and cleared before Destroy, or OnDestroy would find it and answer a second
        // time with no name. It runs last, from a local, so the sheet is not needed any more.
        auto run = std::move(done);
        done = nullptr;
        Object::Destroy(Ref<Object>(&gameObject()));
        if (run) run(std::move(answer));
    }
    void Confirm() {
        std::string name = nameField ? nameField->text() : std::string();
        // Refuses an empty name or one of spaces alone and leaves the sheet open. Other names go
        // on as typed, outer spaces included.
        if (name.find_first_not_of(' ') == std::string::npos) return;  // a name is needed
        Finish(name);
    }
    void OnDestroy() override {
        // Reached with done still set when the sheet goes without an answer. It then counts as a
        // cancel; otherwise the server client would wait for ever and refuse later sign-ins.
        if (done) {
            auto run = std::move(done);
            done = nullptr;
            run(std::nullopt);
        }
    }
};

}  // namespace

void ShowSignInSheet(const std::string& suggested, std::function<void(std::optional<std::string>)> done) {
    Ref<ui::InputField> field;
    Ref<Object> root = Screen("SocialSignIn")
                           .Order(960)
                           .Children(Panel("SocialSignInBlocker")
                                         .Blocker()
                                         .Children(Panel("SocialSignInWindow")
                                                       .Size(820, 520)
                                                       .Title("social.sheet.title", "groups")
                                                       .Children(Label("SocialSignInNote")
                                                                     .Key("social.sheet.note")
                                                                     .Wrap()
                                                                     .Dim()
                                                                     .At({0.5f, 1}, {0, -150})
                                                                     .Size(740, 110),
                                                                 TextField("SocialName")
                                                                     .Placeholder("social.sheet.name")
                                                                     .Limit(24)
                                                                     .Value(suggested)
                                                                     .At({0.5f, 0.5f}, {0, -30})
                                                                     .Size(600, ui::theme::kTarget)
                                                                     .Into(field),
                                                                 Row("SocialSignInButtons")
                                                                     .At({0.5f, 0}, {0, 60})
                                                                     .Size(740, ui::theme::kTarget)
                                                                     .Spacing(20)
                                                                     .AlignItems(ui::Align::Middle)
                                                                     .Children(Button("CancelSocialSignIn")
                                                                                   .Key("social.sheet.cancel")
                                                                                   .Size(300, ui::theme::kTarget),
                                                                               Button("ConfirmSocialSignIn")
                                                                                   .Key("social.sheet.sign_in")
                                                                                   .Icon("login")
                                                                                   .Primary()
                                                                                   .Size(360, ui::theme::kTarget)))))
                           .Build();
    // The sheet outlives a scene change, so the question is not cut off by one.
    Object::DontDestroyOnLoad(*root);
    SignInSheet& sheet = root->AddWith<SignInSheet>([&](SignInSheet& s) {
        s.nameField = field;
        s.done = std::move(done);
    });
    // The handlers hold a Ref and test it, so a click after the sheet is gone does nothing.
    Ref<SignInSheet> self(&sheet);
    // The path repeats the names given in the tree above; a panel, row or button renamed there has
    // to be renamed here too.
    auto button = [&](const char* name) {
        return root->transform()
            .Find(std::string("SocialSignInBlocker/SocialSignInWindow/SocialSignInButtons/") + name)
            ->gameObject()
            .Get<ui::Button>();
    };
    button("CancelSocialSignIn")->SetOnClick(ui::Handler{"CancelSocialSignIn", [self] {
                                                             if (self) self->Finish(std::nullopt);
                                                         }});
    button("ConfirmSocialSignIn")->SetOnClick(ui::Handler{"ConfirmSocialSignIn", [self] {
                                                              if (self) self->Confirm();
                                                          }});
}

}  // namespace fv::social
