#pragma once
// The game's side of the in-scene ad placements: a placement on a UI widget that can be clicked,
// a logger of a placement's state, and the native-ad panel. No native ad source is connected: the
// panel is built and placed, but its ad children are never shown (`reklamYuklendi` stays false).
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/immediate.h"
#include "services/ads/placements.h"

#include <functional>
#include <string>

namespace fv {

/// Makes the placement on its widget clickable, and enables it 0.2 s of real time after it starts.
class NGUIClickablePlacementUIComponent : public Component {
public:
    Ref<ads::AdPlacement> adPlacement;
    void Start() override;
    void OnClick();

private:
    Routine EnableSoon();
};

/// Reports a placement's registration, failure and activation to the log, and optionally on screen.
class AdvertyStatusLogger : public ui::ImmediateGui {
public:
    Ref<ads::AdPlacement> placement;
    bool logToConsole = true;
    bool showOnScreen = false;

    void Start() override;
    void OnGui() override;
    /// The two lines of the on-screen box.
    std::string StatusText() const;
};

class FB_NativeAd : public Component {
public:
    static inline bool reklamYuklendi = false;
    Ref<ui::Label> title, socialContext, status, callToAction;
    Ref<ui::Sprite> coverImage, iconImage;
    Ref<ui::Button> callToActionButton;
    Ref<Object> adPanel;

    void Awake() override { Log("Native ad ready to load."); }
    void LoadAd() {}
    void ShowAd();
    void CloseAd();
    void Log(const std::string& s);
};

class CanvasNative : public Component {
public:
    static inline Ref<CanvasNative> Static;
    /// Builds one panel instance under the given parent; stands in for the panel template.
    std::function<Ref<Object>(Transform&)> nativePanel;
    Ref<Object> gelenNativePanel;
    Ref<FB_NativeAd> fb_native;
    Vec3 adPosition{114.6f, -189.1f, 0};
    bool overlay = false;

    void Awake() override;
    void CanvasCamera();
    void CanvasOverlay() { overlay = true; }
    void ReklamiYenile();
    void ReklamYeriMenu();
    void ReklamYeriGameOver();
    void ShowNativeAds();
    void CloseNativeAds();

private:
    Ref<Object> MakePanel(Vec3 position);
};

}  // namespace fv
