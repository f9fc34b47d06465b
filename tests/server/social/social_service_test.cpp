#include "server/social/social_service.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace fv::social_server {
namespace {

using nlohmann::json;

struct SocialServiceTest : ::testing::Test {
    SocialServiceOptions Options() {
        SocialServiceOptions o;
        o.dataDir = folder.path();
        // Equal text gives an equal digest for the life of the process, which is what lets a
        // rebuilt service recognise tokens issued before it.
        o.digest = [](std::string_view t) { return "d" + std::to_string(std::hash<std::string_view>{}(t)); };
        // Pads a running number with 'a' to two characters per byte: 4 bytes at count 12 give
        // "aaaaaa12". The results are valid hex and differ on each call, even across a rebuilt
        // service, because the counter belongs to the fixture.
        o.randomHex = [this](std::size_t bytes) {
            std::string s = std::to_string(++counter);
            return std::string(bytes * 2 - s.size(), 'a') + s;
        };
        return o;
    }
    // Parses the body whatever the status, so an error reply has to be JSON too; otherwise the
    // parse throws and the test fails.
    json Call(std::string_view path, const json& body, int status = 200) {
        SocialReply r = service->Handle(path, body.dump());
        EXPECT_EQ(r.status, status) << path << " " << body.dump() << " -> " << r.body;
        return json::parse(r.body);
    }
    json SignIn(const std::string& secret, const std::string& name) {
        return Call("/social/signin", {{"secret", secret}, {"name", name}});
    }
    json Graph(const std::string& token, const std::string& query, const std::string& method = "GET",
               json form = json::object(), int status = 200) {
        return Call("/social/graph", {{"token", token}, {"method", method}, {"query", query}, {"form", form}}, status);
    }

    // The folder and the counter must be declared before `service`. Members are initialised in
    // this order, and `Options()` reads the folder while the service is being made.
    testing::TempFolder folder;
    int counter = 0;
    std::unique_ptr<SocialService> service = std::make_unique<SocialService>(Options());
    const std::string secretA = std::string(64, 'a'), secretB = std::string(64, 'b');
};

TEST_F(SocialServiceTest, TheSecretIsTheIdentityNotTheName) {
    json a = SignIn(secretA, "Ayla");
    json again = SignIn(secretA, "Ayla K");
    json b = SignIn(secretB, "Ayla");
    EXPECT_EQ(again["id"], a["id"]);
    EXPECT_NE(b["id"], a["id"]) << "the same name is someone else";
    EXPECT_EQ(Graph(again["token"], "/me?fields=name")["name"], "Ayla K");
    Graph(a["token"], "/me", "GET", json::object(), 401);  // a new sign-in retires the old token
    EXPECT_EQ(service->IdentityOf(again["token"]), "social:" + again["id"].get<std::string>());
    EXPECT_EQ(service->IdentityOf("made-up"), "");

    // The new service is constructed before the assignment destroys the old one. It can therefore
    // rely only on what was saved while the old one ran, not on anything written at its
    // destruction.
    service = std::make_unique<SocialService>(Options());
    EXPECT_EQ(Graph(again["token"], "/me?fields=id")["id"], a["id"]) << "kept across a restart";
}

TEST_F(SocialServiceTest, EveryoneElseOnTheServerIsAFriend) {
    json a = SignIn(secretA, "Ayla");
    SignIn(secretB, "Boris");
    SignIn(std::string(40, 'c'), "Cem");
    json friends = Graph(a["token"], "/me/friends");
    ASSERT_EQ(friends["data"].size(), 2u);
    EXPECT_EQ(friends["data"][0]["name"], "Boris");
    // The score is sent as text and comes back as the number 1250. The next query also leaves out
    // the leading slash, so both spellings of the path have to work.
    Graph(a["token"], "/me/scores", "POST", {{"score", "1250"}});
    json scores = Graph(a["token"], "me/scores?fields=application,score");
    EXPECT_EQ(scores["data"][0]["application"]["id"], kAppId);
    EXPECT_EQ(scores["data"][0]["score"], 1250);
    EXPECT_EQ(Graph(a["token"], "/me/apprequests", "POST")["to"].size(), 2u);
}

TEST_F(SocialServiceTest, TheLeaderboardRanksEveryoneBestFirstAndIsBounded) {
    json a = SignIn(secretA, "Ayla");
    json b = SignIn(secretB, "Boris");
    SignIn(std::string(40, 'c'), "Cem");
    Graph(a["token"], "/me/scores", "POST", {{"score", "40"}});
    Graph(b["token"], "/me/scores", "POST", {{"score", "75"}});
    json board = Graph(a["token"], "/app/scores");
    ASSERT_EQ(board["data"].size(), 3u);
    EXPECT_EQ(board["data"][0]["user"]["name"], "Boris");
    EXPECT_EQ(board["data"][0]["score"], 75);
    EXPECT_EQ(board["data"][1]["user"]["id"], a["id"]);
    EXPECT_EQ(board["data"][2]["score"], 0) << "a player who never scored is listed last";
    // Together with the three players above this makes eight more than the board may show. Each
    // secret is forty 'd' characters plus a decimal number, so it stays hexadecimal and unique.
    for (int i = 0; i < int(kLeaderboardRows) + 5; ++i) SignIn(std::string(40, 'd') + std::to_string(i), "P");
    EXPECT_EQ(Graph(a["token"], "/app/scores")["data"].size(), kLeaderboardRows);
}

TEST_F(SocialServiceTest, BadInputIsRefusedAndNothingIsKept) {
    EXPECT_EQ(service->Handle("/social/signin", "{not json").status, 400);
    Call("/social/signin", {{"secret", "short"}, {"name", "X"}}, 400);
    Call("/social/signin", {{"secret", secretA}, {"name", "  \x01 "}}, 400);
    // The length matches the accepted `secretA`, so it is the non-hexadecimal 'z' that gets this
    // refused.
    Call("/social/signin", {{"secret", std::string(64, 'z')}, {"name", "X"}}, 400);
    // An overlong name is shortened to the limit rather than refused, unlike the blank one above.
    json a = SignIn(secretA, std::string(200, 'n'));
    EXPECT_EQ(a["name"].get<std::string>().size(), kMaxNameBytes);
    Graph("", "/me", "GET", json::object(), 401);
    Call("/social/graph", {{"token", a["token"]}, {"method", "POST"}, {"query", "me/photos"}, {"image", "aGVsbG8="}},
         400);  // not a PNG
    // Base64 turns 3 bytes into 4 characters. The ten extra groups put the decoded size 28 to 30
    // bytes over the limit, depending on rounding.
    std::string huge((kMaxPhotoBytes / 3 + 10) * 4, 'A');
    Call("/social/graph", {{"token", a["token"]}, {"method", "POST"}, {"query", "me/photos"}, {"image", huge}}, 413);
    // "\x89PNG\r\n\x1a\n" and a little more, in base64.
    for (int i = 0; i < kPhotosKept + 3; ++i)
        Call("/social/graph",
             {{"token", a["token"]}, {"method", "POST"}, {"query", "me/photos"}, {"image", "iVBORw0KGgoAAAA="}});
    // Three photos more than the limit were accepted, so this counts the files on disk to show
    // that the surplus was removed or never kept.
    auto photos = std::filesystem::path(folder.path()) / "social_photos" / a["id"].get<std::string>();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(photos), {}), kPhotosKept);
}

}  // namespace
}  // namespace fv::social_server
