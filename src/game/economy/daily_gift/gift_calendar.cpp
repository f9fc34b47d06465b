/*
 * Turns dates into day numbers and back, reads and writes the stored long date, and decides from
 * the gap in days what the player may claim. ReadLastClaim sorts the saved text into never, on a
 * date or unreadable, Judge turns that and today's date into a Track, and AfterClaim and
 * CellStatus work from the Track. The functions keep no state, so loading, saving and paying are
 * up to the caller.
 */
#include "game/economy/daily_gift/gift_calendar.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace fv::daily {

namespace {

constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
// Day number 0 was a Thursday, so LongDate can use the day number modulo 7 as the index.
constexpr std::array<const char*, 7> kWeekdays{"Thursday", "Friday",  "Saturday", "Sunday",
                                               "Monday",   "Tuesday", "Wednesday"};  // from 1970-01-01

bool Leap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table directly.
int DaysIn(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && Leap(year) ? 29 : kDays[month - 1];
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// Civil-date arithmetic on the proleptic Gregorian calendar, by eras of 400 years.
int64_t DayNumber(Date d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    int64_t y = d.year - (d.month <= 2 ? 1 : 0);
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // With March as month 0, the formula gives the days before a month: April is month 1, and (153
    // + 2) / 5 is 31.
    int64_t doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and the day within it 135080; 4 * 146097 + 135080 is 719468, so
    // the result is 0.
    return era * 146097 + doe - 719468;
}

Date DateOf(int64_t z) {
    z += 719468;
    // Division truncates toward zero, so negative values are shifted first to land in the earlier
    // era.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // The divisions take the leap days out before dividing by 365, so the last day of a leap year
    // does not spill into the next year.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

Date DateOfMilliseconds(int64_t ms) {
    constexpr int64_t kDay = 86400000;
    // Moments before 1970 round down: -1 ms gives day -1, which is 31 December 1969, not day 0.
    int64_t days = ms >= 0 ? ms / kDay : -((-ms + kDay - 1) / kDay);
    return DateOf(days);
}

std::string LongDate(Date d) {
    int64_t n = DayNumber(d);
    // The remainder of a negative number is negative, so 7 is added: day -1 gives 6, a Wednesday.
    int weekday = static_cast<int>(((n % 7) + 7) % 7);
    return fmt::format("{}, {} {} {}", kWeekdays[static_cast<size_t>(weekday)], d.day,
                       kMonths[static_cast<size_t>(d.month - 1)], d.year);
}

std::optional<Date> ParseLongDate(const std::string& text) {
    std::string_view rest = text;
    // The weekday is dropped without being compared with the date, so a wrong one does not make
    // the text unreadable.
    if (auto comma = rest.find(", "); comma != std::string_view::npos) rest.remove_prefix(comma + 2);
    auto first = rest.find(' ');
    auto second = first == std::string_view::npos ? first : rest.find(' ', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto day = Number(rest.substr(0, first));
    auto year = Number(rest.substr(second + 1));
    // The month must match its full English name exactly, capital letter included.
    std::string_view monthName = rest.substr(first + 1, second - first - 1);
    int month = 0;
    for (size_t m = 0; m < kMonths.size(); ++m)
        if (monthName == kMonths[m]) month = static_cast<int>(m) + 1;
    if (!day || !year || month == 0 || *year < 1 || *year > 9999) return std::nullopt;
    if (*day < 1 || *day > DaysIn(*year, month)) return std::nullopt;
    return Date{*year, month, *day};
}

LastClaim ReadLastClaim(bool stored, const std::string& text) {
    if (!stored) return {};
    if (auto date = ParseLongDate(text)) return {LastClaim::On, *date};
    return {LastClaim::Unreadable, {}};
}

Track Judge(int storedDays, LastClaim last, Date today) {
    int days = storedDays >= 0 && storedDays < kMaxDays ? storedDays : 0;
    switch (last.kind) {
        case LastClaim::Never: return {0, true, false};
        case LastClaim::Unreadable: return {0, false, true};
        case LastClaim::On: break;
    }
    // A last claim on 31 December and today 1 January give a gap of 1, so the track goes on; a gap
    // of 3 starts it over.
    int64_t gap = DayNumber(today) - DayNumber(last.date);
    if (gap == 1) return {days, true, false};
    if (gap == 0) return {days, false, false};
    if (gap < 0) return {days, false, true};  // claimed "later" than today: the clock went back
    return {0, true, false};
}

Track AfterClaim(Track track, int maxDays) {
    // With a limit of 5, day 3 leads to 4 and day 4 leads back to 0.
    int next = track.daysCount + 1;
    return {next >= maxDays ? 0 : next, false, false};
}

int CellStatus(int cell, const Track& track) {
    // With daysCount 2, cells 0 and 1 are collected and cell 2 is claimable, or still locked when
    // today's gift is not available.
    if (cell == track.daysCount && track.canGet) return 1;
    return cell < track.daysCount ? 2 : 0;
}

}  // namespace fv::daily
