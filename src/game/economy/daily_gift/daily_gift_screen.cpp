// The daily gift screen: five day cells in a row, each locked, claimable or collected.
#include "game/economy/daily_gift/daily_gift.h"
#include "game/economy/reward_screens.h"

#include <memory>

namespace fv {

using namespace ui::build;

namespace {

constexpr float kCellWidth = 150, kCellHeight = 290;

// The result of Find is used unchecked, so the path must exist. Renaming a widget in the layout
// below means changing its lookup too.
Ref<Object> Child(Object& parent, const std::string& path) {
    return Ref<Object>(&parent.transform().Find(path)->gameObject());
}

}  // namespace

// Works in two passes: the whole layout is described and built first, then the finished objects
// are looked up by path and wired into the cell components and the controller. The controller goes
// on the holder, while the widgets live under the screen.
Ref<DailyGiftController> DailyGiftController::Build(Transform& screen, Object& holder, Ref<Object> girisEkrani,
                                                    Ref<Object> perde) {
    // The screen is built before the track exists; its handlers reach the track through `track`.
    auto track = std::make_shared<Ref<DailyGiftController>>();
    // Five cells of 150 and four gaps of 16 make a row 814 wide, which leaves 43 on each side of
    // the 900 wide panel. The 5 and 4 are written out, so a change of kMaxDays needs a change here
    // as well.
    LayoutSpec row =
        Row("DailyGiftItems").Spacing(16).At({0.5f, 0.5f}, {0, -16}).Size(5 * kCellWidth + 4 * 16, kCellHeight);
    // The index in the names Day0 to Day4 is the same zero-based day that RefreshCells compares
    // with the track, and the second loop finds the cells by these names.
    for (int i = 0; i < daily::kMaxDays; ++i) {
        // The last day stands out with a different icon, 84 wide instead of 68.
        bool last = i == daily::kMaxDays - 1;
        // A cell holds the widgets of all three states at once, and SetInfo later hides those that
        // do not apply. That is why the collected text and the claim button can share the bottom
        // edge.
        row.Child(
            Panel("Day" + std::to_string(i))
                .Card()
                .Size(kCellWidth, kCellHeight)
                .Children(
                    Label("day").Literal().Bold().Centered().At({0.5f, 1}, {0, -12}).Pivot({0.5f, 1}).Size(140, 36),
                    Icon(last ? "redeem" : "diamond", "GiftIcon")
                        .At({0.5f, 0.5f}, {0, 46})
                        .Size(last ? 84 : 68, last ? 84 : 68)
                        .Tint(ui::theme::kAccent),
                    Label("giftInfo")
                        .Literal()
                        .Centered()
                        .TextColor(ui::theme::kAccent)
                        .At({0.5f, 0.5f}, {0, -14})
                        .Size(140, 34),
                    Panel("LockedPanel")
                        .Clear()
                        .Stretch()
                        .Children(
                            Icon("lock", "LockIcon").At({0.5f, 0}, {0, 52}).Size(48, 48).Tint(ui::theme::kTextDim)),
                    Panel("GiftedPanel")
                        .Clear()
                        .Stretch()
                        .Children(Icon("check_circle", "GiftedIcon")
                                      .At({0.5f, 0}, {0, 78})
                                      .Size(48, 48)
                                      .Tint(ui::theme::kOurs)),
                    Label("GiftedText")
                        .Key("gift.collected")
                        .Centered()
                        .TextColor(ui::theme::kOurs)
                        .At({0.5f, 0}, {0, 8})
                        .Pivot({0.5f, 0})
                        .Size(140, 40),
                    Button("GetGift" + std::to_string(i))
                        .Key("gift.claim")
                        .Primary()
                        .At({0.5f, 0}, {0, 12})
                        .Pivot({0.5f, 0})
                        .Size(130, 72)
                        .OnClick(economy::Named("OnClickGetGift", [track] {
                            // The handle stays empty until the controller is added near the end,
                            // so a click before that does nothing. The button does not say which
                            // day it belongs to: GetGift claims the day in DaysCount, and SetInfo
                            // shows the button only in the claimable cell.
                            if (*track) (*track)->GetGift();
                        }))));
    }
    // The message about the missing time starts hidden and shares the panel with the row; Decide
    // shows it when the service's reply can not be read as a date.
    Ref<Object> panel = economy::RewardPanel("giftEkrani", "gift.title", "card_giftcard",
                                             economy::Named("GiftEkraniKapa",
                                                            [track] {
                                                                if (*track) (*track)->GiftEkraniKapa();
                                                            }),
                                             900, 560)
                            .Children(Label("GiftHint")
                                          .Key("gift.hint")
                                          .Dim()
                                          .Centered()
                                          .Wrap()
                                          .At({0.5f, 1}, {0, -96})
                                          .Pivot({0.5f, 1})
                                          .Size(800, 40),
                                      row,
                                      Label("NoInternetMessage")
                                          .Key("gift.no_time")
                                          .Centered()
                                          .TextColor(ui::theme::kTheirs)
                                          .At({0.5f, 0}, {0, 36})
                                          .Size(800, 40)
                                          .Hidden())
                            .Build(&screen);
    // The order of this list is the order of the days, since the controller takes a cell's
    // position in it as its day.
    std::vector<Ref<DailyGiftItem>> items;
    for (int i = 0; i < daily::kMaxDays; ++i) {
        Ref<Object> cell = Child(*panel, "DailyGiftItems/Day" + std::to_string(i));
        // The cell's controller is not set here. The first SetInfo call from RefreshCells fills it
        // in, and OnClickGetGift does nothing until then.
        items.push_back(cell->AddWith<DailyGiftItem>([&](DailyGiftItem& item) {
            item.day = cell->transform().Find("day")->gameObject().Get<ui::Label>();
            item.giftInfo = cell->transform().Find("giftInfo")->gameObject().Get<ui::Label>();
            item.LockedPanel = Child(*cell, "LockedPanel");
            item.GiftedPanel = Child(*cell, "GiftedPanel");
            item.GiftedText = Child(*cell, "GiftedText");
            item.GetGiftButton = Child(*cell, "GetGift" + std::to_string(i));
        }));
    }
    *track = holder.AddWith<DailyGiftController>([&](DailyGiftController& d) {
        // The cells sit under the panel, not under the controller's own object, so they are handed
        // over here and not left to the child search in Awake.
        d.items = items;
        d.girisEkrani = girisEkrani;
        d.perde = perde;
        d.giftEkrani = panel;
        // The badge is left unset because it belongs to a menu tile outside this screen; whoever
        // builds that tile assigns it.
        d.NoInternetMessage = Child(*panel, "NoInternetMessage");
    });
    return *track;
}

}  // namespace fv
