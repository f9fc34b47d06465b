/*
 * Tests the account client against a real server in the same process, against canned malformed
 * replies, and against addresses where nothing answers. Calls are asynchronous: a result arrives
 * through a callback while the HTTP client is being pumped, which the fixture's `Call` and
 * `CallStatus` wrap into a return value. Tests that need to act between request and reply use a
 * callback and `test::Pump` directly. Time limits are crossed by moving the fixture's `now` rather
 * than by sleeping. The last tests cover how codes become text and how the service address is
 * chosen.
 */
#include "services/accounts/account_client.h"

#include "services/accounts/account_setup.h"
#include "support/account_fixture.h"
#include "support/canned_http_server.h"

#include <gtest/gtest.h>

namespace fv::accounts {
namespace {

using test::CannedHttpServer;
using Accounts = test::AccountServerTest;

// Statuses carry their code as a plain integer, which can also hold numbers the enum doesn't name,
// so expected values are converted before comparing.
int Code(AccountCode c) {
    return static_cast<int>(c);
}

TEST_F(Accounts, RegisterSignInAndTheCodesOfWrongCredentials) {
    AccountClient c(http, server->url());
    auto first = MustRegister(c, "ali_1");
    EXPECT_TRUE(c.IsSignedIn());
    EXPECT_EQ(c.session().accountId, first.accountId);
    EXPECT_FALSE(first.entityId.empty());

    // Each entry holds a request that still lacks its callback, so one loop can run registrations
    // and sign-ins alike.
    struct Case {
        const char* what;
        std::function<void(AccountClient::Done<SignInResult>)> call;
        int code;
    };
    // All five depend on "ali_1" being registered already. A wrong password and an unknown name
    // share one code, so the reply doesn't tell a caller whether an account exists.
    std::vector<Case> cases = {
        {"the same name, other case", [&](auto d) { c.Register("ALI_1", "secret2", d); },
         Code(AccountCode::UsernameNotAvailable)},
        {"short password", [&](auto d) { c.Register("veli", "12345", d); }, Code(AccountCode::InvalidPassword)},
        {"bad name", [&](auto d) { c.Register("ve-li", "secret1", d); }, Code(AccountCode::InvalidUsername)},
        {"wrong password", [&](auto d) { c.Login("ali_1", "secret2", d); },
         Code(AccountCode::InvalidUsernameOrPassword)},
        {"unknown name", [&](auto d) { c.Login("nobody", "secret1", d); },
         Code(AccountCode::InvalidUsernameOrPassword)},
    };
    for (const auto& k : cases) {
        auto [status, _] = Call<SignInResult>(k.call);
        EXPECT_EQ(status.code, k.code) << k.what << ": " << status.ToJson();
    }
    EXPECT_EQ(PlayerText(Code(AccountCode::UsernameNotAvailable)), "Username is already exist");
    // Five calls have failed by now, registrations as well as sign-ins, and none may have replaced
    // or cleared the token.
    EXPECT_EQ(c.session().token, first.token) << "a failed sign-in keeps the session";

    auto [status, again] = Call<SignInResult>([&](auto d) { c.Login("ali_1", "secret1", d); });
    ASSERT_TRUE(status.ok()) << status.ToJson();
    EXPECT_EQ(again.accountId, first.accountId);
    // Signing in again reaches the same account but issues a fresh token.
    EXPECT_NE(again.token, first.token);
}

TEST_F(Accounts, DisplayNamesAreUniqueAndFindTheirAccount) {
    AccountClient a(http, server->url()), b(http, server->url());
    auto ali = MustRegister(a, "ali_1");
    MustRegister(b, "veli");
    EXPECT_TRUE(CallStatus([&](auto d) { a.UpdateDisplayName("Rılvex Ali", d); }).ok());
    // The uniqueness check has to leave out the caller's own account, or saving an unchanged name
    // would fail.
    EXPECT_TRUE(CallStatus([&](auto d) { a.UpdateDisplayName("Rılvex Ali", d); }).ok()) << "one's own name again";
    // The second spelling differs only in letter case, so names are compared without regard to it.
    for (const char* taken : {"Rılvex Ali", "rılvex ALI"}) {
        EXPECT_EQ(CallStatus([&](auto d) { b.UpdateDisplayName(taken, d); }).code, Code(AccountCode::NameNotAvailable))
            << taken;
    }
    // `\t` puts a real tab character inside the name, and that makes it invalid.
    EXPECT_EQ(CallStatus([&](auto d) { b.UpdateDisplayName("tab\there", d); }).code,
              Code(AccountCode::InvalidDisplayName));

    // The lookup goes by display name, yet returns the account's id and its separate sign-in name.
    auto [found, info] = Call<AccountInfoResult>([&](auto d) { b.GetAccountInfo("Rılvex Ali", d); });
    ASSERT_TRUE(found.ok()) << found.ToJson();
    EXPECT_EQ(info.accountId, ali.accountId);
    EXPECT_EQ(info.username, "ali_1");
    auto [missing, _] = Call<AccountInfoResult>([&](auto d) { b.GetAccountInfo("nobody", d); });
    EXPECT_EQ(missing.code, Code(AccountCode::AccountNotFound));
    EXPECT_EQ(PlayerText(missing.code), "Player not found");
}

TEST_F(Accounts, AProfileRoundTripsThroughItsChunks) {
    AccountClient c(http, server->url());
    MustRegister(c, "ali_1");
    // "username" and ten chunks of nearly 10 kB each, with text that needs escaping.
    UserData profile = {{"username", "Ali \"Veli\" Öz"}};
    for (int i = 0; i < 10; ++i) {
        // The text is full of quotes and holds a backslash sequence as six literal characters, so
        // it must be escaped on the way out and restored exactly. The digit after the closing
        // bracket means the chunk isn't valid JSON itself, so it has to be treated as opaque text.
        std::string chunk = "[{\"key\":\"Ses\",\"value\":\"" + std::string(9900, static_cast<char>('a' + i)) +
                            "\\u00e7\"}]" + std::to_string(i);
        profile.emplace_back("playerData" + std::to_string(i), chunk);
    }
    // The profile has eleven keys, "username" and ten chunks, one more than the ten that the next
    // call gets through.
    EXPECT_EQ(CallStatus([&](auto d) { c.UpdateUserData(profile, d); }).code, Code(AccountCode::TooManyKeys));
    // Splits the eleven entries into ten and one. The second write must add to the first, since
    // the read below expects both parts.
    UserData first(profile.begin(), profile.begin() + 10), rest(profile.begin() + 10, profile.end());
    ASSERT_TRUE(CallStatus([&](auto d) { c.UpdateUserData(first, d); }).ok());
    ASSERT_TRUE(CallStatus([&](auto d) { c.UpdateUserData(rest, d); }).ok());

    std::vector<std::string> keys = {"username"};
    for (int i = 0; i < 10; ++i) keys.push_back("playerData" + std::to_string(i));
    // A key without a value is left out of the reply, not returned empty; otherwise the comparison
    // with `profile` would fail.
    keys.push_back("neverWritten");
    auto [status, data] = Call<UserData>([&](auto d) { c.GetUserData(keys, d); });
    ASSERT_TRUE(status.ok()) << status.ToJson();
    EXPECT_EQ(data, profile) << "every key written, in the order asked, none invented";

    // One byte over the limit is enough to be refused.
    UserData tooBig = {{"playerData0", std::string(kMaxValueBytes + 1, 'x')}};
    EXPECT_EQ(CallStatus([&](auto d) { c.UpdateUserData(tooBig, d); }).code, Code(AccountCode::ValueTooLarge));
}

TEST_F(Accounts, OnlyAnAccountsOwnTokenWritesItsData) {
    AccountClient a(http, server->url()), b(http, server->url()), nobody(http, server->url());
    auto ali = MustRegister(a, "ali_1");
    MustRegister(b, "veli");
    ASSERT_TRUE(CallStatus([&](auto d) { a.UpdateUserData({{"username", "ali"}}, d); }).ok());

    // b's token naming a's account is refused; the raw call is what a forged client would send.
    std::optional<HttpReply> forged;
    // Bypasses `AccountClient` to pair one account's token with another's id. The server has to
    // compare the two itself and can't depend on the client to send matching values.
    http.PostJson(server->url() + path::kDataSet,
                  R"({"token":")" + b.session().token + R"(","accountId":")" + ali.accountId +
                      R"(","data":{"username":"hacked"}})",
                  [&](const HttpReply& r) { forged = r; });
    ASSERT_TRUE(test::Pump(http, [&] { return forged.has_value(); }));
    EXPECT_EQ(forged->status, 403);
    EXPECT_NE(forged->body.find(std::to_string(Code(AccountCode::NotYourAccount))), std::string::npos);

    // The read names Ali's account explicitly. Finding "ali" also proves that the forged write
    // changed nothing, beyond the 403 it received.
    auto [read, data] = Call<UserData>([&](auto d) { b.GetUserData({"username"}, d, ali.accountId); });
    ASSERT_TRUE(read.ok()) << "public data may be read by others";
    EXPECT_EQ(data, (UserData{{"username", "ali"}}));

    EXPECT_EQ(CallStatus([&](auto d) { nobody.UpdateUserData({{"username", "x"}}, d); }).code,
              Code(AccountCode::NotSignedIn));
}

