/*
 * Drives the gift track at run time: it loads the saved day and last claim, settles which date
 * counts as today, and shows the outcome on the day cells. Start begins a coroutine that may wait
 * for the time service, then Judge applies the calendar rules and stores their result in DaysCount
 * and CanUserGetGift. RefreshCells draws from those two fields, so they must be set before it
 * runs. GetGift pays nothing until the track is decided, and it moves the fields and saved keys on
 * before calling the reward handler.
 */
#include "game/economy/daily_gift/daily_gift.h"

#include "engine/base/log.h"
#include "engine/os/settings.h"
#include "game/core/save_manager.h"
#include "game/economy/reward_screens.h"
#include "game/economy/saved_values.h"
#include "services/http/http_client.h"

#include <charconv>
#include <memory>

namespace fv {

using namespace daily;

// The owner is read without a check, so it must be set. State 0 with UseLockedPanel off leaves all
// four state objects hidden.
void DailyGiftItem::SetInfo(const Ref<DailyGiftController>& owner, const std::string& dayText, const std::string& gift,
                            int state) {
    controller = owner;
    status = state;
    if (owner->ChangeDayName && day) day->SetText(dayText);
    if (owner->ChangeGiftInfo && giftInfo) giftInfo->SetText(gift);
    UseLockedPanel = owner->LockeInActiveGifts;
    SetShown(GiftedPanel, state == 2);
    SetShown(GiftedText, state == 2);
    SetShown(GetGiftButton, state == 1);
    SetShown(LockedPanel, state == 0 && UseLockedPanel);
}

void DailyGiftItem::OnClickGetGift() {
    if (controller) controller->GetGift();
}

void DailyGiftController::Awake() {
    // Cells handed over beforehand are kept; the children are searched only when the list is
    // empty.
    if (items.empty()) {
        items = gameObject().GetAllInChildren<DailyGiftItem>(true);
    }
    // The handler gets the zero-based day: 0 pays 10 and 4 pays 100. The index has no range check
    // here; it relies on Judge keeping the day within 0 to 4 and on MaxDayCount not exceeding
    // kMaxDays.
    SetUp([](int claimed) { economy::PayGold(kGiftGold[static_cast<size_t>(claimed)]); }, kMaxDays,
          {"1 День", "2 День", "3 День", "4 День", "5 День"}, {"10 GOlD", "20 GOlD", "30 GOlD", "50 GOlD", "100 GOlD"});
}

void DailyGiftController::SetUp(std::function<void(int)> reward, int /*days*/, std::vector<std::string> names,
                                std::vector<std::string> gifts) {
    dayNames = std::move(names);
    giftInfos = std::move(gifts);
    // An empty reward keeps the handler already set, while both text lists are replaced on each
    // call.
    if (reward) OnUserWantGift = std::move(reward);
    // An address set beforehand wins over the settings. UseOnlineTime is then derived from it, so
    // a value given to that flag earlier is lost.
    if (OnlineTimeUrl.empty()) OnlineTimeUrl = Settings::Current().Text("services.time");
    UseOnlineTime = !OnlineTimeUrl.empty();
}

void DailyGiftController::Start() {
    DaysCount = saved::Int(keys::kDaysCount, 0);
    // Whether the key exists is passed apart from its text, because a player who never claimed may
    // claim at once while an unreadable date has to wait a day.
    LastGiftDateTime =
        ReadLastClaim(SaveManager::HasKey(keys::kLastGiftDateTime), SaveManager::GetString(keys::kLastGiftDateTime));
    // This is the fallback date. Decide replaces it only when the service sends a date that can be
    // read.
    today = DateOfMilliseconds(Time::UtcMilliseconds());
    CanUserGetGift = false;
    RefreshCells();  // every cell waits while the date is being decided
    StartRoutine(Decide(), "Decide");
}

std::optional<Date> DailyGiftController::ParseServiceDate(const std::string& text) {
    // The conversion must use up exactly the requested characters, so a field such as "3T" is
    // refused instead of being read as 3.
    auto number = [&](size_t at, size_t length) -> std::optional<int> {
        int value = 0;
        if (text.size() < at + length) return std::nullopt;
        auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, value);
        if (error != std::errc() || end != text.data() + at + length) return std::nullopt;
        return value;
    };
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
        if (!y || !m || !d) return std::nullopt;
        // 2027-02-30 has the day number of 2 March 2027, so it comes back as a different date and
        // is refused.
        Date date{*y, *m, *d};
        // A real date only: it must survive the round trip through its day number.
        if (*m < 1 || *m > 12 || DateOf(DayNumber(date)) != date) return std::nullopt;
        return date;
    }
    return ParseLongDate(text);
}

