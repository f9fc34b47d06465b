#pragma once
// VideoAdsController: keeps the weapon screen's video buttons (rent, the two video chance boosts,
// the gold boost and the skin case) in step with the ad facade, every 0.3 s: enabled while a video
// may be shown, "Wait n s." while one is loaded but settling, "No Video" otherwise. The gold boost
// follows the gold balance instead.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace fv {

class VideoAdsController : public Component {
public:
    Ref<ui::Button> rentButton, chanceButton, chanceButton1, chanceButton2, caseButton;
    Ref<ui::Label> rentInfoLabel, chanceInfoLabel, chanceInfoLabel1, chanceInfoLabel2, caseInfoLabel;
    float bekleme = 0;

    void Start() override;

private:
    Routine VideoControl();
    void Tick();
};

}  // namespace fv
