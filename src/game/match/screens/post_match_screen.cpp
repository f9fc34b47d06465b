// The post-match screen between rounds: the primary to carry into the next round, one weapon
// offered for rent against a video, the bar to the next round and the way back into it.
#include "engine/ui/theme.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/rules/rental_offers.h"
#include "game/match/screens/match_ui.h"
#include "game/player/weapon_table.h"

namespace fv::match_ui {

using namespace ui::build;
namespace theme = ui::theme;

namespace {

const char* ClassIcon(WeaponClass c) {
    switch (c) {
        case WeaponClass::Smg: return "bolt";
        case WeaponClass::Rifle: return "my_location";
        case WeaponClass::Sniper: return "center_focus_strong";
        default: return "back_hand";
    }
}

}  // namespace

Node PostMatch(NGUI_Control& n) {
    const WeaponTable& weapons = Weapons();
    int primaries = WeaponTable::kWeapons - WeaponTable::kPistols;
    n.gunsInventory.resize(static_cast<size_t>(primaries));
    n.gunsToggles.resize(static_cast<size_t>(primaries));
    LayoutSpec list = Grid("GunsGrid")
                          .Cell(124, 56)
                          .Columns(4)
                          .Spacing(10)
                          .Grouped()
                          .At({0, 1}, {24, -124})
                          .Size(4 * 124 + 3 * 10, 4 * 56 + 3 * 10);
    for (int p = 0; p < primaries; ++p) {
        const WeaponStats& w = weapons.Primary(p);
        list.Child(Toggle("Gun" + std::to_string(p))
                       .Style(ui::Toggle::Style::Tab)
                       .Text(w.name)
                       .Icon(ClassIcon(w.weaponClass))
                       .FontSize(theme::kSmallSize - 2)
                       .Size(124, 56)
                       .Hidden()
                       .With(Keep(n.gunsInventory[static_cast<size_t>(p)]))
                       .Into(n.gunsToggles[static_cast<size_t>(p)]));
    }
    n.weaponIconsForRent.resize(match::kRentalOffers.size());
    PanelSpec icons = Panel("OfferIcons").Clear().At({0.5f, 1}, {0, -56}).Size(80, 80);
    for (size_t i = 0; i < match::kRentalOffers.size(); ++i) {
        const WeaponStats& w = weapons.Primary(match::kRentalOffers[i].primaryIndex);
        icons.Child(Icon(ClassIcon(w.weaponClass), "Offer" + std::to_string(i))
                        .Stretch()
                        .Tint(theme::kAccent)
                        .Hidden()
                        .With(Keep(n.weaponIconsForRent[i])));
    }
    return Panel("PostMatch")
        .At({0.5f, 0.5f})
        .Size(920, 640)
        .Title("hud.next_round", "sports_esports")
        .Hidden()
        .With(Keep(n.nativeEkrani))
        .Children(Label("LoadoutCaption")
                      .Key("hud.choose_weapon")
                      .Dim()
                      .FontSize(theme::kSmallSize)
                      .At({0, 1}, {24, -84})
                      .Size(526, 34),
                  list,
                  Panel("RentOffer")
                      .Card()
                      .At({1, 1}, {-24, -84})
                      .Size(300, 320)
                      .Hidden()
                      .With(Keep(n.rentOfferGo))
                      .Children(Label("OfferCaption")
                                    .Key("hud.rent_offer")
                                    .Dim()
                                    .FontSize(theme::kSmallSize)
                                    .Centered()
                                    .At({0.5f, 1}, {0, -14})
                                    .Size(200, 32),
                                icons,
                                Label("OfferName")
                                    .Bold()
                                    .FontSize(theme::kTitleSize)
                                    .Centered()
                                    .At({0.5f, 1}, {0, -148})
                                    .Size(260, 48)
                                    .Into(n.weaponNameToRent),
                                Button("RentWeapon")
                                    .Key("hud.rent_free")
                                    .Icon("smart_display")
                                    .Primary()
                                    .At({0.5f, 0}, {0, 20})
                                    .Size(260, 88)
                                    .OnClick(NGUI_HANDLER(n, RentWeapon)),
                                Sprite("RentNew")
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
