/*
 * Tests the social menu, account panel and leaderboard end to end: a real account server on
 * loopback, the HTTP client, and the game objects that show the replies. A test acts through the
 * menu or a panel, then runs frames until the reply has arrived, because replies need both real
 * waiting time and engine frames. The sign-in sheet is a callback that answers at once with
 * nextName, so a test picks the player or a cancel by setting it first. The social client,
 * preferences, credentials and data folder are shared by the whole process, so the fixture sets up
 * or forgets them around each test.
 */
#include "engine/os/credentials.h"
#include "engine/os/folders.h"
#include "engine/os/preferences.h"
#include "engine/os/settings.h"
#include "engine/render/texture.h"
#include "engine/ui/widget.h"
#include "game/core/save_manager.h"
#include "game/economy/social/facebook_manager.h"
#include "game/economy/social/fb_manager.h"
#include "game/economy/social/leaderboard.h"
#include "game/economy/social/social_menu.h"
#include "game/economy/wallet.h"
#include "server/accounts/account_server.h"
#include "services/http/http_client.h"
#include "services/social/social_client.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace fv {
namespace {

/// The server's social network on loopback, the game's menu over it, and a sign-in sheet that
/// answers with `nextName` (none: cancelled).
struct SocialTest : ::testing::Test {
    // The server takes its folder from serverFolder, which must therefore be declared before it.
    // The server's folder and the device's folder are separate, as they would be on two machines.
    SocialTest() : server({.dataDir = serverFolder.path()}) {
        if (!ui::Ui::loaded()) ui::Ui::Load(FRONTVEIL_BUILD_DATA_DIR);
        Settings::Use(Settings{});
        // The server starts before its url is handed to the network below.
        server.Start();
        http.AttachTo(engine);
        DataFolder::Choose(device.path());
        social::SocialClient::Use(social::ServerSocialNetwork(
            http, server.url(), [this](const std::string&, std::function<void(std::optional<std::string>)> done) {
                ++sheets;
                done(nextName);
            }));
        Object::Create("SaveManager")->Add<SaveManager>();
        wallet = Object::Create("Wallet")->Add<CoinController>();
        Ref<Object> screen = Object::Create("Menu");
        menu = FBscript::Build(screen->transform(), screen->transform());
        // These two are static and would carry over from an earlier test.
        FBscript::arkadasSayisi = 0;
        FacebookManager::appID.clear();
    }
    ~SocialTest() override {
        // The network was built over this fixture's http client and a callback into the fixture,
        // so it is taken out while both still exist.
        social::SocialClient::Use(nullptr);
        Preferences::ForgetShared();
        Credentials::ForgetShared();
        DataFolder::Forget();
    }

    /// Frames until `done`, waiting on the network between them.
    template <typename F>
    bool Until(F done, int frames = 600) {
        // The engine's clock is simulated and its frames take almost no real time, so each pass
        // also waits up to 0.01 s for the network. 600 passes give a reply about 6 s at most. The
        // last call of done sees what the final frame changed.
        for (int i = 0; i < frames && !done(); ++i) {
            http.WaitForReply(0.01);
            engine.Frame();
        }
        return done();
    }
    // For checks that something does not happen, where there is no condition to wait for.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            http.WaitForReply(0.005);
            engine.Frame();
        }
    }
    /// Someone else signs in to the same server.
    void AnotherPlayer(const std::string& name) {
        std::optional<HttpReply> reply;
        // Each player gets a secret of 64 equal hex digits, a new digit per call, so the server
        // sees a new player each time. The 16 digits allow for 16 players in a test.
        std::string secret(64, "0123456789abcdef"[others++]);
        http.PostJson(server.url() + "/social/signin", nlohmann::json{{"secret", secret}, {"name", name}}.dump(),
                      [&](const HttpReply& r) { reply = r; });
        ASSERT_TRUE(Until([&] { return reply.has_value(); }));
        ASSERT_TRUE(reply->ok()) << reply->body;
    }
    void LogIn() {
        menu->FBlogin();
        // This waits for the name only; the id and the picture arrive on their own, and tests that
        // need them wait again. A failed ASSERT ends this helper and not the test that called it.
        ASSERT_TRUE(Until([&] { return FacebookManager::Instance()->ProfileName.has_value(); }));
    }
    void CheckFriends() {
        menu->CheckFriendReferSystem();
        // A fixed number of frames, because a failed reply may leave nothing to wait for.
        Frames(70);
    }
    // False for an object that is absent or destroyed as well as for a hidden one. It reads the
    // object's own switch and not its parents'.
    bool Shown(const Ref<Object>& o) { return o && o->activeSelf(); }
    int Completed() {
        int n = 0;
        for (auto& o : menu->arkadasCompletedIcons) n += Shown(o);
        return n;
    }

    testing::TempFolder serverFolder, device;
    Engine engine{std::make_unique<SimulatedClock>()};
    accounts::AccountServer server;
    HttpClient http;
    Ref<CoinController> wallet;
    Ref<FBscript> menu;
    std::optional<std::string> nextName = "Ayla";
    int sheets = 0;
    int others = 0;
};

