#pragma once
// What the menu's reward screens share: paying through the wallet, the click sound, a screen
// panel with its title and close button, and the pop with which a screen or a prize appears.
#include "engine/scene/scene.h"
#include "engine/ui/builder.h"

#include <functional>
#include <string>

namespace fv::economy {

/// Pays through the menu's wallet (burst, blink, sound, save); with no wallet the balance is still
/// stored and saved.
void PayCash(int amount);
void PayGold(int amount);

void Click();

/// A hidden centred screen panel with a title, an icon and a close button.
ui::build::PanelSpec RewardPanel(std::string name, const std::string& titleKey, const std::string& icon,
                                 const ui::Handler& close, float width = 900, float height = 640);

/// Shows `object` and plays its scale pop from the beginning.
void Pop(const Ref<Object>& object);

/// A handler bound by its name, so the driver can tap it by that name.
inline ui::Handler Named(std::string name, std::function<void()> run) {
    return ui::Handler{std::move(name), std::move(run)};
}

}  // namespace fv::economy
