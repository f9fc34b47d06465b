/*
 * Runs the HTTP client against small canned servers on loopback, each giving one fixed answer or
 * staying silent. A request is sent with a completion, the reply comes in on its own, and the
 * completion runs later inside Dispatch, called directly, through Pump, or from an engine frame
 * once the client is attached. Around that path the tests check form encoding, the rules for
 * requests that carry secrets, failures, cancelling, and the simulated clock.
 */
#include "services/http/http_client.h"

#include "engine/base/clock.h"
#include "engine/base/failures.h"
#include "engine/scene/engine.h"
#include "support/canned_http_server.h"
#include "support/http_pump.h"

#include <gtest/gtest.h>

#include <optional>

namespace fv {
namespace {

using test::CannedHttpServer;
using test::Pump;

// Sends one request and pumps until its completion has stored a copy of the reply. An empty result
// means the completion did not run while Pump was going, so a test that goes on to read it asserts
// it first or relies on the expectation here.
std::optional<HttpReply> Fetch(HttpClient& http, HttpRequest request) {
    std::optional<HttpReply> got;
    http.Send(std::move(request), [&](const HttpReply& r) { got = r; });
    EXPECT_TRUE(Pump(http, [&] { return got.has_value(); }));
    return got;
}

TEST(HttpClient, FormPostIsEncodedAndCompletesOnlyWhenDispatched) {
    CannedHttpServer server(CannedHttpServer::Reply(200, "text/plain", "17"));
    HttpClient http;
    std::optional<HttpReply> got;
    http.PostForm(server.url("/db.php"), {{"action", "GetPlayerScore"}, {"username", "Ali Veli&1=2"}},
                  [&](const HttpReply& r) { got = r; });
    EXPECT_EQ(http.Outstanding(), 1);
    // Waiting lets the reply arrive without delivering it, so got is still empty afterwards and is
    // filled by the Dispatch that follows.
    http.WaitForReply(5);
    EXPECT_FALSE(got) << "a completion ran outside Dispatch";
    http.Dispatch();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->body, "17");
    EXPECT_EQ(http.Outstanding(), 0);
    auto request = server.requests().at(0);
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    // The blank line in front pins the match to the start of the body. A space becomes %20, and
    // the & and = inside the username become %26 and %3D; left as they are, they would split the
    // value into another field.
    EXPECT_NE(request.find("\r\n\r\naction=GetPlayerScore&username=Ali%20Veli%261%3D2"), std::string::npos);
}

TEST(HttpClient, SecretsGoOnlyOverTlsOrToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The whole 127.x.x.x range counts as loopback, as do localhost and [::1], but a private LAN
    // address does not. 127.0.0.1.example.org only begins like a loopback address and is really a
    // host name, so a prefix comparison would let it through. ftp is refused even to loopback.
    for (auto c :
         {Case{"https://accounts.example.org/x", true}, Case{"http://127.0.0.1:9/x", true},
          Case{"http://127.10.0.3/x", true}, Case{"http://localhost:80/x", true}, Case{"http://[::1]:80/x", true},
          Case{"http://accounts.example.org/x", false}, Case{"http://192.168.1.20:7777/x", false},
          Case{"http://127.0.0.1.example.org/x", false}, Case{"ftp://127.0.0.1/x", false}, Case{"not a url", false}}) {
        std::string why;
        EXPECT_EQ(HttpClient::MaySendSecret(c.url, &why), c.allowed) << c.url;
        // The reason is filled in exactly when the answer is no.
        EXPECT_EQ(why.empty(), c.allowed) << c.url;
    }

    HttpClient http;
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = "http://accounts.example.org/accounts/login";
    r.body = R"({"username":"a","password":"secret1"})";
    r.carriesSecret = true;
    auto got = Fetch(http, r);
    ASSERT_TRUE(got);
    // A refused request still ends in a completion. Its status is 0 because no server answered,
    // and refused tells it apart from a failed connection.
    EXPECT_TRUE(got->refused);
    EXPECT_EQ(got->status, 0);
    EXPECT_NE(got->error.find("in the clear to accounts.example.org"), std::string::npos) << got->error;
}

TEST(HttpClient, RequestsWithSecretsDoNotFollowRedirects) {
    CannedHttpServer elsewhere(CannedHttpServer::Reply(200, "text/plain", "stolen"));
    // A 307 asks the client to repeat the same method and body at the new address, so following it
    // would hand the secret to the second server. The test therefore expects the 307 itself as the
    // reply and no request at the other server.
    CannedHttpServer server("HTTP/1.1 307 Moved\r\nLocation: " + elsewhere.url("/grab") +
                            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    HttpClient http;
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = server.url("/accounts/login");
    r.body = "{}";
    r.carriesSecret = true;
    auto got = Fetch(http, r);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 307);
    EXPECT_TRUE(elsewhere.requests().empty());

    auto page = Fetch(http, HttpRequest{.url = server.url("/page")});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, "stolen") << "plain pages follow redirects";
}

