/*
 * Draws the options window anew on each GUI pass and lets its widgets edit the component's own
 * fields. A change of quality goes straight to the static `qualityLevel`, and the sensitivity is
 * copied to `GameSettings` on each pass, so both act before anything is stored. `SaveAndClose`
 * hands the two values to `SaveManager` and then leaves by the same `Close` as the X button.
 * `Close` does not hide the window itself: it calls the menu's callback and clears the flag from
 * which the room controller enables this component.
 */
#include "game/match/options/options_settings.h"

#include "engine/input/input.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/match/room/room_controller.h"

#include <fmt/format.h>
#include <cmath>

namespace fv {

namespace {

/// A window's rectangle from its corner and size.
ui::Rect At(float x, float y, float width, float height) {
    return {x, y, x + width, y + height};
}

}  // namespace

int OptionsSettings::qualityLevel = 0;

// Starts hidden; in a match `RoomController::Update` then sets the enabled state from
// `showOptions` on every frame.
void OptionsSettings::Start() {
    guiDepth = 150;
    SetEnabled(false);
}

// The callback and the controller are each optional, so one window serves the menu and a match
// alike.
void OptionsSettings::Close() {
    if (closeToMenu) closeToMenu();
    if (rc) rc->showOptions = false;
}

void OptionsSettings::SaveAndClose() {
    SaveManager::SetInt(qualityPrefsName, selectedQuality);
    SaveManager::SetFloat(mouseSensitivityPrefsName, mouseSensitivity);
    Close();
}

void OptionsSettings::OnGui() {
    using namespace ui;
    // Halves are floored so the corner lands on whole units: a 1281 x 721 screen gives
    // floor(640.5) - 210 = 430 and floor(360.5) - 205 = 155.
    Vec2 screen = im::Screen();
    // Rows a fingertip high.
    Rect window = At(std::floor(screen.x / 2) - 210, std::floor(screen.y / 2) - 205, 420, 410);
    if (im::Begin("OptionsWindow", window)) {
        im::Label(At(15, 8, 300, 35), "Options");
        if (im::Button(At(360, 8, 50, 50), "X")) Close();
        im::Label(At(15, 60, 300, 30), "Screen Resolution");
        int count = static_cast<int>(screenReolsutions.size());
        // The conditions on the two arrows keep the index within 0..count-1. With an empty list
        // both are false (0 > 0 and 0 < -1), and the label falls back to the current screen size
        // instead of indexing the list.
        if (im::Button(At(15, 92, 50, 50), "<", selectedResolution > 0)) --selectedResolution;
        std::string size = count > 0 ? fmt::format("{} x {}", screenReolsutions[selectedResolution].first,
                                                   screenReolsutions[selectedResolution].second)
                                     : fmt::format("{} x {}", static_cast<int>(Input::screenSize().x),
                                                   static_cast<int>(Input::screenSize().y));
        im::Label(At(80, 102, 260, 30), size);
        if (im::Button(At(355, 92, 50, 50), ">", selectedResolution < count - 1)) ++selectedResolution;
        im::Label(At(15, 152, 300, 30), "Quality");
        int qualities = static_cast<int>(availableQualities.size());
        // The decrement comes before the assignment, so both values agree afterwards: from 2,
        // `selectedQuality` and `qualityLevel` both become 1.
        if (im::Button(At(15, 184, 50, 50), "<", selectedQuality > 0)) qualityLevel = --selectedQuality;
        im::Label(At(80, 194, 260, 30), qualities > 0 ? availableQualities[selectedQuality] : "");
        if (im::Button(At(355, 184, 50, 50), ">", selectedQuality < qualities - 1)) qualityLevel = ++selectedQuality;
        im::Label(At(15, 244, 300, 30), "Mouse Sensitivity");
        im::Slider(At(15, 278, 290, 50), "##Sensitivity", mouseSensitivity, 0.1f, 7);
        GameSettings::mouseSensitivity = mouseSensitivity;
        im::Label(At(325, 288, 90, 30), fmt::format("{:.2f}", mouseSensitivity));
        if (im::Button(At(260, 345, 150, 50), "Save")) SaveAndClose();
    }
    // Called whether or not `Begin` returned true, so it must stay outside the block.
    im::End();
}

}  // namespace fv
