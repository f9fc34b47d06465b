/*
 * Sends HTTP requests with libcurl on a worker thread and hands the replies back to the main
 * thread. Send() stores the completion in callbacks, queues a Transfer and wakes the worker; Run()
 * drives the transfers and puts their results into ready; Dispatch() takes the results out and
 * calls the completions. The mutex guards the queues between the two threads, while callbacks
 * belongs to the main thread and active to the worker. An entry in callbacks stands for one
 * TimeHold, so whatever removes an entry must also end its hold.
 */
#include "services/http/http_client.h"

#include "engine/base/clock.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace fv {

namespace {

HttpClient* g_current = nullptr;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsLoopbackHost(std::string host) {
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // 127.0.0.0/8, written as a dotted quad.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return dots == 3;
}

// Judges by the first bytes of the body, not by the content type the server gives. A body shorter
// than a signature simply doesn't match it.
bool LooksLikePicture(const std::string& body) {
    auto starts = [&](std::string_view magic) { return body.compare(0, magic.size(), magic) == 0; };
    return starts("\x89PNG\r\n\x1a\n") || starts("\xFF\xD8\xFF") || starts("GIF87a") || starts("GIF89a");
}

// One request with its curl handles, owned by incoming and then by active. curl keeps pointers
// into it, so it must stay at one address until its easy handle has left the multi handle; only
// then may it be destroyed.
struct Transfer {
    HttpClient::RequestId id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpReply reply;
    bool tooLarge = false;

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

// Runs on the worker for each received piece and checks the bound before appending. With a bound
// of 100 and 90 bytes held, a piece of 10 is kept and one of 11 ends the transfer; tooLarge lets
// Run() tell this from other write errors.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (t->reply.body.size() + bytes > t->request.maxReplyBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->reply.body.append(data, bytes);
    return bytes;
}

}  // namespace

struct HttpClient::Impl {
    HttpClientOptions options;

    // Main thread only.
    std::map<RequestId, Done> callbacks;
    RequestId nextId = 1;
    Engine* hookedEngine = nullptr;
    std::string hookName;

    // Shared with the worker.
    std::mutex mutex;
    std::condition_variable readyChanged;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<RequestId> cancels;
    std::deque<std::pair<RequestId, HttpReply>> ready;
    std::atomic<bool> stopping{false};

    // Worker only.
    CURLM* multi = nullptr;
    std::map<RequestId, std::unique_ptr<Transfer>> active;
    std::thread worker;

    void Start(const Transfer& t);
    void Run();
    // Also called by Send() on the main thread for requests that fail early, so these reach their
    // completion through Dispatch() like the others.
    void Finish(RequestId id, HttpReply reply) {
        std::lock_guard lock(mutex);
        ready.emplace_back(id, std::move(reply));
        readyChanged.notify_all();
    }
};