TEST(HttpClient, FailuresEndInOneCompletionWithAReason) {
    CannedHttpServer silent("", /*silent=*/true);
    CannedHttpServer big(CannedHttpServer::Reply(200, "text/plain", std::string(5000, 'x')));
    CannedHttpServer missing(CannedHttpServer::Reply(404, "text/html", "<h1>no</h1>"));
    int closedPort;
    {
        CannedHttpServer gone("");
        closedPort = std::stoi(gone.url().substr(17));
    }
    HttpClient http;

    auto slow = Fetch(http, HttpRequest{.url = silent.url(), .timeoutSeconds = 0.3});
    EXPECT_EQ(slow->status, 0);
    EXPECT_FALSE(slow->error.empty());

    // 5000 bytes against a limit of 1000: the reply becomes an error with an empty body, so a
    // caller never sees a truncated one.
    auto large = Fetch(http, HttpRequest{.url = big.url(), .maxReplyBytes = 1000});
    EXPECT_FALSE(large->ok());
    EXPECT_NE(large->error.find("larger than 1000"), std::string::npos) << large->error;
    EXPECT_TRUE(large->body.empty());

    // A 404 is a complete exchange, so ok() is false while the status and the body are kept.
    auto notFound = Fetch(http, HttpRequest{.url = missing.url()});
    EXPECT_FALSE(notFound->ok());
    EXPECT_EQ(notFound->status, 404);
    EXPECT_EQ(notFound->body, "<h1>no</h1>");

    auto refused = Fetch(http, HttpRequest{.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/"});
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->error.empty());
}

TEST(HttpClient, PicturesMustLookLikePictures) {
    // The length is given explicitly: 8 bytes of PNG signature plus four dots make the 12 checked
    // below.
    CannedHttpServer png(CannedHttpServer::Reply(200, "image/png", std::string("\x89PNG\r\n\x1a\n....", 12)));
    // The header claims a PNG but the body is HTML, so only a look at the bytes themselves can
    // reject it.
    CannedHttpServer html(CannedHttpServer::Reply(200, "image/png", "<html>login first</html>"));
    HttpClient http;
    std::optional<HttpReply> a, b;
    http.GetPicture(png.url(), [&](const HttpReply& r) { a = r; });
    http.GetPicture(html.url(), [&](const HttpReply& r) { b = r; });
    ASSERT_TRUE(Pump(http, [&] { return a && b; }));
    EXPECT_TRUE(a->ok());
    EXPECT_EQ(a->body.size(), 12u);
    EXPECT_FALSE(b->ok());
    EXPECT_NE(b->error.find("not a PNG"), std::string::npos);
}

TEST(HttpClient, CancelledRequestsNeverComplete) {
    CannedHttpServer silent("", /*silent=*/true);
    CannedHttpServer fine(CannedHttpServer::Reply(200, "text/plain", "ok"));
    HttpClient http;
    bool cancelledRan = false, fineRan = false;
    auto id = http.GetPage(silent.url(), [&](const HttpReply&) { cancelledRan = true; });
    http.GetPage(fine.url(), [&](const HttpReply&) { fineRan = true; });
    http.Cancel(id);
    http.Cancel(id);  // harmless twice
    // Cancelling takes the request off the count at once, without waiting for the silent server,
    // and the second Cancel does not take off the other one.
    EXPECT_EQ(http.Outstanding(), 1);
    ASSERT_TRUE(Pump(http, [&] { return fineRan; }));
    EXPECT_FALSE(cancelledRan);
    EXPECT_EQ(http.Outstanding(), 0);
}

TEST(HttpClient, CompletesAtTheEnginesNetworkStepAndSurvivesAThrowingCompletion) {
    CannedHttpServer server(CannedHttpServer::Reply(200, "text/plain", "ok"));
    Engine engine(std::make_unique<SimulatedClock>());
    HttpClient http;
    http.AttachTo(engine);
    int ran = 0;
    http.GetPage(server.url(), [&](const HttpReply&) {
        ++ran;
        throw std::runtime_error("a broken completion");
    });
    http.GetPage(server.url(), [&](const HttpReply&) { ++ran; });
    // The first completion throws after counting itself. The throw must be recorded as this one
    // expected failure and must not keep the other completion from running, hence ran reaching 2.
    Failures::Expect(1);
    for (int frame = 0; frame < 2000 && ran < 2; ++frame) {
        http.WaitForReply(0.01);
        engine.Frame();
    }
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(Failures::Count(), 1);
}

TEST(HttpClient, SimulatedTimeStandsStillWhileARequestIsOut) {
    CannedHttpServer silent("", /*silent=*/true);
    Engine engine(std::make_unique<SimulatedClock>());
    HttpClient http;
    http.AttachTo(engine);
    engine.Frame();
    double before = engine.clock().Now();
    bool done = false;
    http.Send(HttpRequest{.url = silent.url(), .timeoutSeconds = 0.3}, [&](const HttpReply&) { done = true; });
    double sent = before;
    int frames = 0;
    while (!done && frames < 10000) {
        engine.Frame();
        ++frames;
        // The frame that delivers the completion is left out, since the clock may move again
        // within it.
        if (!done) EXPECT_EQ(engine.clock().Now(), sent);
    }
    EXPECT_TRUE(done);
    // More than one frame shows that the engine kept running while its clock stood still.
    EXPECT_GT(frames, 1);
    engine.Frame();
    EXPECT_GT(engine.clock().Now(), sent) << "time moves again once the reply is in";
}

}  // namespace
}  // namespace fv