TEST_F(SocialTest, SigningInShowsTheProfileAndLoggingOutForgetsIt) {
    LogIn();
    Ref<FacebookManager> manager = FacebookManager::Instance();
    ASSERT_TRUE(Until([&] { return menu->userID->text().size() > 3 && manager->ProfilePic; }));
    Frames(1);  // the menu puts the picture up at its next check
    EXPECT_EQ(menu->DialogUsername->text(), "Ayla");
    EXPECT_EQ(menu->userID->text(), "ID:" + manager->userFacebookID);
    EXPECT_TRUE(manager->ProfilePic);
    EXPECT_EQ(menu->DialogProfilePic->image, manager->ProfilePic);
    EXPECT_FALSE(Shown(menu->menuLogOn));
    EXPECT_TRUE(Shown(menu->settingLogOut));
    std::string id = manager->userFacebookID;

    menu->LogOut();
    EXPECT_FALSE(manager->IsLoggedIn);
    EXPECT_FALSE(manager->ProfileName);
    EXPECT_TRUE(manager->userFacebookID.empty());
    EXPECT_EQ(menu->DialogProfilePic->image, menu->nullPhoto) << "the placeholder at once";
    EXPECT_TRUE(Shown(menu->menuLogOn));

    // The name changes but the device keeps its secret, so the server must find the same player
    // again.
    nextName = "Someone Else";
    LogIn();
    ASSERT_TRUE(Until([&] { return !manager->userFacebookID.empty(); }));
    EXPECT_EQ(manager->userFacebookID, id) << "the device's secret, not the name, is the player";
}

TEST_F(SocialTest, AFriendGoalPaysOnceWhenItIsMet) {
    // Four others on the server make four friends. The goal is set three ahead of the count, so 4
    // gives 4/7, and the paid goal at 7 gives 7/10 below.
    for (const char* name : {"B", "C", "D", "E"}) AnotherPlayer(name);
    LogIn();
    CheckFriends();
    EXPECT_EQ(menu->referDetay->text(), "4/7");
    EXPECT_TRUE(Shown(menu->inviteButton));
    EXPECT_FALSE(Shown(menu->getGoldsButton));
    EXPECT_EQ(Completed(), 0);
    AnotherPlayer("F");
    AnotherPlayer("G");
    CheckFriends();
    EXPECT_EQ(menu->referDetay->text(), "6/7");
    // The icons show the friends gained towards the goal: none at 4, two at 6.
    EXPECT_EQ(Completed(), 2);
    menu->Get150Coins();
    EXPECT_EQ(wallet->GetGold(), 0) << "not met";

    AnotherPlayer("H");
    CheckFriends();
    EXPECT_EQ(menu->referDetay->text(), "7/7");
    EXPECT_TRUE(Shown(menu->getGoldsButton));
    menu->Get150Coins();
    // The second tap comes with no frame between, so the first one must already have closed the
    // offer by itself.
    menu->Get150Coins();  // a second tap before the reply
    EXPECT_EQ(wallet->GetGold(), 150);
    CheckFriends();
    EXPECT_EQ(menu->referDetay->text(), "7/10");
    menu->Get150Coins();
    EXPECT_EQ(wallet->GetGold(), 150);
}

