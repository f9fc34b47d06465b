#pragma once
// frontveil-server's body: the room server on UDP, run until asked to stop. Kept apart from main()
// so that a test can run a whole server in its own thread.
#include <atomic>
#include <functional>
#include <string>

namespace fv::server {

struct HostOptions {
    std::string listen = "127.0.0.1";
    int port = 7350;  // 0: any free one
    std::string dataDir;
    std::string cert, key;  // for the web services' TLS; both or neither
};

/// Serves until `stop` is set. `ready` hears the address once it listens. Returns the exit status:
/// 0 after a clean stop, 1 when it could not start (the reason is on standard error).
int RunHost(const HostOptions& options, const std::atomic<bool>& stop,
            const std::function<void(const std::string& address, int port)>& ready);

}  // namespace fv::server
