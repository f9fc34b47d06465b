#pragma once
// How this run was started: the options that frontveil and frontveil-drive share. The programs fill
// it before anything else runs; the game reads it (which server to use, whether the device counts
// as a phone).
#include <cstdint>
#include <optional>
#include <string>

namespace fv {

struct Launch {
    std::string server;                  // "host:port"; empty: the services run inside the game
    std::optional<std::string> dataDir;  // --data-dir
    int width = 1280;
    int height = 720;
    bool touch = false;  // --touch: the device counts as a phone, the mouse is one finger
    uint64_t seed = 0;
    bool driven = false;  // run by frontveil-drive: no window until a picture is asked for

    static const Launch& Current();
    static void Set(Launch launch);
};

}  // namespace fv
