#pragma once
// Slows repeated failed sign-ins. After `freeFailures` failures in a row under one key (a user name
// or a client address), each further attempt must wait: 1 s after the last failure, then 2 s,
// 4 s and so on up to a minute. A success clears the key; a key unused for 15 minutes is forgotten.
// Attempts inside the wait are refused at once rather than held, so a flood ties up no thread.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace fv::accounts {

class SignInThrottle {
public:
    explicit SignInThrottle(int freeFailures) : freeFailures_(freeFailures) {}

    /// Zero when an attempt may go ahead now, else the milliseconds left to wait.
    int64_t WaitMs(const std::string& key, int64_t nowMs);
    void Failed(const std::string& key, int64_t nowMs);
    void Succeeded(const std::string& key);

private:
    struct Entry {
        int failures = 0;
        int64_t lastFailureMs = 0;
    };
    int64_t DelayMs(int failures) const;
    void Prune(int64_t nowMs);

    int freeFailures_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace fv::accounts
