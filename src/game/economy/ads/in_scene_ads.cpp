/*
 * Ties scene widgets to ad placements and fills a native panel with the game's own features. One
 * component forwards button taps as placement clicks, and another turns placement events into log
 * lines and an on-screen text. CanvasNative builds the panel in Awake and drives the FB_NativeAd
 * found on it. LoadAd must choose a feature before ShowAd has anything to show.
 */
#include "game/economy/ads/in_scene_ads.h"

#include "engine/base/log.h"
#include "engine/render/camera.h"

#include <fmt/format.h>

namespace fv {

namespace {
constexpr const char* kClientTag = "[InSceneAds]";
}

void NGUIClickablePlacementUIComponent::Start() {
    adPlacement = Get<ads::AdPlacement>();
    if (auto button = Get<ui::Button>()) button->OnClick([this] { OnClick(); });
    StartRoutine(EnableSoon(), "EnableSoon");
}

Routine NGUIClickablePlacementUIComponent::EnableSoon() {
    co_await RealSeconds(0.2f);
    // Tested after the wait, because the placement may have gone in the meantime or may not have
    // been found at all.
    if (adPlacement) adPlacement->SetEnabled(true);
}

void NGUIClickablePlacementUIComponent::OnClick() {
    if (adPlacement) ads::InSceneAds::ReportClick(adPlacement->id());
}

void AdvertyStatusLogger::Start() {
    // A placement assigned beforehand wins over one on the same object. With neither, nothing is
    // subscribed, and StatusText reports the gap instead.
    if (!placement) placement = Get<ads::AdPlacement>();
    if (!placement) {
        if (logToConsole)
            log::Warn("{} {} has no placement: assign one in the editor", kClientTag, gameObject().name());
        return;
    }
    // The handlers hold their own Ref, so they keep naming the placement they subscribed to even
    // if the public field is changed later. Each tests it before use.
    Ref<ads::AdPlacement> p = placement;
    placement->registered.Subscribe(*this, [this, p] {
        if (logToConsole && p)
            log::Info("{} Placement kaydedildi: {}, Id={}", kClientTag, p->gameObject().name(), p->id());
    });
    placement->failedToRegister.Subscribe(*this, [this, p] {
        if (logToConsole && p)
            log::Warn("{} Placement KAYIT BASARISIZ: {}. SDK init ve API Key kontrol edin.", kClientTag,
                      p->gameObject().name());
    });
    placement->activated.Subscribe(*this, [this, p] {
        if (logToConsole && p)
            log::Info("{} Reklam yuklendi (placement aktif): {}, Id={}", kClientTag, p->gameObject().name(), p->id());
    });
}

std::string AdvertyStatusLogger::StatusText() const {
    std::string first = std::string("InSceneAds") + (ads::InSceneAds::IsInitialized() ? " SDK: OK" : " SDK: Init YOK");
    if (!placement) return first + "\nPlacement: atanmadi";
    return first + fmt::format("\nPlacement '{}': Id={}, Active={}", placement->gameObject().name(), placement->id(),
                               placement->active() ? "True" : "False");
}

void AdvertyStatusLogger::OnGui() {
    if (showOnScreen) ui::im::Label(ui::Rect{10, 10, 410, 70}, StatusText());
}

void FB_NativeAd::LoadAd() {
    // Must come before the modulo below, which would divide by zero on an empty list. What was
    // shown before stays as it is.
    if (features.empty()) return Log("No native ad to load.");
    // Takes the current index, then moves on: with three features, successive loads show 0, 1, 2
    // and 0 again.
    shown_ = static_cast<int>(next_++ % features.size());
    const NativeFeature& f = features[static_cast<size_t>(shown_)];
    if (title) title->SetKey(f.titleKey);
    if (socialContext) socialContext->SetKey(f.contextKey);
    if (callToAction) callToAction->SetKey("ads.show_me");
    if (iconImage) iconImage->SetIcon(f.icon);
    reklamYuklendi = true;
    Log("Native ad loaded.");
}

void FB_NativeAd::OnCallToAction() {
    // shown_ is -1 until the first load, and the upper test covers a list that was shortened after
    // it.
    if (shown_ < 0 || shown_ >= static_cast<int>(features.size())) return;
    log::Info("[NativeAd] call to action: {}", features[static_cast<size_t>(shown_)].titleKey);
    // Calls a copy, so the feature's action may change the list without destroying the function
    // while it runs.
    if (auto open = features[static_cast<size_t>(shown_)].open) open();
}

void FB_NativeAd::ShowAd() {
    // The loaded flag is the source's; a panel shows only what was loaded into it.
    if (!reklamYuklendi || shown_ < 0 || !adPanel) return;
    // Switches the children and leaves adPanel's own active state alone; CloseAd does the reverse
    // in the same way.
    for (auto& child : adPanel->transform().children()) child->gameObject().SetActive(true);
}

void FB_NativeAd::CloseAd() {
    log::Info("CloseAd");
    if (!adPanel) return;
    for (auto& child : adPanel->transform().children()) child->gameObject().SetActive(false);
}

void FB_NativeAd::Log(const std::string& s) {
    if (status) status->SetText(s);
    log::Info("{}", s);
}

void CanvasNative::Awake() {
    Static = Ref<CanvasNative>(this);
    if (keepAcrossScenes) Object::DontDestroyOnLoad(gameObject());
    gelenNativePanel = MakePanel(adPosition);
    // fb_native stays empty when there is no template or its panel lacks the component, so the
    // methods below test it before each use.
    if (gelenNativePanel) fb_native = gelenNativePanel->Get<FB_NativeAd>();
}

void CanvasNative::Start() {
    if (!showOnStart) return;
    // The load has to precede the show, since ShowAd returns early for a panel with no feature
    // chosen.
    if (fb_native) fb_native->LoadAd();
    ShowNativeAds();
}

Ref<Object> CanvasNative::MakePanel(Vec3 position) {
    if (!nativePanel) return {};
    // The template may return nothing; callers then get an empty Ref and must test it. The
    // position is local to this canvas.
    Ref<Object> panel = nativePanel(transform());
    if (!panel) return {};
    panel->transform().SetLocalScale(Vec3(1));
    panel->transform().SetLocalPosition(position);
    return panel;
}

void CanvasNative::CanvasCamera() {
    Ref<Object> main = Object::FindWithTag("MainCamera");
    // Without a tagged object that carries a Camera, overlay keeps its earlier value.
    if (main && main->Get<Camera>()) overlay = false;
}

void CanvasNative::ReklamiYenile() {
    CanvasOverlay();
    if (Ref<Object> panel = MakePanel({114.6f, -189.1f, 0})) gelenNativePanel = panel;
}

void CanvasNative::ReklamYeriMenu() {
    if (!gelenNativePanel) return;
    gelenNativePanel->transform().SetLocalScale(Vec3(1));
    gelenNativePanel->transform().SetLocalPosition({114.6f, -189.1f, 0});
}

void CanvasNative::ReklamYeriGameOver() {
    if (!gelenNativePanel) return;
    gelenNativePanel->transform().SetLocalScale(Vec3(1));
    // Moves the existing panel instead of building one: coming from the menu place, its local y
    // goes from -189.1 to -77.9.
    gelenNativePanel->transform().SetLocalPosition({114, -77.9f, 0});
}

void CanvasNative::ShowNativeAds() {
    log::Info("ShowNativeAds");
    CanvasCamera();
    if (fb_native) fb_native->ShowAd();
}

void CanvasNative::CloseNativeAds() {
    if (fb_native) fb_native->CloseAd();
}

}  // namespace fv
