/*
 * Runs the daily gift track as a menu would, first on the device's clock and then with a time
 * service played by a local server that gives one fixed reply. Each test saves a day count and a
 * last claim date, builds the track, presses GetGift and reads back the gold and the saved date.
 * The track judges the saved values when it starts, so they have to be written before it is built.
 * A second opening is played by destroying the track and building another on the same keys.
 */
#include "game/economy/daily_gift/daily_gift.h"
#include "services/http/http_client.h"
#include "tests/game/economy/rewards_fixture.h"
#include "tests/support/canned_http_server.h"

namespace fv {
namespace {

using namespace daily;

// 24 x 60 x 60 x 1000 milliseconds.
constexpr int64_t kDayMs = 86400000;

/// A menu opening on 15 March 2027 with the five day cells.
struct DailyGiftTest : testing::RewardsTest {
    // 31 days of January, 28 of February and 14 of March make the 73 days from 1 January to 15
    // March.
    static constexpr int64_t kMarch15th = testing::kJan1st2027 + 73 * kDayMs;
    DailyGiftTest() : RewardsTest(kMarch15th) {}

    // The cells are built first and handed over in the setup callback, in day order, since
    // items[i] is day i + 1. The frames that follow let the track judge the saved values and set
    // its cells.
    Ref<DailyGiftController> Track() {
        Ref<Object> root = Object::Create("Track");
        std::vector<Ref<DailyGiftItem>> cells;
        for (int i = 0; i < kMaxDays; ++i) {
            Ref<Object> cell = Object::Create("Day" + std::to_string(i), &root->transform());
            cells.push_back(cell->AddWith<DailyGiftItem>([&](DailyGiftItem& item) {
                item.GetGiftButton = Object::Create("Get", &cell->transform());
                item.GiftedPanel = Object::Create("Gifted", &cell->transform());
                item.LockedPanel = Object::Create("Locked", &cell->transform());
            }));
        }
        Ref<DailyGiftController> track =
            root->AddWith<DailyGiftController>([&](DailyGiftController& d) { d.items = cells; });
        engine.Frame();
        engine.Frame();
        return track;
    }
    static void Stored(int days, const std::string& date) {
        SaveManager::SetInt(keys::kDaysCount, days);
        SaveManager::SetString(keys::kLastGiftDateTime, date);
    }
};

// One day was claimed yesterday, so cell 0 is taken, cell 1 can be claimed and cell 2 is locked.
// The second GetGift finds the day used up and pays nothing.
TEST_F(DailyGiftTest, AClaimPaysItsCellsGoldOnceAndStampsTheDayThatWasJudged) {
    Stored(1, LongDate({2027, 3, 14}));
    Ref<DailyGiftController> track = Track();
    EXPECT_EQ(track->today, (Date{2027, 3, 15}));
    EXPECT_TRUE(track->CanUserGetGift);
    EXPECT_TRUE(track->items[1]->GetGiftButton->activeSelf());
    EXPECT_TRUE(track->items[0]->GiftedPanel->activeSelf());
    EXPECT_TRUE(track->items[2]->LockedPanel->activeSelf());
    track->GetGift();
    track->GetGift();
    EXPECT_EQ(Gold(), 20) << "day 2 pays what its cell says, once";
    EXPECT_EQ(SaveManager::GetInt(keys::kDaysCount), 2);
    EXPECT_EQ(SaveManager::GetString(keys::kLastGiftDateTime), "Monday, 15 March 2027");
    EXPECT_EQ(track->items[1]->status, 2);
    // The menu opens again the same day: nothing to claim.
    Object::Destroy(Ref<Object>(&track->gameObject()));
    // The new track knows the claim only from the saved keys, so this shows that the count and the
    // date were really stored.
    Ref<DailyGiftController> again = Track();
    again->GetGift();
    EXPECT_EQ(Gold(), 20);
}

// A date that can't be read or lies ahead blocks the claim, since paying on it would let a changed
// clock or key earn gold. A wrong count with a good date only starts the track over, at the first
// day's 10 gold.
TEST_F(DailyGiftTest, BadSavedValuesNeverCrashNorPayTwice) {
    struct Case {
        const char* what;
        int days;
        std::string date;
        bool claimable;
        int gold;
    };
    const Case cases[] = {
        {"a date in another form", 3, "15/03/2027", false, 0},
        {"a date far in the future", 2, LongDate({2031, 1, 1}), false, 0},
        {"a day count out of range", 77, LongDate({2027, 3, 14}), true, 10},
    };
    for (const Case& c : cases) {
        SaveManager::DeleteAll();
        Stored(c.days, c.date);
        Ref<DailyGiftController> track = Track();
        EXPECT_EQ(track->CanUserGetGift, c.claimable) << c.what;
        track->GetGift();
        EXPECT_EQ(Gold(), c.gold) << c.what;
        // Even without a claim the bad date has been replaced by one that reads; otherwise the
        // player would be blocked on each later day too.
        EXPECT_TRUE(ParseLongDate(SaveManager::GetString(keys::kLastGiftDateTime))) << c.what;
        Object::Destroy(Ref<Object>(&track->gameObject()));
        // Destroy takes effect with the frame, so the old track is gone before the next case
        // writes its keys.
        engine.Frame();
    }
}

// Both the ISO form and the long form are accepted, and text after an ISO date is ignored. The
// date must exist in the calendar: 30 February and month 13 are refused though their digits read
// well.
TEST(DailyGiftService, ReadsTheDateAtTheStartOfItsReply) {
    EXPECT_EQ(DailyGiftController::ParseServiceDate("2027-03-15T10:00:00Z"), (Date{2027, 3, 15}));
    EXPECT_EQ(DailyGiftController::ParseServiceDate("Monday, 15 March 2027"), (Date{2027, 3, 15}));
    for (const char* bad : {"", "<html>", "2027-02-30T00:00:00Z", "2027-13-01", "20x7-03-15"})
        EXPECT_FALSE(DailyGiftController::ParseServiceDate(bad)) << bad;
}

/// The track with a time service; the device's clock says 1 January 2027 throughout.
struct TimeServiceTest : testing::RewardsTest {
    TimeServiceTest() { http.AttachTo(engine); }
    // This track has no cells, as only the decision and the stamp matter here. It returns once the
    // service's answer, or the lack of one, has been judged.
    Ref<DailyGiftController> Track(const std::string& url) {
        Ref<Object> root = Object::Create("Track");
        Ref<Object> message = Object::Create("NoInternet", &root->transform());
        message->SetActive(false);
        Ref<DailyGiftController> track = root->AddWith<DailyGiftController>([&](DailyGiftController& d) {
            d.OnlineTimeUrl = url;
            d.NoInternetMessage = message;
        });
        // The reply comes over a real socket while the engine's clock is simulated, so frames
        // alone could run out before it arrives. The bound, 2000 waits of up to 0.01 s, keeps a
        // lost reply from hanging the test for more than about 20 s.
        for (int i = 0; i < 2000 && !track->decided; ++i) {
            http.WaitForReply(0.01);
            engine.Frame();
        }
        EXPECT_TRUE(track->decided);
        return track;
    }
    HttpClient http;
};

// A reply that arrives but holds no date blocks the claim and shows the message, with the stored
// date left alone. A failed request falls back to the device's clock: 1 January 2027 is the day
// after the stored 31 December, so the claim goes through.
TEST_F(TimeServiceTest, TheServicesDateJudgesAndStampsTheClaim) {
    struct Case {
        int status;
        std::string body;
        Date last;
        bool claimable;
        const char* stamped;
        bool message;
    };
    const Case cases[] = {
        {200, "2027-03-20T08:15:00Z", {2027, 3, 19}, true, "Saturday, 20 March 2027", false},
        {200, "<html>busy</html>", {2027, 3, 19}, false, "Friday, 19 March 2027", true},
        {503, "", {2026, 12, 31}, true, "Friday, 1 January 2027", false},  // no usable reply: the device's clock
    };
    for (const Case& c : cases) {
        SaveManager::DeleteAll();
        SaveManager::SetInt(keys::kDaysCount, 2);
        SaveManager::SetString(keys::kLastGiftDateTime, LongDate(c.last));
        // Content-Length is taken from the body, so the client knows where the reply ends even
        // when the body is empty.
        test::CannedHttpServer server("HTTP/1.1 " + std::to_string(c.status) + " X\r\nContent-Length: " +
                                      std::to_string(c.body.size()) + "\r\nConnection: close\r\n\r\n" + c.body);
        Ref<DailyGiftController> track = Track(server.url());
        EXPECT_EQ(track->CanUserGetGift, c.claimable) << c.body;
        EXPECT_EQ(track->NoInternetMessage->activeSelf(), c.message) << c.body;
        track->GetGift();
        EXPECT_EQ(SaveManager::GetString(keys::kLastGiftDateTime), c.stamped) << c.body;
        Object::Destroy(Ref<Object>(&track->gameObject()));
        engine.Frame();
    }
}

}  // namespace
}  // namespace fv
