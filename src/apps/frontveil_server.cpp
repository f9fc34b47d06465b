// frontveil-server [--listen ADDRESS] [--port N] [--data-dir DIR] [--cert FILE --key FILE]
#include "server/host/server_host.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>

namespace {
// Written by the signal handler and handed to RunHost, which makes it the one link between a
// signal and the host's shutdown.
std::atomic<bool> stopping{false};
void Stop(int) {
    stopping = true;
}
}  // namespace

// CLI11_PARSE returns from main itself on --help or a bad option, so the handlers are installed
// only for a real run.
int main(int argc, char** argv) {
    fv::server::HostOptions options;
    CLI::App app{"Frontveil's rooms and web services"};
    app.add_option("--listen", options.listen, "address to listen on (loopback unless told)");
    app.add_option("--port", options.port, "UDP and TCP port; 0 picks a free one");
    app.add_option("--data-dir", options.dataDir, "where the accounts live");
    app.add_option("--cert", options.cert, "TLS certificate for the web services");
    app.add_option("--key", options.key, "TLS key for the web services");
    CLI11_PARSE(app, argc, argv);

    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    return fv::server::RunHost(options, stopping, [](const std::string& address, int port) {
        std::printf("listening on %s:%d\n", address.c_str(), port);
        // Output to a pipe is block-buffered, so without the flush a waiting parent process might
        // not see the line.
        std::fflush(stdout);
    });
}
