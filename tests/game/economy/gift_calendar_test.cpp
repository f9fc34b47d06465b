/*
 * Checks the date arithmetic and the claim rules of the daily gift by plain calls, with no engine,
 * clock or save store. Judge turns a stored count, the last claim and today's date into a Track,
 * CellStatus reads one cell from that Track, and AfterClaim gives the Track to store next. The
 * five-day test chains them in that order, as a player's visits would.
 */
#include "game/economy/daily_gift/gift_calendar.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using namespace daily;

LastClaim On(int y, int m, int d) {
    return {LastClaim::On, {y, m, d}};
}

// The dates include a leap day and both ends of the years used, 1 and 9999, where an error in the
// day count would show first.
TEST(GiftCalendar, DatesRoundTripThroughTheirDayNumberAndLongText) {
    for (Date d : {Date{1970, 1, 1}, Date{2024, 2, 29}, Date{2027, 1, 1}, Date{1, 1, 1}, Date{9999, 12, 31}}) {
        EXPECT_EQ(DateOf(DayNumber(d)), d);
        EXPECT_EQ(ParseLongDate(LongDate(d)), d) << LongDate(d);
    }
    EXPECT_EQ(LongDate({2027, 1, 1}), "Friday, 1 January 2027");
    EXPECT_EQ(DateOfMilliseconds(1798761600000), (Date{2027, 1, 1}));
    // One millisecond before 1970 belongs to the day before, so the division has to round down.
    // Rounding towards zero would give 1 January 1970.
    EXPECT_EQ(DateOfMilliseconds(-1), (Date{1969, 12, 31}));
    // A day or month that doesn't exist, a missing year and the year 0 are all refused rather than
    // moved to a nearby date.
    for (const char* bad : {"", "yesterday", "31 February 2027", "0 March 2027", "1 Brumaire 2027", "1 May 20x7",
                            "Friday, 1 January", "1 January 0"})
        EXPECT_FALSE(ParseLongDate(bad)) << bad;
}

TEST(GiftCalendar, TheTrackGoesOnWaitsOrStartsOver) {
    struct Case {
        const char* what;
        int stored;
        LastClaim last;
        Date today;
        Track expected;
    };
    // Expected values are the count, whether a claim is open, and whether the stored date must be
    // replaced by today's. Only a gap of exactly one day goes on; a longer one starts at 0. The
    // cases a year apart would pass for today or yesterday if only day and month were compared.
    const Case cases[] = {
        {"first start", 0, {}, {2027, 1, 1}, {0, true, false}},
        {"claimed yesterday", 2, On(2027, 3, 14), {2027, 3, 15}, {2, true, false}},
        {"claimed today", 2, On(2027, 3, 15), {2027, 3, 15}, {2, false, false}},
        {"missed a day", 3, On(2027, 3, 13), {2027, 3, 15}, {0, true, false}},
        {"across a month", 1, On(2027, 3, 31), {2027, 4, 1}, {1, true, false}},
        {"across a year", 4, On(2026, 12, 31), {2027, 1, 1}, {4, true, false}},
        {"same day a year later", 2, On(2026, 5, 6), {2027, 5, 6}, {0, true, false}},
        {"the day after, a year later", 2, On(2026, 5, 5), {2027, 5, 6}, {0, true, false}},
        {"clock set back past the claim", 2, On(2027, 3, 15), {2027, 3, 10}, {2, false, true}},
        {"unreadable date", 3, {LastClaim::Unreadable, {}}, {2027, 3, 15}, {0, false, true}},
        {"day out of range", 9, On(2027, 3, 14), {2027, 3, 15}, {0, true, false}},
        {"negative day", -4, On(2027, 3, 14), {2027, 3, 15}, {0, true, false}},
    };
    for (const Case& c : cases) {
        Track t = Judge(c.stored, c.last, c.today);
        EXPECT_EQ(t.daysCount, c.expected.daysCount) << c.what;
        EXPECT_EQ(t.canGet, c.expected.canGet) << c.what;
        EXPECT_EQ(t.restamp, c.expected.restamp) << c.what;
    }
}

TEST(GiftCalendar, FiveClaimsOnFiveDaysPayTheAnnouncedGoldAndStartOver) {
    Date day{2027, 1, 1};
    LastClaim last;
    int stored = 0, paid = 0;
    for (int i = 0; i < kMaxDays; ++i) {
        // The claim is judged from what the last round stored, so an error in AfterClaim shows up
        // in the next round.
        Track t = Judge(stored, last, day);
        ASSERT_TRUE(t.canGet) << i;
        EXPECT_EQ(CellStatus(i, t), 1);
        // The gold is picked by the count before the claim: count 0 pays 10, and count 4 pays 100.
        paid += kGiftGold[static_cast<size_t>(t.daysCount)];
        Track after = AfterClaim(t);
        stored = after.daysCount;
        last = {LastClaim::On, day};
        // Judged again with the new date, the same day must be closed, also after the fifth claim
        // has taken the count back to 0.
        EXPECT_FALSE(Judge(stored, last, day).canGet) << "a second claim on the same day";
        day = DateOf(DayNumber(day) + 1);
    }
    EXPECT_EQ(paid, 10 + 20 + 30 + 50 + 100);
    EXPECT_EQ(stored, 0);
    Track sixth = Judge(stored, last, day);
    EXPECT_EQ(CellStatus(0, sixth), 1);
    EXPECT_EQ(CellStatus(4, sixth), 0);
    // Three days claimed and nothing open today: cell 2 is taken, and cell 3 stays locked until
    // tomorrow.
    Track mid{3, false, false};
    EXPECT_EQ(CellStatus(2, mid), 2);
    EXPECT_EQ(CellStatus(3, mid), 0);
}

// The first argument says whether a date is stored at all. Never and Unreadable must stay apart,
// because Judge lets a new player claim at once but makes an unreadable date wait.
TEST(GiftCalendar, AStoredClaimIsRecognisedOnlyWhenItReads) {
    EXPECT_EQ(ReadLastClaim(false, "").kind, LastClaim::Never);
    EXPECT_EQ(ReadLastClaim(true, "Monday, 15 March 2027").kind, LastClaim::On);
    EXPECT_EQ(ReadLastClaim(true, "15/03/2027").kind, LastClaim::Unreadable);
}

}  // namespace
}  // namespace fv
