#pragma once
// Runs an HTTP client's completions on the test's thread until a condition holds.
#include "services/http/http_client.h"

#include <chrono>

namespace fv::test {

template <typename Condition>
bool Pump(HttpClient& http, Condition done, double seconds = 15) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        http.WaitForReply(0.05);
        http.Dispatch();
    }
    return true;
}

}  // namespace fv::test