TEST_F(SocialTest, AFailedFriendsReplyOffersNothing) {
    LogIn();
    // The goal is unknown until a reply counts the friends; a reply that fails counts nothing.
    SaveManager::SetInt("FriendSystemRun", 0);
    // With count and goal both 0 a plain comparison would call the goal met. friendsKnown is
    // cleared as well, since the login may already have had the friends counted.
    SaveManager::SetInt("HedefFriendCount", 0);
    server.Stop();
    FacebookManager::Instance()->friendsKnown = false;
    CheckFriends();
    EXPECT_FALSE(Shown(menu->getGoldsButton));
    menu->Get150Coins();
    EXPECT_EQ(wallet->GetGold(), 0);
}

TEST_F(SocialTest, TheOffersLoginPaysItsGoldOnceAndACancelPaysNothing) {
    nextName.reset();
    menu->FacebookLoginWithReward();
    Frames(10);
    // The sheet did open once, so the missing gold is due to the cancel and not to a login that
    // was never tried.
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(wallet->GetGold(), 0);
    EXPECT_FALSE(social::SocialClient::Current().IsLoggedIn());

    nextName = "Ayla";
    menu->FacebookLoginWithReward();
    ASSERT_TRUE(Until([] { return social::SocialClient::Current().IsLoggedIn(); }));
    Frames(5);
    EXPECT_EQ(wallet->GetGold(), FBscript::kLoginGold);
    // Logging out must not make the reward available again: the saved FacebookReward mark, not the
    // login state, decides.
    menu->LogOut();
    menu->FacebookLoginWithReward();
    ASSERT_TRUE(Until([] { return social::SocialClient::Current().IsLoggedIn(); }));
    Frames(5);
    EXPECT_EQ(wallet->GetGold(), FBscript::kLoginGold);
    EXPECT_EQ(SaveManager::GetInt("FacebookReward"), 1);
}

TEST_F(SocialTest, TheAccountPanelSignsInByItselfAndOneLivesForTheRun) {
    menu->OpenAccount();
    Ref<FB_Manager> panel = FB_Manager::Static;
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Shown(panel->panel));
    EXPECT_TRUE(Shown(panel->logInButton));
    EXPECT_FALSE(Shown(panel->logOutButton));

    nextName.reset();
    panel->FB_Login();
    ASSERT_TRUE(Until([&] { return !panel->fbStatu->text().empty(); }));
    EXPECT_EQ(panel->fbStatu->text(), "User cancelled login");
    EXPECT_TRUE(Shown(panel->logInButton));

    nextName = "Ayla";
    panel->FB_Login();
    // No frame has run since FB_Login, so the placeholder must be there already and not wait for a
    // reply.
    EXPECT_EQ(panel->profilResmi->image, menu->nullPhoto) << "the placeholder while logged out";
    ASSERT_TRUE(Until([&] {
        // A picture that is set is not enough, because the placeholder is one too; the wait ends
        // when another has replaced it.
        return panel->oyuncuIsmi->text() == "Ayla" && panel->profilResmi->image &&
               panel->profilResmi->image != menu->nullPhoto;
    }));
    EXPECT_EQ(panel->fbStatu->text(), "Name: Ayla");
    EXPECT_FALSE(Shown(panel->logInButton));
    EXPECT_TRUE(Shown(panel->logOutButton));
    ASSERT_TRUE(Until([] { return FacebookManager::Instance()->ProfileName.has_value(); }))
        << "the rest of the game hears of the login";

    // A second panel that wakes gives way to the first.
    Ref<Object> second = Object::Create("FB_Manager");
    second->Add<FB_Manager>();
    Frames(2);
    // A Ref to a destroyed object reads as false, so this shows that the whole second object went,
    // not just its component.
    EXPECT_FALSE(second);
    EXPECT_EQ(FB_Manager::Static, panel);
    EXPECT_EQ(FB_Manager::Instance(), panel);

    panel->FB_Logout();
    // The checks from here on run without a frame in between, so the logout must update the
    // client, the manager and the panel within the call.
    EXPECT_FALSE(social::SocialClient::Current().IsLoggedIn());
    EXPECT_FALSE(FacebookManager::Instance()->IsLoggedIn);
    EXPECT_TRUE(panel->oyuncuIsmi->text().empty());
    EXPECT_EQ(panel->profilResmi->image, menu->nullPhoto);
    EXPECT_TRUE(Shown(panel->logInButton));
    EXPECT_FALSE(Shown(panel->logOutButton));
}

