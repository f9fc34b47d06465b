#pragma once
// The small options window of a match (and of the menu): graphics quality and look sensitivity
// apply at once; "Save" keeps them, the close button does not. Drawn while the component is enabled.
#include "engine/ui/immediate.h"

#include <string>
#include <utility>
#include <vector>

namespace fv {

class RoomController;

class OptionsSettings : public ui::ImmediateGui {
public:
    std::vector<std::pair<int, int>> screenReolsutions;
    std::vector<std::string> availableQualities{"Low", "Medium", "High"};
    float mouseSensitivity = 1.5f;
    int selectedResolution = 0;
    int selectedQuality = 0;
    std::string qualityPrefsName = "Quality";
    std::string mouseSensitivityPrefsName = "MouseSensitivity";
    Ref<RoomController> rc;
    /// The menu's owner closes through this; the match's through `rc`.
    std::function<void()> closeToMenu;

    void Start() override;
    void OnGui() override;
    void Close();
    void SaveAndClose();
    static int qualityLevel;  // the engine's quality level last set
};

}  // namespace fv