void HttpClient::Impl::Start(const Transfer& t) {
    CURL* e = t.easy;
    const HttpRequest& r = t.request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A request with a secret gets a redirect back as its reply, so a 302 ends as the error "HTTP
    // status 302" and the secret isn't passed on to another address.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.carriesSecret ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
    // Timeouts must not use signals, as the transfers run outside the main thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (r.method == HttpRequest::Method::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // curl doesn't copy the body here: it reads from the Transfer's own request while sending.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

// Each round takes the queued work, moves the transfers on, collects the finished ones, then
// sleeps in curl_multi_poll until there is socket activity, a wakeup or a second has passed. New
// transfers are started before cancels are applied, so a request sent and cancelled between two
// rounds is found in active and dropped.
void HttpClient::Impl::Run() {
    while (!stopping) {
        std::vector<std::unique_ptr<Transfer>> fresh;
        std::vector<RequestId> dropped;
        {
            std::lock_guard lock(mutex);
            fresh.swap(incoming);
            dropped.swap(cancels);
        }
        for (auto& t : fresh) {
            Start(*t);
            curl_multi_add_handle(multi, t->easy);
            active[t->id] = std::move(t);
        }
        for (RequestId id : dropped) {
            auto it = active.find(id);
            if (it == active.end()) continue;
            curl_multi_remove_handle(multi, it->second->easy);
            active.erase(it);
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            CURLcode result = msg->data.result;
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            char* type = nullptr;
            curl_easy_getinfo(t->easy, CURLINFO_CONTENT_TYPE, &type);
            HttpReply reply = std::move(t->reply);
            reply.status = static_cast<int>(status);
            // The text belongs to the curl handle, so it is copied before the Transfer is
            // destroyed.
            if (type) reply.contentType = type;
            // Checked before the result, since the aborted write also gives a curl error; the
            // reply is rebuilt so that no partial body or status is left.
            if (t->tooLarge) {
                reply = HttpReply{};
                reply.error = fmt::format("the reply is larger than {} bytes", t->request.maxReplyBytes);
            } else if (result != CURLE_OK) {
                reply.status = 0;
                reply.body.clear();
                reply.error = curl_easy_strerror(result);
            } else if (status < 200 || status >= 300) {
                reply.error = fmt::format("HTTP status {}", status);
            }
            // Erasing from active destroys the Transfer, so its id is copied first and t must not
            // be used after that.
            RequestId id = t->id;
            curl_multi_remove_handle(multi, t->easy);
            active.erase(id);
            Finish(id, std::move(reply));
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [id, t] : active) curl_multi_remove_handle(multi, t->easy);
    active.clear();
}

HttpClient::HttpClient(HttpClientOptions options) : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->options = std::move(options);
    impl_->multi = curl_multi_init();
    if (!impl_->multi) throw std::runtime_error("the HTTP client could not start");
    // The worker reads options and multi, so both are set before it starts.
    impl_->worker = std::thread([this] { impl_->Run(); });
    g_current = this;
}

HttpClient::~HttpClient() {
    // Completions still waiting are dropped without a call, but their holds on simulated time must
    // end.
    for (size_t i = 0; i < impl_->callbacks.size(); ++i) TimeHold::End();
    impl_->callbacks.clear();
    // The flag is set before the wakeup so that the worker sees it as it leaves its poll. The
    // multi handle is freed only after the join, because Run() uses it to the end.
    impl_->stopping = true;
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    curl_multi_cleanup(impl_->multi);
    if (impl_->hookedEngine && Engine::Exists() && &Engine::Current() == impl_->hookedEngine) {
        impl_->hookedEngine->RemoveHook(Step::Network, impl_->hookName);
    }
    if (g_current == this) g_current = nullptr;
}

HttpClient& HttpClient::Current() {
    if (!g_current) throw std::logic_error("no HTTP client exists");
    return *g_current;
}

bool HttpClient::Exists() {
    return g_current != nullptr;
}

bool HttpClient::MaySendSecret(const std::string& url, std::string* why) {
    CURLU* u = curl_url();
    std::string scheme, host;
    bool parsed = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    if (parsed) {
        char* part = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) scheme = part;
        curl_free(part);
        part = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) host = part;
        curl_free(part);
    }
    curl_url_cleanup(u);
    auto refuse = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!parsed || host.empty()) return refuse("the address is not a valid URL");
    if (scheme == "https") return true;
    if (scheme == "http" && IsLoopbackHost(host)) return true;
    if (scheme == "http") {
        return refuse(fmt::format(
            "refused to send a password or token in the clear to {}: use https for any host but this device", host));
    }
    return refuse(fmt::format("refused to send a password or token over {}", scheme));
}

// The completion never runs inside this call, even on a refusal; it waits for Dispatch().
HttpClient::RequestId HttpClient::Send(HttpRequest request, Done done) {
    RequestId id = impl_->nextId++;
    impl_->callbacks[id] = std::move(done);
    TimeHold::Begin();  // simulated time waits for the reply; every way the entry goes ends the hold

    std::string why;
    if (request.carriesSecret && !MaySendSecret(request.url, &why)) {
        log::Warn("[Http] {}", why);
        HttpReply reply;
        reply.error = why;
        reply.refused = true;
        impl_->Finish(id, std::move(reply));
        return id;
    }

    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->easy = curl_easy_init();
    if (!t->easy) {
        HttpReply reply;
        reply.error = "the HTTP client could not make a request";
        impl_->Finish(id, std::move(reply));
        return id;
    }
    for (const auto& h : request.headers) t->headers = curl_slist_append(t->headers, h.c_str());
    if (request.method == HttpRequest::Method::Post && !request.contentType.empty()) {
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + request.contentType).c_str());
    }
    // No "Expect: 100-continue" round trip for larger posts.
    t->headers = curl_slist_append(t->headers, "Expect:");
    t->request = std::move(request);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(impl_->multi);
    return id;
}

