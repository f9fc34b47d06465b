#include "server/accounts/account_server.h"

#include "server/accounts/account_service.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace fv::accounts {

struct AccountServer::Http {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> ended{false};
};

AccountServer::AccountServer(AccountServerOptions options) : options_(std::move(options)) {
    if (options_.store.path.empty()) {
        options_.store.path = (std::filesystem::path(options_.dataDir) / "accounts.db").string();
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
    auto http = std::make_unique<Http>();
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
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    s.set_payload_max_length(kMaxRequestBytes);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    s.set_keep_alive_timeout(5);

    AccountStore* store = store_.get();
    for (const char* p : {path::kRegister, path::kLogin, path::kLoginSocial, path::kAccountInfo, path::kDisplayName,
                          path::kDataGet, path::kDataSet}) {
        std::string route = p;
        s.Post(route, [store, route](const httplib::Request& req, httplib::Response& res) {
            ServiceReply reply = HandleAccountCall(*store, route, req.body, req.remote_addr);
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        });
    }
    s.Get(path::kTime, [store](const httplib::Request&, httplib::Response& res) {
        res.set_content(UtcTimeText(store->NowMs()), "text/plain");
    });
    s.set_exception_handler([store](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        store->Log(fmt::format("{} failed inside the server", req.path));
        res.status = 500;
        res.set_content(R"({"code":500,"message":"the server failed"})", "application/json");
    });

    bool bound = false;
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

void AccountServer::Stop() {
    if (!http_) return;
    http_->server->stop();
    if (http_->thread.joinable()) http_->thread.join();
    http_.reset();
}

}  // namespace fv::accounts