TEST_F(Accounts, SessionsExpire) {
    AccountClient c(http, server->url());
    MustRegister(c, "ali_1");
    ASSERT_TRUE(CallStatus([&](auto d) { c.UpdateUserData({{"username", "ali"}}, d); }).ok());
    // Moves the server's clock on by ten minutes and one second, past the life of the session. The
    // client still holds its old token, so it is the server that turns the request down.
    now += 601'000;
    auto [expired, _] = Call<UserData>([&](auto d) { c.GetUserData({"username"}, d); });
    EXPECT_EQ(expired.code, Code(AccountCode::SessionExpired));
    // A successful sign-in replaces the expired token in the same client, and the data written
    // before the expiry is still there.
    auto [status, session] = Call<SignInResult>([&](auto d) { c.Login("ali_1", "secret1", d); });
    ASSERT_TRUE(status.ok());
    auto [fresh, data] = Call<UserData>([&](auto d) { c.GetUserData({"username"}, d); });
    EXPECT_TRUE(fresh.ok());
    EXPECT_EQ(data.size(), 1u);
}

TEST_F(Accounts, RepeatedFailedSignInsAreSlowed) {
    AccountClient c(http, server->url());
    MustRegister(c, "ali_1");
    for (int i = 0; i < 3; ++i) {
        auto [s, _] = Call<SignInResult>([&](auto d) { c.Login("ali_1", "wrong!", d); });
        EXPECT_EQ(s.code, Code(AccountCode::InvalidUsernameOrPassword));
    }
    // Three failures have started a wait, so the right password is turned down as well. The
    // capitals show that failures are counted per account, not per spelling of the name.
    auto [slowed, _1] = Call<SignInResult>([&](auto d) { c.Login("ALI_1", "secret1", d); });
    EXPECT_EQ(slowed.code, Code(AccountCode::TooManyAttempts)) << "even the right password waits";
    // The first wait is 1000 ms, and an attempt exactly at its end is let through.
    now += 1000;
    auto [allowed, _2] = Call<SignInResult>([&](auto d) { c.Login("ali_1", "secret1", d); });
    EXPECT_TRUE(allowed.ok()) << allowed.ToJson();
}

