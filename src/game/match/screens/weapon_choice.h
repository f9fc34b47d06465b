#pragma once
// The weapon choice shown between rounds and between a level's lives: a tab per primary weapon
// (the ones the profile holds are shown, one switched on) and the card that offers one weapon for
// rent against a video. Each screen keeps the built pieces in its own fields.
#include "engine/ui/builder.h"

#include <functional>
#include <vector>

namespace fv {

enum class WeaponClass;

namespace match_ui {

/// The icon standing for a weapon's class on a choice.
const char* ClassIcon(WeaponClass c);

/// How many primary weapons the grid has a tab for.
size_t PrimaryWeaponCount();

/// The grid of primaries, at `offset` from the top left of its parent: every tab is hidden until
/// the list shows it; `toggles` is sized to the primaries and `keepEntry` gets each tab's widget.
ui::build::LayoutSpec PrimaryWeaponGrid(Vec2 offset, std::vector<Ref<ui::Toggle>>& toggles,
                                        const std::function<void(size_t, ui::Widget&)>& keepEntry);

/// The hidden card at the top right of its parent: caption, one icon per offer (`keepIcon` gets
/// each, hidden), the offered weapon's name and the button that rents it.
ui::build::PanelSpec RentOfferCard(const std::function<void(size_t, ui::Widget&)>& keepIcon, Ref<ui::Label>& offerName,
                                   const ui::Handler& rent);

}  // namespace match_ui
}  // namespace fv
