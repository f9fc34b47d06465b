/*
 * Keeps a failure count and the time of the last failure per key; callers ask WaitMs before an
 * attempt and report its result through Failed or Succeeded.
 */
#include "server/accounts/sign_in_throttle.h"

#include <algorithm>

namespace fv::accounts {

namespace {
constexpr int64_t kForgetAfterMs = int64_t{15} * 60 * 1000;
constexpr int64_t kLongestDelayMs = int64_t{60} * 1000;
constexpr std::size_t kPruneAbove = 10000;
}  // namespace

int64_t SignInThrottle::DelayMs(int failures) const {
    int over = failures - freeFailures_;
    // With 3 free failures, the third gives over = 0 and 1 s, the ninth 64 s cut to 60 s. The
    // early return from 16 up keeps the shift small.
    if (over < 0) return 0;
    if (over >= 16) return kLongestDelayMs;
    return std::min<int64_t>(int64_t{1000} << over, kLongestDelayMs);
}

int64_t SignInThrottle::WaitMs(const std::string& key, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return 0;
    if (nowMs - it->second.lastFailureMs >= kForgetAfterMs) {
        entries_.erase(it);
        return 0;
    }
    int64_t until = it->second.lastFailureMs + DelayMs(it->second.failures);
    return std::max<int64_t>(0, until - nowMs);
}

void SignInThrottle::Failed(const std::string& key, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    // Failed already holds the mutex here and Prune takes no lock, because std::mutex cannot be
    // locked twice by one thread.
    if (entries_.size() > kPruneAbove) Prune(nowMs);
    Entry& e = entries_[key];
    if (e.failures > 0 && nowMs - e.lastFailureMs >= kForgetAfterMs) e.failures = 0;
    ++e.failures;
    e.lastFailureMs = nowMs;
}

void SignInThrottle::Succeeded(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
}

void SignInThrottle::Prune(int64_t nowMs) {
    std::erase_if(entries_, [&](const auto& kv) { return nowMs - kv.second.lastFailureMs >= kForgetAfterMs; });
}

}  // namespace fv::accounts