TEST_F(SocialTest, TheLoginOfferWaitsForTheRatePromptAndAPastReward) {
    // The offer needs the rate prompt done and no reward taken, so 1 and 0 is the one pair here
    // that shows it. Each case builds a new menu over the values just saved.
    for (auto [rate, reward, shown] : {std::tuple{1, 0, true}, {0, 0, false}, {1, 1, false}}) {
        SaveManager::SetInt("RatePopUp", rate);
        SaveManager::SetInt("FacebookReward", reward);
        Ref<Object> screen = Object::Create("Menu2");
        Ref<FBscript> another = FBscript::Build(screen->transform(), screen->transform());
        Frames(65);
        EXPECT_EQ(Shown(another->facebookOffer), shown) << rate << reward;
    }
}

TEST_F(SocialTest, ItsTokenSignsInToTheAccountsAndAScreenshotIsKept) {
    LogIn();
    Ref<FacebookManager> manager = FacebookManager::Instance();
    ASSERT_TRUE(Until([&] { return !manager->userFacebookID.empty(); }));
    std::string token = social::SocialClient::Current().AccessToken();
    // The same token signs in twice and must lead to one account, not create a second.
    auto first = server.store().LoginSocial(token);
    auto again = server.store().LoginSocial(token);
    ASSERT_TRUE(first.ok() && again.ok()) << first.message;
    EXPECT_EQ(first.value.accountId, again.value.accountId);

    std::optional<social::GraphResult> posted;
    // 2 x 2 pixels with 3 channels take 12 bytes. The first photo of a player is kept as 0.png,
    // and its size must equal that of the bytes sent.
    std::string png = EncodePng(2, 2, 3, std::vector<uint8_t>(12, 200));
    social::SocialClient::Current().Upload("me/photos", "image", "Screenshot.png", png,
                                           [&](const social::GraphResult& r) { posted = r; });
    ASSERT_TRUE(Until([&] { return posted.has_value(); }));
    EXPECT_TRUE(posted->error.empty()) << posted->error;
    auto kept = std::filesystem::path(serverFolder.path()) / "social_photos" / manager->userFacebookID / "0.png";
    EXPECT_EQ(std::filesystem::file_size(kept), png.size());
}

TEST(LocalSocialNetwork, SignsInAsTheDevicesOwnPlayerAndDrawsItsPicture) {
    testing::TempFolder device;
    DataFolder::Choose(device.path());
    std::string firstId;
    // A second client over the same folder stands for the next start of the game on this device.
    // This network answers within the call, so the results are read without running any frames.
    for (int start = 0; start < 2; ++start) {
        auto client = social::LocalSocialNetwork(device.path());
        client->Init({});
        social::LoginResult login;
        client->LogInWithReadPermissions({"public_profile"}, [&](const social::LoginResult& r) { login = r; });
        ASSERT_TRUE(login.error.empty()) << login.error;
        EXPECT_EQ(login.permissions, std::vector<std::string>{"public_profile"});
        if (start == 0) firstId = login.userId;
        EXPECT_EQ(login.userId, firstId) << "the same device is the same player";
        social::GraphResult picture;
        client->Graph("me/picture?type=square&height=128&width=128", social::HttpMethod::Get, {},
                      [&](const social::GraphResult& r) { picture = r; });
        ASSERT_TRUE(picture.texture);
        EXPECT_EQ(picture.resultDictionary["id"], firstId);
    }
    EXPECT_FALSE(firstId.empty());
    // There is no fixture here, so the shared state is dropped by hand, while the temporary folder
    // still exists.
    Credentials::ForgetShared();
    Preferences::ForgetShared();
    DataFolder::Forget();
}

