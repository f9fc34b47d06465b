#pragma once
// The daily gift track's calendar rules. On each calendar day the player may claim the next day of
// a five-day track: claiming on consecutive days moves along it, a missed day starts it over, and
// after the fifth day it starts over. Dates are whole dates (year, month and day) on the one clock
// that both judges and stamps a claim, so a year's turn or a clock set back cannot pay twice.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace fv::daily {

inline constexpr int kMaxDays = 5;
/// The gold each day pays, as its cell announces.
inline constexpr std::array<int, kMaxDays> kGiftGold{10, 20, 30, 50, 100};

namespace keys {
inline constexpr const char* kDaysCount = "DaysCount";
inline constexpr const char* kLastGiftDateTime = "LastGiftDateTime";  // the long date of the last claim
}  // namespace keys

struct Date {
    int year = 1, month = 1, day = 1;
    bool operator==(const Date&) const = default;
};

/// Days since 1970-01-01 (negative before it), and back.
int64_t DayNumber(Date date);
Date DateOf(int64_t dayNumber);
/// The calendar date of a moment in milliseconds since 1970-01-01.
Date DateOfMilliseconds(int64_t ms);

/// "Friday, 1 January 2027": the long date the track stores.
std::string LongDate(Date date);
/// Reads a long date back (the weekday may be left out); none when it is not a real date.
std::optional<Date> ParseLongDate(const std::string& text);

/// What the stored "LastGiftDateTime" says.
struct LastClaim {
    enum Kind { Never, On, Unreadable } kind = Never;
    Date date;
};
LastClaim ReadLastClaim(bool stored, const std::string& text);

/// The track as the menu opens on `today`.
struct Track {
    int daysCount = 0;     // the day to claim next, 0 to 4
    bool canGet = false;   // today's gift may be claimed
    bool restamp = false;  // store today as the last claim in place of what was stored
};
/// Yesterday's claim goes on; today's waits for tomorrow; an older one, or none, starts over at
/// day 1. A claim dated after today (the clock was set back) counts as made today, and so does an
/// unreadable date, which also starts the track over: both are stamped with today, so nothing is
/// paid twice and the track goes on from tomorrow. A stored day outside 0 to 4 is 0.
Track Judge(int storedDays, LastClaim last, Date today);

/// The track after today's gift was claimed: the next day, or day 1 after the fifth.
Track AfterClaim(Track track, int maxDays = kMaxDays);

/// A cell's state: 0 not yet, 1 can get, 2 collected.
int CellStatus(int cell, const Track& track);

}  // namespace fv::daily