std::string HttpClient::FormEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned keeps bytes over 127 positive for isalnum and the shift. A space is 0x20, so its
    // halves 2 and 0 give "%20"; each byte of a longer UTF-8 character is escaped by itself.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

HttpClient::RequestId HttpClient::PostForm(const std::string& url,
                                           const std::vector<std::pair<std::string, std::string>>& fields, Done done,
                                           bool carriesSecret) {
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = url;
    r.contentType = "application/x-www-form-urlencoded";
    for (const auto& [name, value] : fields) {
        if (!r.body.empty()) r.body += '&';
        r.body += FormEscape(name) + '=' + FormEscape(value);
    }
    r.carriesSecret = carriesSecret;
    return Send(std::move(r), std::move(done));
}

HttpClient::RequestId HttpClient::PostJson(const std::string& url, std::string json, Done done, bool carriesSecret) {
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = url;
    r.contentType = "application/json";
    r.body = std::move(json);
    r.carriesSecret = carriesSecret;
    return Send(std::move(r), std::move(done));
}

HttpClient::RequestId HttpClient::GetPage(const std::string& url, Done done) {
    HttpRequest r;
    r.url = url;
    return Send(std::move(r), std::move(done));
}

HttpClient::RequestId HttpClient::GetPicture(const std::string& url, Done done) {
    HttpRequest r;
    r.url = url;
    r.maxReplyBytes = 4u << 20;
    // Checks the body before the caller sees it: a 2xx reply holding, say, an HTML page arrives
    // with its status and type but an empty body and an error, so ok() is false. Failed replies
    // pass through as they are.
    return Send(std::move(r), [done = std::move(done)](const HttpReply& reply) {
        if (!reply.ok() || LooksLikePicture(reply.body)) {
            done(reply);
            return;
        }
        HttpReply notPicture;
        notPicture.status = reply.status;
        notPicture.contentType = reply.contentType;
        notPicture.error = "the reply is not a PNG, JPEG or GIF picture";
        done(notPicture);
    });
}

void HttpClient::Cancel(RequestId id) {
    // An id that has completed, was cancelled or never existed has no entry, so its hold isn't
    // ended twice.
    if (impl_->callbacks.erase(id) == 0) return;
    TimeHold::End();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->cancels.push_back(id);
    }
    curl_multi_wakeup(impl_->multi);
}

// Swapping the queue out frees the lock before a completion runs, so a completion may call Send()
// or Cancel() without a deadlock. A reply that arrives meanwhile waits for the next call.
void HttpClient::Dispatch() {
    std::deque<std::pair<RequestId, HttpReply>> arrived;
    {
        std::lock_guard lock(impl_->mutex);
        arrived.swap(impl_->ready);
    }
    for (auto& [id, reply] : arrived) {
        auto it = impl_->callbacks.find(id);
        if (it == impl_->callbacks.end()) continue;  // cancelled
        // The entry goes before the call, so Outstanding() no longer counts this request and
        // cancelling it from its own completion does nothing.
        Done done = std::move(it->second);
        impl_->callbacks.erase(it);
        TimeHold::End();
        if (!done) continue;
        // A completion that throws ends alone; the others still run.
        try {
            done(reply);
        } catch (...) {
            Failures::Uncaught("HTTP completion", std::current_exception());
        }
    }
}

// Only waits: the caller still has to run Dispatch(). A reply already queued ends the wait at
// once, even one whose request was cancelled.
void HttpClient::WaitForReply(double seconds) {
    std::unique_lock lock(impl_->mutex);
    impl_->readyChanged.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return !impl_->ready.empty(); });
}

int HttpClient::Outstanding() const {
    return static_cast<int>(impl_->callbacks.size());
}

void HttpClient::AttachTo(Engine& engine) {
    impl_->hookName = fmt::format("http-client-{}", static_cast<const void*>(this));
    engine.AddHook(Step::Network, impl_->hookName, [this] { Dispatch(); });
    impl_->hookedEngine = &engine;
}

}  // namespace fv