TEST(FriendNames, EachNameAfterABlankThenTheirNumber) {
    // A blank stands before each name and before the number, so an empty list still gives a blank
    // and 0.
    EXPECT_EQ(FacebookManager::FriendNames({"A", "B"}), " A B 2");
    EXPECT_EQ(FacebookManager::FriendNames({}), " 0");
}

TEST_F(SocialTest, TheLeaderboardOffersTheSignInThenRanksThePlayersKills) {
    Ref<Object> panel = BuildLeaderboardPanel(Object::Create("Screen")->transform(), ui::Handler{"Back", [] {}},
                                              ui::Handler{"FBlogin", [this] { menu->FBlogin(); }});
    Ref<Leaderboard> board = panel->Get<Leaderboard>();
    panel->SetActive(true);
    EXPECT_TRUE(Shown(board->signIn)) << "logged out, it offers the sign-in";
    // Opening the panel is enough: the hint is there before any frame runs.
    EXPECT_EQ(board->status->caption.key, "leaderboard.sign_in_hint");
    EXPECT_EQ(board->shownRows(), 0);

    AnotherPlayer("Boris");
    // The score is saved before the login, because the sign-in makes the board post it and then
    // ask for the ranking.
    SaveManager::SetInt(Leaderboard::kScoreKey, 7);
    LogIn();
    // Two rows are the player and Boris, who is listed although he posted no score.
    ASSERT_TRUE(Until([&] { return board->shownRows() == 2; })) << "the sign-in asks again by itself";
    EXPECT_FALSE(Shown(board->signIn));
    EXPECT_EQ(board->status->caption.key, "leaderboard.caption");
    Ref<Transform> first = board->rowsParent->transform().Find("Row1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Find("Name")->gameObject().Get<ui::Label>()->text(), "Ayla");
    EXPECT_EQ(first->Find("Score")->gameObject().Get<ui::Label>()->text(), "7") << "the kills were posted first";

    // A reply that fails leaves a line saying so, and no stale rows.
    server.Stop();
    // Closing and opening the panel makes it ask again, this time with no server to answer.
    panel->SetActive(false);
    panel->SetActive(true);
    ASSERT_TRUE(Until([&] { return board->status->caption.key == "leaderboard.failed"; }));
    EXPECT_EQ(board->shownRows(), 0);
}

TEST(LeaderboardReply, RowsOnlyFromAWellFormedReply) {
    auto rows = FacebookManager::LeaderboardRows(
        R"({"data":[{"user":{"id":"u1","name":"Ayla"},"score":12},{"user":{"id":"u2"},"score":0}]})");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].name, "Ayla");
    EXPECT_EQ((*rows)[0].score, 12);
    EXPECT_EQ((*rows)[1].name, "") << "a nameless player is still listed";
    // One bad row refuses the whole reply: a row without a user or with a score in text gives no
    // list at all. An empty data array is well formed and gives an empty list, which is not the
    // same as none.
    for (const char* bad : {"", "{not json", "[]", R"({"data":{}})", R"({"data":[{"score":3}]})",
                            R"({"data":[{"user":{"id":"u"},"score":"many"}]})"})
        EXPECT_FALSE(FacebookManager::LeaderboardRows(bad)) << bad;
    EXPECT_TRUE(FacebookManager::LeaderboardRows(R"({"data":[]})")->empty());
}

}  // namespace
}  // namespace fv
