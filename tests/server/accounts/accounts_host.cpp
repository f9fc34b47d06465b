// Runs the account server in a process of its own, so a test can kill it without warning.
// Usage: accounts_host DATA_DIR. Prints "listening on 127.0.0.1:PORT" once ready.
#include "server/accounts/account_server.h"

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: accounts_host DATA_DIR\n");
        return 2;
    }
    try {
        fv::accounts::AccountServerOptions options;
        options.dataDir = argv[1];
        options.store.cheapPasswordHashes = true;
        options.store.log = [](std::string_view) {};
        fv::accounts::AccountServer server(options);
        int port = server.Start();
        std::printf("listening on 127.0.0.1:%d\n", port);
        std::fflush(stdout);
        for (;;) pause();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
