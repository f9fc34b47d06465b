#pragma once
// SkinSistemi ("skin system"): the skin panel and the case panel beside the weapon screen. One pool
// of skins serves every weapon: a skin is owned once and can then be put on any bought weapon, one
// skin a weapon. Skins come only out of cases, opened for gold or for a video, each granting a
// random skin not owned yet (or, with every one owned, any). A preview shows on the turning weapon
// at once; only Apply stores it, and Back takes unapplied previews off again.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/tween.h"

#include <vector>

namespace fv {

class OpenPackManager;

class SkinSistemi : public Component {
public:
    static inline Ref<SkinSistemi> Static;

    // Panels.
    Ref<Object> skinEkrani, silahEkrani, caseEkrani;
    Ref<Object> applyButtonGo, openBoxButton;
    std::vector<Ref<Object>> kilitler;  // lock mark per skin
    std::vector<Ref<ui::Toggle>> skinButtons;
    Ref<ui::Label> skinNameText;

    // The case.
    Ref<ui::Sprite> caseArt;               // scaled by the opening
    Ref<OpenPackManager> openPack;         // the burst that reveals the new skin
    Ref<ui::Sprite> caseHalfA, caseHalfB;  // what of the case flies apart
    Ref<Object> caseOpened, caseClosed;
    Ref<ui::Sprite> gelenSkin;
    Ref<ui::Label> gelenSkinName;
    Ref<ui::Button> caseGetFreeButton;
    Ref<ui::Label> caseGetFreeLabel;
    Ref<Object> caseInsufficientGoldPopup;

    int skinIndexCurrent = -1;
    int lastSkin = -1;
    float rndDecalX = 0, rndDecalY = 0;
    int randomSkin = -1;
    bool skinAlindi = false;
    int totalGold = 0;
    std::vector<int> unownedSkinIndices;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SkinEkraniAc();
    void ChangeSkin(int skinIndex);
    /// Skin button N: a spray, then the preview.
    void PreviewSkin(int skinIndex);
    void DefaultSkin();
    void ApplySkin();
    void Back();
    void CaseEkraniAc();
    void CaseEkraniKapa();
    void OpenCaseGold();
    void VideoIzle_Case();
    void OpenCaseVideo();
    void CaseInsufficientGoldClose();
    void CaseInsufficientGoldWatch();
    void OpenedCase();
    void Get();
    void SkinsUpdate();

    /// True from a paid opening until its skin is granted: another press meanwhile does nothing.
    bool opening() const { return opening_; }

private:
    void UpdateSkinPanel();
    void GiveRandomSkin();
    void StartOpening();
    Vec2 NewOffset();
    bool opening_ = false;
    int _lastCaseGetFreeSeconds = -2;
    bool _lastCaseGetFreeEnabled = true;
    ui::TweenHandle caseTween_;
};

}  // namespace fv
