// The post-match screen between rounds: the primary to carry into the next round, one weapon
// offered for rent against a video, the bar to the next round and the way back into it.
#include "engine/ui/theme.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/rules/rental_offers.h"
#include "game/match/screens/match_ui.h"
#include "game/match/screens/weapon_choice.h"

namespace fv::match_ui {

using namespace ui::build;
namespace theme = ui::theme;

// Builds the whole panel once and returns it hidden, filling n with the handles other code uses to
// update it later. The weapon grid and the rent card report each widget they create through a
// callback, which stores it in n by index. Both callbacks hold n by reference, so n has to be
// alive whenever they run. Taps go back to n through its LeaveRoom, RentWeapon and
// SpawnPlayerNGUI_REPLAY handlers.
Node PostMatch(NGUI_Control& n) {
    // The callback below assigns by index and doesn't append, so the slots must exist before the
    // grid is built. Without this, gunsInventory[p] would write past the end.
    n.gunsInventory.resize(PrimaryWeaponCount());
    // The grid starts 124 below the panel's top because the caption sits at 84 and is 34 high,
    // ending at 118.
    LayoutSpec list = PrimaryWeaponGrid(
        {24, -124}, n.gunsToggles, [&n](size_t p, ui::Widget& entry) { n.gunsInventory[p] = Ref<ui::Widget>(&entry); });
    // One slot per rental offer, sized before RentOfferCard is given the callback that writes
    // weaponIconsForRent[i].
    n.weaponIconsForRent.resize(match::kRentalOffers.size());
    // The bar is 872 wide, the panel's 920 less a margin of 24 on both sides. It covers heights
    // 100 to 120 from the bottom, and the ad notice starts just above it at 128.
    return Panel("PostMatch")
        .At({0.5f, 0.5f})
        .Size(920, 640)
        .Title("hud.next_round", "sports_esports")
        .Hidden()
        .With(Keep(n.nativeEkrani))
        .Children(IconButton("logout", "", "LeavePostMatch")
                      .At({1, 1}, {-16, -16})
                      .Size(64, 64)
                      .OnClick(NGUI_HANDLER(n, LeaveRoom)),
                  Label("LoadoutCaption")
                      .Key("hud.choose_weapon")
                      .Dim()
                      .FontSize(theme::kSmallSize)
                      .At({0, 1}, {24, -84})
                      .Size(526, 34),
                  list,
                  RentOfferCard([&n](size_t i, ui::Widget& icon) { n.weaponIconsForRent[i] = Ref<ui::Widget>(&icon); },
                                n.weaponNameToRent, NGUI_HANDLER(n, RentWeapon))
                      .With(Keep(n.rentOfferGo))
                      .Child(Sprite("RentNew")
                                 .Fill(theme::kTheirs)
                                 .Radius(10)
                                 .At({1, 1}, {16, 16})
                                 .Size(64, 32)
                                 .Hidden()
                                 .With(Keep(n.rentIdentificator))
                                 .Children(Label("NewMark")
                                               .Key("hud.new")
                                               .Bold()
                                               .FontSize(theme::kSmallSize - 2)
                                               .Centered()
                                               .Stretch())),
                  Label("AdsComing")
                      .Key("hud.ad_coming")
                      .Dim()
                      .FontSize(theme::kSmallSize)
                      .At({0, 0}, {24, 128})
                      .Size(526, 32)
                      .Hidden()
                      .With(Keep(n.adsComingLabel)),
                  Panel("NextBar")
                      .Clear()
                      .At({0, 0}, {24, 100})
                      .Size(872, 20)
                      .With(Keep(n.nativeSliderGO))
                      .Children(Progress("NextRoundBar").Fill(theme::kAccent).Stretch().Into(n.nativeSlider)),
                  Label("NativeAutoNext").Dim().At({0, 0}, {24, 24}).Size(500, 56).Into(n.respawnTimeText_Native),
                  Button("NativeNext")
                      .Key("hud.fight")
                      .Icon("arrow_forward")
                      .Primary()
                      .At({1, 0}, {-24, 24})
                      .Size(300, 88)
                      .Hidden()
                      .OnClick(NGUI_HANDLER(n, SpawnPlayerNGUI_REPLAY))
                      .Into(n.native_SpawnButton));
}

}  // namespace fv::match_ui
