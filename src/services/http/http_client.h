#pragma once
// The game's one HTTP client. Requests run on a worker thread; their completions run on the main
// thread, from Dispatch(), which the Engine calls at Step::Network once the client is attached.
//
// Contract:
// - Every request ends in exactly one completion, also when it is refused, times out or the reply
//   is too large; a request cancelled or still out when the client is destroyed gets none.
// - TLS peers are verified (system roots, or the extra CA file of the options).
// - A request that carries a password or a token is sent only over https, or over plain http to a
//   loopback host; anything else is refused before it leaves the process, and the reply says why.
// - Such requests do not follow redirects. Others follow at most five, over http and https only.
// - Outstanding() counts requests whose completion has not run yet; the driver's simulated time
//   stands still while it is above zero.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fv {

class Engine;

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    std::string contentType;     // of the body, for posts
    bool carriesSecret = false;  // the body or a header holds a password or a token
    double timeoutSeconds = 20;
    double connectTimeoutSeconds = 6;
    std::size_t maxReplyBytes = 8u << 20;
};

struct HttpReply {
    int status = 0;  // the HTTP status, 0 when no reply arrived
    std::string body;
    std::string contentType;
    std::string error;     // why no usable reply arrived; empty when one did
    bool refused = false;  // never sent (see the contract above)

    /// A reply arrived with a 2xx status.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpClientOptions {
    std::string caFile;  // extra certificate authority to trust, e.g. a self-hosted server's
    std::string userAgent = "Frontveil";
};

class HttpClient {
public:
    using Done = std::function<void(const HttpReply&)>;
    using RequestId = std::uint64_t;

    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The client that the game published (the most recent one alive); throws when there is none.
    static HttpClient& Current();
    static bool Exists();

    RequestId Send(HttpRequest request, Done done);

    /// A form post ("a=1&b=x%20y") whose reply is text.
    RequestId PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                       Done done, bool carriesSecret = false);
    RequestId PostJson(const std::string& url, std::string json, Done done, bool carriesSecret = false);
    /// A page or any other text or data, by GET.
    RequestId GetPage(const std::string& url, Done done);
    /// A picture by GET: a reply that is not a PNG, JPEG or GIF, or is over 4 MiB, counts as failed.
    RequestId GetPicture(const std::string& url, Done done);

    /// Forgets a request: its completion will not run. A finished or unknown id is harmless.
    void Cancel(RequestId id);

    /// Runs the completions that have arrived, in the order they arrived.
    void Dispatch();
    /// Blocks until a completion is ready to dispatch, or `seconds` have passed.
    void WaitForReply(double seconds);
    int Outstanding() const;

    /// Dispatches at Step::Network of `engine` from now on. The client must outlive the hook.
    void AttachTo(Engine& engine);

    /// Percent-encodes a form field name or value.
    static std::string FormEscape(std::string_view text);
    /// Whether `url` may carry a secret: https, or http to a loopback host. `why` says why not.
    static bool MaySendSecret(const std::string& url, std::string* why);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fv
