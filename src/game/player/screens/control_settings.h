#pragma once
// The menu's screen on which the player arranges the match HUD's six touch buttons (fire, aim,
// reload, weapon switch, jump, health kit) by dragging samples of them. The arrangement is stored
// as each button's place in UI world space (the screen two units high, the origin at its centre)
// under fixed keys, which the match HUD reads when a match starts.
#include "engine/ui/builder.h"

#include <array>
#include <functional>

namespace fv {

/// One button of the arrangement: its save keys' prefix and its place in the default arrangement.
struct LayoutButton {
    const char* name;    // the sample's object name
    const char* prefix;  // its keys are prefix + "X", "Y", "Z"
    const char* icon;
    const char* textKey;
    Vec3 defaultPlace;
    bool inDefault;  // the default button moves it
};
inline constexpr int kLayoutButtons = 6;
extern const std::array<LayoutButton, kLayoutButtons> kLayout;

/// The stored place of a button; an absent key reads as the default place when `withDefault`,
/// else as 0.
Vec3 StoredPlace(const LayoutButton& button, bool withDefault);
void StorePlace(const LayoutButton& button, Vec3 place);

/// A place in UI world space and a centre-anchored widget's position in reference units.
Vec2 WidgetPosition(Vec3 place);
Vec3 PlaceOf(Vec2 widgetPosition);

class ControlSettings : public Component {
public:
    std::array<Ref<ui::Button>, kLayoutButtons> samples;  // fire, aim, reload, weapon, jump, health
    Ref<Object> kontrolSettingPanel;                      // this screen
    Ref<Object> girisPanel;                               // the menu's entry panel, shown after saving
    Ref<Object> backdrop;                                 // shown with the screen, hidden with it
    Ref<Object> countryPicker;                            // waits until the buttons are placed
    std::function<void()> ulkeSecimAc;                    // opens the country picker
    bool kayitli = false;

    void Start() override;
    /// Places every sample where it was stored (0 for an absent key).
    void KontrolLoad();
    /// Places five samples where they were stored, else at the default arrangement.
    void DefaultAyarlar();
    /// Stores the arrangement and leaves the screen: to the country picker while none is chosen.
    void KontrolKaydet();
    /// Opens the screen from the settings.
    void Open();
};

/// The screen, hidden, under the menu's screen canvas.
ui::build::Node ControlSettingsScreen(ControlSettings* c);

}  // namespace fv
