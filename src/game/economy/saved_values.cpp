/*
 * Guarded reads from SaveManager and a clamped sum, so callers get a usable number when a saved
 * one is damaged.
 */
#include "game/economy/saved_values.h"

#include "engine/base/log.h"
#include "game/core/save_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fv::saved {

int Int(const std::string& key, int fallback) {
    try {
        return SaveManager::GetInt(key, fallback);
    } catch (const SaveValueError& e) {
        log::Warn("[saved] \"{}\" does not read as a whole number ({}); using {}", key, e.what(), fallback);
        return fallback;
    }
}

float Float(const std::string& key, float fallback) {
    try {
        float value = SaveManager::GetFloat(key, fallback);
        // A value that reads as infinity or NaN raises no error, so it is caught here and takes
        // the fallback without a warning.
        return std::isfinite(value) ? value : fallback;
    } catch (const SaveValueError& e) {
        log::Warn("[saved] \"{}\" does not read as a number ({}); using {}", key, e.what(), fallback);
        return fallback;
    }
}

int Sum(int value, int64_t change) {
    // Widened before adding, so 2147483647 + 1 is computed exactly and then clamped back to
    // 2147483647.
    int64_t n = static_cast<int64_t>(value) + change;
    return static_cast<int>(std::clamp<int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace fv::saved
