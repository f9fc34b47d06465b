#pragma once
// The account service over HTTP (or HTTPS, given a certificate and key). Start() binds and serves
// from a thread pool of its own, so the slow password hashing never touches a room loop; Stop()
// (or the destructor) finishes the calls in flight and closes the port.
//
//   AccountServer server({.dataDir = dir});   // opens dir/accounts.db; throws if it is damaged
//   int port = server.Start();                 // loopback, a free port; throws if it cannot bind
#include "server/accounts/account_store.h"

#include <memory>
#include <string>

namespace fv::social_server {
class SocialService;
}

namespace fv::accounts {

struct AccountServerOptions {
    std::string dataDir = ".";
    std::string listen = "127.0.0.1";
    int port = 0;          // 0: any free port
    std::string certFile;  // both set: HTTPS
    std::string keyFile;
    int threads = 8;
    AccountStoreOptions store;  // its path defaults to dataDir/accounts.db
};

class AccountServer {
public:
    explicit AccountServer(AccountServerOptions options);
    ~AccountServer();
    AccountServer(const AccountServer&) = delete;
    AccountServer& operator=(const AccountServer&) = delete;

    /// Binds and starts serving; returns the port. Throws std::runtime_error naming the address
    /// when it cannot bind (a port in use) or the certificate cannot be loaded.
    int Start();
    /// The same on `port` instead of the options' one.
    int Start(int port);
    void Stop();

    int port() const { return port_; }
    /// "http://127.0.0.1:PORT" (https with a certificate); valid once started.
    std::string url() const;
    AccountStore& store() { return *store_; }
    /// The social network served beside the accounts; its tokens sign in to them.
    social_server::SocialService& social() { return *social_; }

private:
    struct Http;
    AccountServerOptions options_;
    std::unique_ptr<social_server::SocialService> social_;
    std::unique_ptr<AccountStore> store_;
    std::unique_ptr<Http> http_;
    int port_ = 0;
};

}  // namespace fv::accounts