TEST_F(Accounts, AFloodOfNewAccountsFromOneAddressIsSlowed) {
    AccountClient c(http, server->url());
    // Ten registrations from one address pass without delay. The eleventh has a new name and a
    // good password, so its refusal comes from the count alone.
    for (int i = 0; i < 10; ++i) MustRegister(c, "player" + std::to_string(i));
    auto [slowed, _] = Call<SignInResult>([&](auto d) { c.Register("player10", "secret1", d); });
    EXPECT_EQ(slowed.code, Code(AccountCode::TooManyAttempts));
    // The refusal is a pause and not a ban: after one second the same name can be registered.
    now += 1000;
    MustRegister(c, "player10");
}

TEST_F(Accounts, ASocialTokenMakesItsAccountOnceThenSignsIn) {
    AccountClient c(http, server->url());
    // The first use of a token creates an account, and the second finds the same one with
    // `created` false. A different token leads to a different account, and an empty one is
    // refused.
    auto [s1, first] = Call<SignInResult>([&](auto d) { c.LoginWithSocialToken("device-token-1", d); });
    auto [s2, again] = Call<SignInResult>([&](auto d) { c.LoginWithSocialToken("device-token-1", d); });
    auto [s3, other] = Call<SignInResult>([&](auto d) { c.LoginWithSocialToken("device-token-2", d); });
    auto [s4, _] = Call<SignInResult>([&](auto d) { c.LoginWithSocialToken("", d); });
    ASSERT_TRUE(s1.ok() && s2.ok() && s3.ok());
    EXPECT_TRUE(first.created);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.accountId, first.accountId);
    EXPECT_NE(other.accountId, first.accountId);
    EXPECT_EQ(s4.code, Code(AccountCode::SocialTokenInvalid));
}

