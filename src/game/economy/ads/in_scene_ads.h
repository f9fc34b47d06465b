#pragma once
// The game's side of the in-scene ad placements: a placement on a UI widget that can be clicked,
// a logger of a placement's state, and the native-ad panel. The native panel's source is the
// house's own: each load fills it with the next of the game's features that its scene offers
// (title, context, icon and call to action); until a load, `reklamYuklendi` is false and showing
// it shows nothing. Its call to action opens the feature.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/immediate.h"
#include "services/ads/placements.h"

#include <functional>
#include <string>
#include <vector>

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

/// One of the game's own features that the native panel advertises: its texts by key, its icon,
/// and what its call to action opens.
struct NativeFeature {
    std::string titleKey, contextKey, icon;
    std::function<void()> open;
};

class FB_NativeAd : public Component {
public:
    static inline bool reklamYuklendi = false;
    Ref<ui::Label> title, socialContext, status, callToAction;
    Ref<ui::Sprite> coverImage, iconImage;
    Ref<ui::Button> callToActionButton;
    Ref<Object> adPanel;
    /// The house source; with none, a load finds nothing and the panel stays empty.
    std::vector<NativeFeature> features;

    void Awake() override { Log("Native ad ready to load."); }
    /// Fills the panel with the next feature and marks the ad loaded.
    void LoadAd();
    /// The call to action: opens the feature shown, once per tap.
    void OnCallToAction();
    void ShowAd();
    void CloseAd();
    void Log(const std::string& s);

private:
    int shown_ = -1;
    size_t next_ = 0;
};

class CanvasNative : public Component {
public:
    static inline Ref<CanvasNative> Static;
    /// Builds one panel instance under the given parent; stands in for the panel template.
    std::function<Ref<Object>(Transform&)> nativePanel;
    Ref<Object> gelenNativePanel;
    Ref<FB_NativeAd> fb_native;
    Vec3 adPosition{114.6f, -189.1f, 0};
    /// A canvas of its own survives scene loads; one inside a screen that each visit makes anew
    /// goes with that screen.
    bool keepAcrossScenes = true;
    /// Loads a native ad into the panel and shows it when the canvas starts.
    bool showOnStart = false;
    bool overlay = false;

    void Awake() override;
    void Start() override;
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
