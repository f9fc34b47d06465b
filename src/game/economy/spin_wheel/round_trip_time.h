#pragma once
// Times saved as round-trip text: "2027-01-01T10:00:00.0000000Z", or with an offset ("+03:00")
// in place of the Z. Read back to milliseconds since 1970-01-01 UTC.
#include <cstdint>
#include <optional>
#include <string>

namespace fv::timed {

std::string RoundTrip(int64_t utcMilliseconds);
/// None when the text is not such a time, or names a date that does not exist.
std::optional<int64_t> ParseRoundTrip(const std::string& text);

/// A remaining time as "HH:MM:SS" of its hours within the day, minutes and seconds (25 h shows
/// 01:00:00, as a countdown of a day part does).
std::string Countdown(double seconds);

}  // namespace fv::timed
