/*
 * Serves the account and social calls as JSON over HTTP or HTTPS. The constructor starts
 * libsodium, then builds the social service and after it the account store, whose default identity
 * lookup asks the social service. Start binds the port, runs the listening loop on its own thread
 * and waits until it is up; the handlers run on a thread pool and share both services by raw
 * pointer. Stop ends the loop and joins the thread, and the destructor calls it before the members
 * behind those pointers go away.
 */
#include "server/accounts/account_server.h"

#include "server/accounts/account_service.h"
#include "server/social/social_service.h"

#include <fmt/format.h>
#include <httplib.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace fv::accounts {

// Exists from a successful Start until Stop, so a non-null http_ means started. The thread uses
// server and ended by address and must be joined before this is destroyed.
struct AccountServer::Http {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> ended{false};
};

AccountServer::AccountServer(AccountServerOptions options) : options_(std::move(options)) {
    if (options_.store.path.empty()) {
        options_.store.path = (std::filesystem::path(options_.dataDir) / "accounts.db").string();
    }
    // A second initialisation returns 1, so only a negative result is an error. This has to
    // precede the hash and random calls below.
    if (sodium_init() < 0) throw std::runtime_error("the crypto library cannot start");
    social_server::SocialServiceOptions social;
    social.dataDir = options_.dataDir;
    social.digest = [](std::string_view text) {
        unsigned char out[32];
        crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr,
                           0);
        // 32 bytes give 64 hex digits plus the terminating zero.
        char hex[65];
        sodium_bin2hex(hex, sizeof hex, out, sizeof out);
        return std::string(hex);
    };
    social.randomHex = [](std::size_t bytes) {
        std::vector<unsigned char> buf(bytes);
        randombytes_buf(buf.data(), buf.size());
        // sodium_bin2hex also writes a terminating zero, so the string starts one longer and
        // pop_back drops it: 16 bytes need 33 characters and leave 32.
        std::string hex(bytes * 2 + 1, '\0');
        sodium_bin2hex(hex.data(), hex.size(), buf.data(), buf.size());
        hex.pop_back();
        return hex;
    };
    auto log = options_.store.log;
    social.log = [log](std::string_view line) {
        if (log) log(line);
    };
    social_ = std::make_unique<social_server::SocialService>(social);
    // A lookup set by the caller wins; the default one holds a raw pointer to the service in
    // social_.
    if (!options_.store.socialIdentity) {
        social_server::SocialService* service = social_.get();
        auto digest = social.digest;
        // A token this server's social network issued names its player; any other token is its
        // own identity, as a device-local social network's is.
        options_.store.socialIdentity = [service, digest](const std::string& token) {
            std::string id = service->IdentityOf(token);
            // The digest is the same each time, so an unknown token keeps one identity without
            // appearing in it.
            return id.empty() ? "token:" + digest(token) : id;
        };
    }
    store_ = std::make_unique<AccountStore>(options_.store);
}

AccountServer::~AccountServer() {
    Stop();
}

std::string AccountServer::url() const {
    bool tls = !options_.certFile.empty();
    std::string host = options_.listen == "0.0.0.0" || options_.listen.empty() ? "127.0.0.1" : options_.listen;
    return fmt::format("{}://{}:{}", tls ? "https" : "http", host, port_);
}

int AccountServer::Start() {
    if (http_) return port_;
    // Stays local until the listener is up: a throw below frees the server and leaves http_ null,
    // so Start can be called again.
    auto http = std::make_unique<Http>();
    // Either file alone selects TLS, so a certificate without its key makes Start throw rather
    // than fall back to plain HTTP.
    if (!options_.certFile.empty() || !options_.keyFile.empty()) {
        auto tls = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
        if (!tls->is_valid()) {
            throw std::runtime_error(
                fmt::format("the certificate {} or key {} cannot be loaded", options_.certFile, options_.keyFile));
        }
        http->server = std::move(tls);
    } else {
        http->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& s = *http->server;
    int threads = options_.threads;
    // httplib owns the returned pool and deletes it when its loop ends.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // The library's default also sets SO_REUSEPORT, which would let a second server share a port
    // in use instead of failing: only SO_REUSEADDR here.
    s.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Headers and body go out in separate writes; without this each reply waits for a delayed ACK.
    s.set_tcp_nodelay(true);
    s.set_payload_max_length(kMaxRequestBytes);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    s.set_keep_alive_timeout(2);  // Stop() waits for idle connections up to this long

    AccountStore* store = store_.get();
    for (const char* p : {path::kRegister, path::kLogin, path::kLoginSocial, path::kAccountInfo, path::kDisplayName,
                          path::kDataGet, path::kDataSet}) {
        std::string route = p;
        // The route is captured by value because the handler runs after this loop's variables are
        // gone.
        s.Post(route, [store, route](const httplib::Request& req, httplib::Response& res) {
            ServiceReply reply = HandleAccountCall(*store, route, req.body, req.remote_addr);
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        });
    }
    social_server::SocialService* social = social_.get();
    for (const char* route : {"/social/signin", "/social/graph"}) {
        // Capturing the bare pointer works because string literals last as long as the program.
        s.Post(route, [social, route](const httplib::Request& req, httplib::Response& res) {
            social_server::SocialReply reply = social->Handle(route, req.body);
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        });
    }
    s.Get(path::kTime, [store](const httplib::Request&, httplib::Response& res) {
        res.set_content(UtcTimeText(store->NowMs()), "text/plain");
    });
    // Catches what a route handler throws. The client gets a fixed body and the log gets the path,
    // neither the exception's text.
    s.set_exception_handler([store](const httplib::Request& req, httplib::Response& res, const std::exception_ptr&) {
        store->Log(fmt::format("{} failed inside the server", req.path));
        res.status = 500;
        res.set_content(R"({"code":500,"message":"the server failed"})", "application/json");
    });

    bool bound = false;
    // Binding on the caller's thread lets a failure throw from Start. Port 0 asks the system for a
    // free port, which port_ then reports.
    if (options_.port == 0) {
        int port = s.bind_to_any_port(options_.listen);
        bound = port > 0;
        port_ = port;
    } else {
        bound = s.bind_to_port(options_.listen, options_.port);
        port_ = options_.port;
    }
    if (!bound) {
        port_ = 0;
        throw std::runtime_error(fmt::format("the account service cannot listen on {}:{} (is the port in use?)",
                                             options_.listen, options_.port));
    }
    // Moving the unique_ptr into http_ later leaves the Http object where it is, so this address
    // and the reference s stay valid in the thread.
    std::atomic<bool>* ended = &http->ended;
    http->thread = std::thread([&s, ended] {
        s.listen_after_bind();
        *ended = true;
    });
    // Stop() only reaches a server that is running; wait for it so an early Stop cannot hang.
    while (!s.is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_ = std::move(http);
    store_->Log(fmt::format("account service listening on {}:{}", options_.listen, port_));
    return port_;
}

int AccountServer::Start(int port) {
    // Ignored while running: Start(8080) on a server already at 9000 returns 9000.
    if (!http_) options_.port = port;
    return Start();
}

void AccountServer::Stop() {
    if (!http_) return;
    // The order matters: stop() makes listen_after_bind return, join waits for that, and only then
    // is the server freed. Destroying a thread that is still joinable would end the program.
    http_->server->stop();
    if (http_->thread.joinable()) http_->thread.join();
    http_.reset();
}

}  // namespace fv::accounts
