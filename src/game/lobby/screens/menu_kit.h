#pragma once
// The pieces the menu's screens are built from: a button bound to a method of the menu by its own
// name, a node that keeps the object it makes in a field, an action button, and the centred screen
// panel with its title and back button.
#include "engine/ui/builder.h"

#include <string>

// Binds a button to a method of the menu `m`, by the method's own name.
#define MENU(method)                  \
    ::fv::ui::Handler {               \
        #method, [m] { m->method(); } \
    }

namespace fv::lobby::kit {

inline constexpr float kGap = 16;
inline constexpr float kPanelWidth = 900;
inline constexpr float kPanelHeight = 660;
/// The entry panel's middle column sits between its side columns (300 wide at 24 on the left, 216
/// wide at 24 on the right), so that from 4:3 up it clears both by 12.
inline constexpr float kEntryWidth = 372;
inline constexpr float kEntryCentre = (24 + 300 - 24 - 216) / 2.0f;

/// Keeps the object that `node` makes in a field of the menu.
inline ui::build::Node Keep(Ref<Object>& field, const ui::build::Node& node) {
    return ui::build::Node([&field, node](Transform* parent) { return field = node.Build(parent); });
}

inline ui::build::ButtonSpec Action(std::string name, const std::string& key, const std::string& icon,
                                    const ui::Handler& handler, float width = 260) {
    return ui::build::Button(std::move(name)).Key(key).Icon(icon).Size(width, ui::theme::kTarget).OnClick(handler);
}

/// A centred screen panel with a title and a back button in its bottom left.
inline ui::build::PanelSpec Screen(std::string name, const std::string& titleKey, const std::string& icon,
                                   const ui::Handler& back) {
    return ui::build::Panel(std::move(name))
        .At({0.5f, 0.5f})
        .Size(kPanelWidth, kPanelHeight)
        .Title(titleKey, icon)
        .Hidden()
        .Children(Action("Back", "menu.back", "arrow_back", back, 220).At({0, 0}, {kGap, kGap}).Pivot({0, 0}));
}

}  // namespace fv::lobby::kit
