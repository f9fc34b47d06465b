#pragma once
// The daily gift track and its day cells. The track decides once, when the menu opens, whether
// today's gift may be claimed (gift_calendar.h holds the rules); a claim writes the next day and
// the claim's date, on the same clock that judged it, before the wallet pays and saves. The date
// is the engine's calendar, or the outside time service's when one is configured.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "game/economy/daily_gift/gift_calendar.h"

#include <functional>
#include <string>
#include <vector>

namespace fv {

class DailyGiftController;

/// One day of the track: locked (0), claimable (1) or collected (2).
class DailyGiftItem : public Component {
public:
    Ref<DailyGiftController> controller;
    Ref<ui::Label> day, giftInfo;
    Ref<Object> GiftedPanel, GiftedText, GetGiftButton, LockedPanel;
    bool UseLockedPanel = false;
    int status = 0;

    void SetInfo(const Ref<DailyGiftController>& owner, const std::string& dayText, const std::string& gift, int state);
    void OnClickGetGift();
};

class DailyGiftController : public Component {
public:
    bool LockeInActiveGifts = true;
    bool UseOnlineTime = false;  // set when the settings name a time service
    bool ChangeDayName = true;
    bool ChangeGiftInfo = true;
    int DaysCount = 0;
    int MaxDayCount = daily::kMaxDays;
    daily::LastClaim LastGiftDateTime;
    bool CanUserGetGift = false;
    bool decided = false;  // the set-up has judged the track
    std::function<void(int)> OnUserWantGift;
    std::vector<Ref<DailyGiftItem>> items;
    Ref<Object> NoInternetMessage;
    std::string OnlineTimeUrl;
    std::vector<std::string> dayNames, giftInfos;
    // The screen and the menu's badge.
    Ref<Object> giftEkrani, girisEkrani, perde, badge;

    void Awake() override;
    void Start() override;

    void SetUp(std::function<void(int)> reward, int days, std::vector<std::string> names,
               std::vector<std::string> gifts);
    void GetGift();
    void RefreshCells();

    void GiftEkraniAc();
    void GiftEkraniKapa();

    /// The date as the set-up judged it: the same date stamps a claim.
    daily::Date today;

    /// The date at the start of a time service's reply ("2027-03-15T10:00:00Z", or a long date).
    static std::optional<daily::Date> ParseServiceDate(const std::string& text);

    /// Builds the gift screen under `screen`, wired to a new DailyGiftController on `holder`.
    static Ref<DailyGiftController> Build(Transform& screen, Object& holder, Ref<Object> girisEkrani,
                                          Ref<Object> perde);

private:
    Routine Decide();
    void Judge();
};

}  // namespace fv
