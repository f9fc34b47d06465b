#pragma once
// The widgets of the weapon screen, its popups and the skin and case panels. The controllers
// (SilahSecim, SkinSistemi, VideoAdsController) live on an object that stays active, so that the
// menu's offers and the ad facade reach them while the screen is closed; their widgets hang under
// `silahSecimEkrani`, hidden until the menu opens it.
#include "engine/scene/scene.h"
#include "engine/ui/builder.h"

#include <functional>

namespace fv {

class SilahSecim;
class SkinSistemi;

namespace armory {

struct WeaponScreen {
    Ref<Object> root;  // silahSecimEkrani: everything of the screen
    Ref<SilahSecim> screen;
    Ref<SkinSistemi> skins;
};

/// Builds the screen under `parent`; `onBack` runs when the player leaves it.
WeaponScreen BuildWeaponScreen(Transform& parent, std::function<void()> onBack);
/// Shows the screen and its turning weapon.
void OpenWeaponScreen(const WeaponScreen& screen);
void CloseWeaponScreen(const WeaponScreen& screen);

// The parts, each in its own file.
ui::build::Node WeaponPanel(SilahSecim* s);
ui::build::Node WeaponPopups(SilahSecim* s);
ui::build::Node SkinPanels(SkinSistemi* k, SilahSecim* s);

/// A small label that reads a key of the string tables.
ui::build::LabelSpec Caption(const std::string& key, float size = 20);

/// Keeps the object a node makes in a field.
inline ui::build::Node Keep(Ref<Object>& field, const ui::build::Node& node) {
    return ui::build::Node([&field, node](Transform* parent) { return field = node.Build(parent); });
}

/// A bar across the top of a full-screen panel: the way back, and the panel's title.
ui::build::PanelSpec TopBar(const char* titleKey, const char* icon, const ui::Handler& back);

/// Binds a button to a method of the controller `c`, by the method's own name.
#define FV_ARMORY(c, method)                \
    ::fv::ui::Handler {                     \
        #method, [o = (c)] { o->method(); } \
    }

}  // namespace armory
}  // namespace fv
