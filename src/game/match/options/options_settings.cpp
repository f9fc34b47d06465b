#include "game/match/options/options_settings.h"

#include "engine/input/input.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/match/room/room_controller.h"

#include <fmt/format.h>
#include <cmath>

namespace fv {

int OptionsSettings::qualityLevel = 0;

void OptionsSettings::Start() {
    guiDepth = 150;
    SetEnabled(false);
}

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
    Vec2 screen = im::Screen();
    Rect window{std::floor(screen.x / 2) - 175, std::floor(screen.y / 2) - 135, 350, 270};
    if (im::Begin("OptionsWindow", window)) {
        im::Label({15, 0, 300, 35}, "Options");
        if (im::Button({310, 5, 35, 35}, "X")) Close();
        im::Label({15, 40, 300, 30}, "Screen Resolution");
        int count = static_cast<int>(screenReolsutions.size());
        if (im::Button({15, 70, 25, 25}, "<", selectedResolution > 0)) --selectedResolution;
        std::string size = count > 0 ? fmt::format("{} x {}", screenReolsutions[selectedResolution].first,
                                                   screenReolsutions[selectedResolution].second)
                                     : fmt::format("{} x {}", static_cast<int>(Input::screenSize().x),
                                                   static_cast<int>(Input::screenSize().y));
        im::Label({45, 70, 175, 25}, size);
        if (im::Button({225, 70, 25, 25}, ">", selectedResolution < count - 1)) ++selectedResolution;
        im::Label({15, 100, 300, 30}, "Quality");
        int qualities = static_cast<int>(availableQualities.size());
        if (im::Button({15, 130, 25, 25}, "<", selectedQuality > 0)) qualityLevel = --selectedQuality;
        im::Label({45, 130, 175, 25}, qualities > 0 ? availableQualities[selectedQuality] : "");
        if (im::Button({225, 130, 25, 25}, ">", selectedQuality < qualities - 1)) qualityLevel = ++selectedQuality;
        im::Label({15, 160, 300, 30}, "Mouse Sensitivity");
        im::Slider({15, 195, 175, 25}, "Sensitivity", mouseSensitivity, 0.1f, 7);
        GameSettings::mouseSensitivity = mouseSensitivity;
        im::Label({210, 187, 300, 25}, fmt::format("{:.2f}", mouseSensitivity));
        if (im::Button({210, 230, 125, 30}, "Save")) SaveAndClose();
    }
    im::End();
}

}  // namespace fv