TEST_F(Accounts, ForgettingCredentialsWinsOverALateReply) {
    AccountClient c(http, server->url());
    MustRegister(c, "ali_1");
    std::optional<AccountStatus> late;
    c.Login("ali_1", "secret1", [&](const AccountStatus& s, const SignInResult&) { late = s; });
    // Runs before the reply can be handled, since callbacks are delivered while pumping. The late
    // success is still reported to the caller, but must not put a session back that was meant to
    // be forgotten.
    c.ForgetCredentials();
    ASSERT_TRUE(test::Pump(http, [&] { return late.has_value(); }));
    EXPECT_TRUE(late->ok());
    EXPECT_FALSE(c.IsSignedIn());
    EXPECT_EQ(CallStatus([&](auto d) { c.UpdateUserData({{"username", "x"}}, d); }).code,
              Code(AccountCode::NotSignedIn));
}

TEST(AccountClient, AMalformedReplyIsAnUnknownErrorNeverACrash) {
    // A hundred thousand unclosed brackets would exhaust the stack of a parser that recurses
    // without a depth limit.
    std::string deep(100000, '[');
    for (std::string body :
         {std::string(), std::string("not json"), std::string("[1,2]"), std::string(R"({"code":"0"})"),
          std::string(R"({"code":0})"), std::string(R"({"code":0,"token":5,"entityId":"e","accountId":"a"})"),
          std::string(R"({"code":0,"token":"","entityId":"","accountId":""})"), std::string(R"({"code":1e400})"),
          std::string(R"({"code":0,"token":"ab)"), std::string(R"({"code":-5})"),
          std::string(R"({"code":0,"data":{"k":5}})"), std::string(R"({"code":0,"data":[]})"),
          std::string(R"({"code":0,"accountInfo":1})"),
          // Well formed, but a success under a 502 is not believed.
          std::string(
              R"({"code":0,"data":{},"accountInfo":{"accountId":"a"},"token":"t","entityId":"e","accountId":"a"})"),
          deep}) {
        // A fresh server and client for each body keep one reply from influencing the next. Every
        // body is sent with status 502, so even a well-formed success has to be reported as an
        // error.
        CannedHttpServer server(CannedHttpServer::Reply(502, "application/json", body));
        HttpClient http;
        AccountClient c(http, server.url(""));
        std::vector<AccountStatus> got;
        // The generic second parameter lets one callback serve three calls with different result
        // types.
        auto keep = [&](const AccountStatus& s, const auto&) { got.push_back(s); };
        c.Login("ali_1", "secret1", keep);
        c.GetUserData({"k"}, keep);
        c.GetAccountInfo("ali", keep);
        // Each of the three calls must complete exactly once: a missing callback makes the wait
        // fail, and an extra one takes the count past three.
        ASSERT_TRUE(test::Pump(http, [&] { return got.size() == 3; })) << body.substr(0, 40);
        for (const auto& s : got) {
            EXPECT_EQ(s.code, Code(AccountCode::Unknown)) << body.substr(0, 40) << " " << s.ToJson();
            EXPECT_EQ(PlayerText(s.code), "Unknown error");
        }
        EXPECT_FALSE(c.IsSignedIn());
    }
}