Routine DailyGiftController::Decide() {
    if (UseOnlineTime && HttpClient::Exists()) {
        // The callback holds its own share of this slot, so it can still write there if the
        // routine has already ended.
        auto reply = std::make_shared<std::optional<HttpReply>>();
        HttpRequest request;
        request.url = OnlineTimeUrl;
        request.timeoutSeconds = 8;
        HttpClient::Current().Send(request, [reply](const HttpReply& r) { *reply = r; });
        co_await Until{[reply] { return reply->has_value(); }};
        const HttpReply r = reply->value_or(HttpReply{});
        // A failed or empty reply skips this block and the track is judged by the engine's date.
        // Only a successful reply that holds no date closes the track.
        if (r.ok() && !r.body.empty()) {
            auto date = ParseServiceDate(r.body);
            if (!date) {
                log::Warn("[DailyGift] the time service's reply is not a date: '{}'", r.body.substr(0, 40));
                Show(NoInternetMessage);
                // The reset is in memory only. The saved day stays as it was, and GetGift can not
                // overwrite it while CanUserGetGift is false.
                DaysCount = 0;
                CanUserGetGift = false;
                decided = true;
                RefreshCells();
                co_return;
            }
            Hide(NoInternetMessage);
            today = *date;
        }
    }
    Judge();
}

void DailyGiftController::Judge() {
    Track track = daily::Judge(DaysCount, LastGiftDateTime, today);
    DaysCount = track.daysCount;
    CanUserGetGift = track.canGet;
    // With a last claim of 20 March and today 15 March, the stored date becomes 15 March and the
    // next claim opens on the 16th instead of the 21st.
    if (track.restamp) {
        log::Warn("[DailyGift] the last claim's date is unreadable or after today; it is taken as today");
        LastGiftDateTime = {LastClaim::On, today};
        SaveManager::SetInt(keys::kDaysCount, DaysCount);
        SaveManager::SetString(keys::kLastGiftDateTime, LongDate(today));
        SaveManager::Save();
    }
    decided = true;
    RefreshCells();
}

void DailyGiftController::RefreshCells() {
    Track track{DaysCount, CanUserGetGift, false};
    for (size_t i = 0; i < items.size(); ++i) {
        // An empty entry is skipped but keeps its index, so the later cells still match their own
        // day.
        if (!items[i]) continue;
        std::string dayText, gift;
        if (ChangeDayName) {
            if (i < dayNames.size()) dayText = dayNames[i];
            if (i < giftInfos.size()) gift = giftInfos[i];
        }
        items[i]->SetInfo(Ref<DailyGiftController>(this), dayText, gift, CellStatus(static_cast<int>(i), track));
    }
    SetShown(badge, CanUserGetGift);
}

// The next day and today's date are written before the wallet pays and saves, so a crash can not
// hand out the same day twice.
void DailyGiftController::GetGift() {
    // A click before the decision, or a second click after a claim, only redraws the cells.
    if (!decided || !CanUserGetGift) {
        RefreshCells();
        return;
    }
    // The day is copied before the track moves on: claiming the fifth day pays for index 4 while
    // DaysCount already holds 0.
    int claimed = DaysCount;
    DaysCount = AfterClaim({DaysCount, CanUserGetGift, false}, MaxDayCount).daysCount;
    CanUserGetGift = false;
    LastGiftDateTime = {LastClaim::On, today};
    SaveManager::SetInt(keys::kDaysCount, DaysCount);
    SaveManager::SetString(keys::kLastGiftDateTime, LongDate(today));
    RefreshCells();
    if (OnUserWantGift) OnUserWantGift(claimed);
    SaveManager::Save();
}

// Swaps the menu entry for the gift screen with the curtain shown; GiftEkraniKapa undoes all three
// steps.
void DailyGiftController::GiftEkraniAc() {
    economy::Click();
    Hide(girisEkrani);
    Show(perde);
    economy::Pop(giftEkrani);
}

void DailyGiftController::GiftEkraniKapa() {
    economy::Click();
    Hide(giftEkrani, perde);
    economy::Pop(girisEkrani);
}

}  // namespace fv
