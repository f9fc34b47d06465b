/*
 * Builds the two pieces of the weapon choice, the grid of primary weapons and the rent card, from
 * the weapon table and the list of rental offers. Both hand out their widgets through a callback
 * that also gets an index, so a screen can match a tab to its weapon or an icon to its offer.
 * Tabs, icons and the card itself start hidden, and showing the right ones is left to the screen.
 */
#include "game/match/screens/weapon_choice.h"

#include "engine/ui/theme.h"
#include "game/match/rules/rental_offers.h"
#include "game/player/weapon_table.h"

#include <string>

namespace fv::match_ui {

using namespace ui::build;
namespace theme = ui::theme;

// Classes without a case of their own share the default icon. The results are string literals, so
// the pointer stays valid and must not be freed.
const char* ClassIcon(WeaponClass c) {
    switch (c) {
        case WeaponClass::Smg: return "bolt";
        case WeaponClass::Rifle: return "my_location";
        case WeaponClass::Sniper: return "center_focus_strong";
        default: return "back_hand";
    }
}

// Pistols are taken off the total: 20 weapons with 4 pistols would give 16 tabs.
size_t PrimaryWeaponCount() {
    return static_cast<size_t>(WeaponTable::kWeapons - WeaponTable::kPistols);
}

LayoutSpec PrimaryWeaponGrid(Vec2 offset, std::vector<Ref<ui::Toggle>>& toggles,
                             const std::function<void(size_t, ui::Widget&)>& keepEntry) {
    const WeaponTable& weapons = Weapons();
    // Sized before the loop, because Into takes a reference to an element and growing the vector
    // later would move the elements.
    toggles.resize(PrimaryWeaponCount());
    // The size fits four rows of four: 526 wide and 254 high. A seventeenth tab would start a
    // fifth row outside it.
    LayoutSpec list = Grid("GunsGrid")
                          .Cell(124, 56)
                          .Columns(4)
                          .Spacing(10)
                          .Grouped()
                          .At({0, 1}, offset)
                          .Size(4 * 124 + 3 * 10, 4 * 56 + 3 * 10);
    for (size_t p = 0; p < toggles.size(); ++p) {
        const WeaponStats& w = weapons.Primary(static_cast<int>(p));
        // The callback and index are copied into the entry's own function, so they do not depend
        // on the loop or on the caller's argument.
        list.Child(Toggle("Gun" + std::to_string(p))
                       .Style(ui::Toggle::Style::Tab)
                       .Text(w.name)
                       .Icon(ClassIcon(w.weaponClass))
                       .FontSize(theme::kSmallSize - 2)
                       .Size(124, 56)
                       .Hidden()
                       .With([keepEntry, p](ui::Widget& entry) { keepEntry(p, entry); })
                       .Into(toggles[p]));
    }
    return list;
}

PanelSpec RentOfferCard(const std::function<void(size_t, ui::Widget&)>& keepIcon, Ref<ui::Label>& offerName,
                        const ui::Handler& rent) {
    const WeaponTable& weapons = Weapons();
    PanelSpec icons = Panel("OfferIcons").Clear().At({0.5f, 1}, {0, -56}).Size(80, 80);
    // The icons all stretch over the same 80 by 80 square, so one at a time should be visible;
    // index i is the offer's place in kRentalOffers.
    for (size_t i = 0; i < match::kRentalOffers.size(); ++i) {
        // primaryIndex counts as the grid does, from the first primary weapon.
        const WeaponStats& w = weapons.Primary(match::kRentalOffers[i].primaryIndex);
        icons.Child(Icon(ClassIcon(w.weaponClass), "Offer" + std::to_string(i))
                        .Stretch()
                        .Tint(theme::kAccent)
                        .Hidden()
                        .With([keepIcon, i](ui::Widget& icon) { keepIcon(i, icon); }));
    }
    return Panel("RentOffer")
        .Card()
        .At({1, 1}, {-24, -84})
        .Size(300, 320)
        .Hidden()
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
                      .Into(offerName),
                  Button("RentWeapon")
                      .Key("hud.rent_free")
                      .Icon("smart_display")
                      .Primary()
                      .At({0.5f, 0}, {0, 20})
                      .Size(260, 88)
                      .OnClick(rent));
}

}  // namespace fv::match_ui