TEST(AccountClient, WithoutAServerEveryCallIsAConnectionError) {
    HttpClient http;
    int closedPort;
    {
        CannedHttpServer gone("");
        closedPort = std::stoi(gone.url().substr(17));
    }
    for (std::string url : {std::string(), "http://127.0.0.1:" + std::to_string(closedPort),
                            std::string("http://accounts.example.org")}) {
        AccountClient c(http, url);
        std::optional<AccountStatus> got;
        c.Login("ali_1", "secret1", [&](const AccountStatus& s, const SignInResult&) { got = s; });
        // Even an empty address, which needs no network to reject, must be reported later. Callers
        // can therefore finish their own setup before the callback runs.
        EXPECT_FALSE(got) << url << ": completed inside the call";
        ASSERT_TRUE(test::Pump(http, [&] { return got.has_value(); })) << url;
        EXPECT_EQ(got->code, Code(AccountCode::ConnectionError)) << url;
        EXPECT_EQ(PlayerText(got->code), "Connection error");
        EXPECT_FALSE(got->message.empty());
    }
}

TEST(AccountClient, CodesHaveNamesAndTexts) {
    struct Case {
        int code;
        const char* name;
        const char* text;
    };
    // A code without an entry, such as 4242, falls back to its own digits for both name and text.
    // Codes with different names may share a text: 1, 500 and 1039 all read "Unknown error".
    for (auto c : {Case{1003, "InvalidUsernameOrPassword", "InvalidUsernameOrPassword"},
                   Case{1001, "AccountNotFound", "Player not found"}, Case{1, "Unknown", "Unknown error"},
                   Case{500, "InternalServerError", "Unknown error"}, Case{1039, "UnknownError", "Unknown error"},
                   Case{1058, "NameNotAvailable", "NameNotAvailable"}, Case{4242, "4242", "4242"}}) {
        EXPECT_EQ(CodeName(c.code), c.name);
        EXPECT_EQ(PlayerText(c.code), c.text);
    }
}

TEST(AccountSetup, WithNoServerNamedTheGameRunsTheServiceItself) {
    auto dir = test::FreshFolder("local-accounts");
    {
        HttpClient http;
        // Two empty addresses select the local service, which keeps its database in the given
        // folder. `setup` is declared after `http` and so is destroyed first, while the HTTP
        // client it was given still exists.
        AccountSetup setup(http, "", "", dir.string());
        ASSERT_TRUE(setup.local());
        std::optional<AccountStatus> got;
        setup.client()->Register("ali_1", "secret1", [&](const AccountStatus& s, const SignInResult&) { got = s; });
        ASSERT_TRUE(test::Pump(http, [&] { return got.has_value(); }));
        EXPECT_TRUE(got->ok()) << got->ToJson();
        EXPECT_TRUE(setup.client()->IsSignedIn());
    }
    // Checked after the inner block has ended, so the database has to outlast the service that
    // wrote it. The folder is likewise removed only once nothing is using it.
    EXPECT_TRUE(std::filesystem::exists(dir / "accounts.db"));
    std::filesystem::remove_all(dir);
}

TEST(AccountSetup, PicksTheSettingsTheNamedServerOrItself) {
    struct Case {
        const char* configured;
        const char* server;
        const char* url;
    };
    for (auto c :
         {Case{"https://accounts.example.org", "10.0.0.2:7350", "https://accounts.example.org"},
          Case{"", "127.0.0.1:7350", "http://127.0.0.1:7350"}, Case{"", "localhost:7350", "http://localhost:7350"},
          Case{"", "192.168.1.20:7350", "https://192.168.1.20:7350"}, Case{"", "", ""}}) {
        EXPECT_EQ(AccountServiceUrl(c.configured, c.server), c.url) << c.server;
    }
}

}  // namespace
}  // namespace fv::accounts
