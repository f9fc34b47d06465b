/*
 * Turns UTC milliseconds into round-trip text and back, and formats a countdown. RoundTrip splits
 * the time into a day number and the milliseconds within that day; ParseRoundTrip checks each
 * field, joins them the same way and takes off the offset. Both leave the calendar itself to the
 * daily gift's date functions. The text carries seven fraction digits, but only whole milliseconds
 * survive a parse.
 */
#include "game/economy/spin_wheel/round_trip_time.h"

#include "game/economy/daily_gift/gift_calendar.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace fv::timed {

namespace {

constexpr int64_t kDayMs = 86400000;

// Reads exactly `count` digits or gives nothing: a sign, a space or a text that ends early is
// refused. A result is therefore never negative.
std::optional<int> Digits(const std::string& text, size_t at, size_t count) {
    if (text.size() < at + count) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string RoundTrip(int64_t ms) {
    // Rounds down for times before 1970 too, so that inDay stays within one day. For -1 ms this
    // gives day -1 and inDay 86399999, which prints as 23:59:59.9990000.
    int64_t days = ms >= 0 ? ms / kDayMs : -((-ms + kDayMs - 1) / kDayMs);
    int64_t inDay = ms - days * kDayMs;
    daily::Date d = daily::DateOf(days);
    int64_t s = inDay / 1000;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", d.year, d.month, d.day, s / 3600, s / 60 % 60,
                       s % 60, (inDay % 1000) * 10000);
}

std::optional<int64_t> ParseRoundTrip(const std::string& text) {
    // yyyy-MM-ddTHH:mm:ss, then an optional fraction, then Z or +hh:mm / -hh:mm.
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s || *y < 1 || *mo < 1 || *mo > 12 || *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    daily::Date date{*y, *mo, *d};
    // Refuses dates that don't exist: a day such as 30 February doesn't come back as the same date
    // from its day number.
    if (*d < 1 || daily::DateOf(daily::DayNumber(date)) != date) return std::nullopt;
    size_t at = 19;
    int64_t fractionMs = 0;
    if (text[at] == '.') {
        size_t start = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        if (at == start || at - start > 7) return std::nullopt;
        // Pads the fraction to seven digits before the division, so ".5" becomes 5000000 and then
        // 500 ms. Without the padding it would count as 0 ms.
        std::string digits = text.substr(start, at - start) + std::string(7 - (at - start), '0');
        fractionMs = std::stoll(digits) / 10000;
    }
    int64_t offsetMs = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at + 6 == text.size() && (text[at] == '+' || text[at] == '-') && text[at + 3] == ':') {
        auto oh = Digits(text, at + 1, 2), om = Digits(text, at + 4, 2);
        if (!oh || !om || *oh > 14 || *om > 59) return std::nullopt;
        // "+03:00" gives 10800000, which is subtracted at the end, so 10:00 there is 07:00 UTC.
        offsetMs = (int64_t(*oh) * 60 + *om) * 60000 * (text[at] == '-' ? -1 : 1);
        at += 6;
    } else {
        return std::nullopt;
    }
    // Anything left after the Z makes the text invalid.
    if (at != text.size()) return std::nullopt;
    int64_t local = daily::DayNumber(date) * kDayMs + ((int64_t(*h) * 60 + *mi) * 60 + *s) * 1000 + fractionMs;
    return local - offsetMs;
}

std::string Countdown(double seconds) {
    // Written as a negated test so that NaN also becomes 0.
    if (!(seconds > 0)) seconds = 0;
    int64_t whole = static_cast<int64_t>(std::floor(seconds));
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600 % 24, whole / 60 % 60, whole % 60);
}

}  // namespace fv::timed
