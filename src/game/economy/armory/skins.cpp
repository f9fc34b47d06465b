// Skins and cases.
#include "engine/base/random.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/armory/armory_rules.h"
#include "game/economy/armory/open_pack.h"
#include "game/economy/armory/silah_secim.h"
#include "game/economy/armory/skin_sistemi.h"
#include "game/economy/wallet.h"
#include "game/player/weapon_keys.h"
#include "game/player/weapon_looks.h"

#include <cmath>

namespace fv {

namespace wk = weapon_keys;
using armory::Hide;
using armory::OpenPopup;
using armory::Show;

namespace {

int SkinCount() {
    return static_cast<int>(Skins().size());
}

// Ownership is one saved number per skin, not per weapon; a missing entry reads as 0, not owned.
bool Owned(int skin) {
    return SaveManager::GetInt(wk::Indexed(wk::kGunSkinAlindi, skin), 0) == 1;
}

// Previewing, applying and loading all ask here for the weapon, so a skin is stored on the same
// weapon it was shown on.
int ShownWeapon() {
    return armory::WeaponOr(SilahSecim::gunIndex, 5);
}

void Spray() {
    if (SoundController::Static) SoundController::Static->swithAudioSources(SoundController::Static->spray);
}

}  // namespace

void SkinSistemi::Awake() {
    Static = Ref<SkinSistemi>(this);
    // The video may finish long after it was asked for, so the callback holds a Ref and tests it
    // before the call.
    Ref<SkinSistemi> self(this);
    GameAds::targets.openCaseVideo = [self] {
        if (self) self->OpenCaseVideo();
    };
}

void SkinSistemi::OnDestroy() {
    // The hook is cleared only by the instance Static still points to. If another one has run
    // Awake since, the hook is that one's and has to stay.
    if (Static.Get() == this) GameAds::targets.openCaseVideo = nullptr;
}

void SkinSistemi::Start() {
    SkinsUpdate();
}

Vec2 SkinSistemi::NewOffset() {
    rndDecalX = Random::Range(0.f, 1.f);
    rndDecalY = Random::Range(0.f, 1.f);
    return {rndDecalX, rndDecalY};
}

// Dresses every weapon again from the save, which is what throws away previews that were not
// applied. Each call also draws a new offset, so a pattern may sit differently on the weapon
// afterwards.
void SkinSistemi::SkinsUpdate() {
    for (int g = 0; g < WeaponTable::kWeapons; ++g) {
        int s = armory::SkinOr(SaveManager::GetInt(wk::Indexed(wk::kGunSkin, g), -1), SkinCount());
        lastSkin = s;
        if (s < 0)
            WeaponLooks::PutOnSkin(g, -1);
        else
            WeaponLooks::PutOnSkin(g, s, NewOffset());
    }
    skinIndexCurrent = armory::SkinOr(SaveManager::GetInt(wk::Indexed(wk::kGunSkin, ShownWeapon()), -1), SkinCount());
    UpdateSkinPanel();
}

void SkinSistemi::UpdateSkinPanel() {
    for (int s = 0; s < static_cast<int>(kilitler.size()); ++s)
        if (kilitler[static_cast<size_t>(s)]) kilitler[static_cast<size_t>(s)]->SetActive(!Owned(s));
}

void SkinSistemi::SkinEkraniAc() {
    armory::ClickSound();
    SkinsUpdate();
    for (size_t i = 0; i < skinButtons.size(); ++i)
        if (skinButtons[i]) skinButtons[i]->SetOn(static_cast<int>(i) == skinIndexCurrent, false);
    if (skinNameText)
        skinNameText->SetText(skinIndexCurrent >= 0 ? Skins()[static_cast<size_t>(skinIndexCurrent)].name : "");
    // No skin at all counts as owned, so that Apply is offered for a bare weapon.
    bool owned = skinIndexCurrent < 0 || Owned(skinIndexCurrent);
    if (applyButtonGo) applyButtonGo->SetActive(owned);
    if (openBoxButton) openBoxButton->SetActive(!owned);
    Show({skinEkrani});
    Hide({silahEkrani});
}

void SkinSistemi::PreviewSkin(int skinIndex) {
    Spray();
    skinIndexCurrent = armory::SkinOr(skinIndex, SkinCount());
    ChangeSkin(skinIndexCurrent);
}

void SkinSistemi::ChangeSkin(int skinIndex) {
    skinIndex = armory::SkinOr(skinIndex, SkinCount());
    // Taking a skin off doesn't come through here: DefaultSkin does that itself, and a negative
    // index leaves weapon and buttons as they were.
    if (skinIndex < 0) return;
    WeaponLooks::PutOnSkin(ShownWeapon(), skinIndex, NewOffset());
    skinAlindi = Owned(skinIndex);
    if (skinNameText) skinNameText->SetText(Skins()[static_cast<size_t>(skinIndex)].name);
    if (applyButtonGo) applyButtonGo->SetActive(skinAlindi);
    if (openBoxButton) openBoxButton->SetActive(!skinAlindi);
}

void SkinSistemi::DefaultSkin() {
    skinIndexCurrent = -1;
    WeaponLooks::PutOnSkin(ShownWeapon(), -1);
    for (auto& b : skinButtons)
        if (b) b->SetOn(false, false);
    if (skinNameText) skinNameText->SetText("");
    if (applyButtonGo) applyButtonGo->SetActive(true);  // taking a skin off needs no case
    if (openBoxButton) openBoxButton->SetActive(false);
    Spray();
}

void SkinSistemi::ApplySkin() {
    // Only an owned skin, or none, is stored: a preview of a locked one never sticks.
    if (skinIndexCurrent >= 0 && !Owned(skinIndexCurrent)) return;
    // A bare weapon is stored as -1, the same value SkinsUpdate assumes when nothing was saved.
    SaveManager::SetInt(wk::Indexed(wk::kGunSkin, ShownWeapon()), skinIndexCurrent);
    SaveManager::Save();
    armory::ClickSound();
    Hide({skinEkrani});
    OpenPopup(silahEkrani);
}

void SkinSistemi::Back() {
    SkinsUpdate();
    armory::ClickSound();
    Hide({skinEkrani});
    OpenPopup(silahEkrani);
}

void SkinSistemi::CaseEkraniAc() {
    armory::ClickSound();
    // Back to the closed face each time, because the panel can be left through its top bar while
    // the opened one still shows.
    Hide({skinEkrani, caseOpened});
    Show({caseEkrani, caseClosed});
}

void SkinSistemi::CaseEkraniKapa() {
    if (opening_) return;
    armory::ClickSound();
    Hide({caseEkrani});
    Show({skinEkrani});
    UpdateSkinPanel();
}

void SkinSistemi::StartOpening() {
    opening_ = true;
    if (!caseArt) {
        OpenedCase();
        return;
    }
    caseArt->transform().SetLocalScale(Vec3(1));
    Ref<SkinSistemi> self(this);
    caseTween_ = ui::Sequence()
                     .Append(ui::ScaleTo(caseArt, 1.25f, 0.35f, ui::Ease::OutQuad))
                     .Append(ui::ScaleTo(caseArt, 0.9f, 0.2f, ui::Ease::InQuad))
                     .Append(ui::ScaleTo(caseArt, 1.0f, 0.25f, ui::Ease::OutBack))
                     .OnComplete([self] {
                         if (self) self->OpenedCase();
                     })
                     .Play();
}

void SkinSistemi::OpenCaseGold() {
    if (opening_) return;  // the case being opened is paid already
    int price = armory::Armory().casePrice;
    totalGold = SaveManager::GetInt(wk::kTotalGold, 0);
    // Gold equal to the price is enough. It is taken before the opening starts, by the
    // CoinController when there is one and otherwise straight in the save.
    if (totalGold >= price) {
        if (CoinController::Static)
            CoinController::Static->DecreaseGold(price);
        else {
            SaveManager::SetInt(wk::kTotalGold, CoinController::Changed(totalGold, -price));
            SaveManager::Save();
        }
        StartOpening();
    } else if (caseInsufficientGoldPopup) {
        OpenPopup(caseInsufficientGoldPopup);
        if (SilahSecim::Static) Hide({SilahSecim::Static->silahSahnesi});
        Hide({caseEkrani});
    }
    armory::ClickSound();
}

void SkinSistemi::VideoIzle_Case() {
    armory::ClickSound();
    if (opening_ || !GameAds::Static) return;
    if (GameAds::Static->CaseRewardedAdCooldownRemaining() > 0) return;
    if (GameAds::Static->gostermeyeHazir) GameAds::Static->VideoReklami_Case();
}

void SkinSistemi::OpenCaseVideo() {
    if (opening_) return;
    StartOpening();
}

void SkinSistemi::CaseInsufficientGoldClose() {
    armory::ClickSound();
    Hide({caseInsufficientGoldPopup});
    if (SilahSecim::Static) Show({SilahSecim::Static->silahSahnesi});
    Show({caseEkrani});
}

void SkinSistemi::CaseInsufficientGoldWatch() {
    // Closing comes first so that the case panel is back on screen when the video's reward opens
    // the case.
    CaseInsufficientGoldClose();
    if (GameAds::Static && GameAds::Static->CaseRewardedAdCooldownRemaining() <= 0 && GameAds::Static->gostermeyeHazir)
        GameAds::Static->VideoReklami_Case();
}

void SkinSistemi::OpenedCase() {
    if (SoundController::Static) SoundController::Static->PlayOpenCase();
    Show({caseOpened});
    Hide({caseClosed});
    // The skin is granted before the burst, so its picture and name are in place when the case
    // comes apart, and before the flag is cleared, so no second opening can start in between.
    GiveRandomSkin();
    if (openPack) {
        openPack->Separate_Billboard();
        openPack->PlayDropPack();
    }
    opening_ = false;
}

void SkinSistemi::GiveRandomSkin() {
    // With four skins of which 0 and 2 are owned, the flags become true, false, true, false and
    // the unowned list 1, 3. Only the flags go to CaseSkin.
    std::vector<bool> owned;
    unownedSkinIndices.clear();
    for (int s = 0; s < SkinCount(); ++s) {
        owned.push_back(Owned(s));
        if (!owned.back()) unownedSkinIndices.push_back(s);
    }
    randomSkin = armory::CaseSkin(owned, [](int n) { return Random::Range(0, n); });
    if (randomSkin < 0) return;
    // Saved at once, so the skin is kept even if the player leaves without pressing Get.
    SaveManager::SetInt(wk::Indexed(wk::kGunSkinAlindi, randomSkin), 1);
    SaveManager::Save();
    const SkinDef& skin = Skins()[static_cast<size_t>(randomSkin)];
    if (gelenSkin) {
        auto texture = SkinTexture(randomSkin);
        auto image = std::make_shared<ui::Image>();
        image->width = texture->width;
        image->height = texture->height;
        image->rgba = texture->rgba;
        for (size_t i = 3; i < image->rgba.size(); i += 4) image->rgba[i] = 255;
        gelenSkin->kind = ui::Sprite::Kind::Picture;
        gelenSkin->image = image;
    }
    if (gelenSkinName) gelenSkinName->SetText(skin.name);
    UpdateSkinPanel();
}

void SkinSistemi::Get() {
    armory::ClickSound();
    Hide({caseOpened, caseEkrani});
    Show({caseClosed, skinEkrani});
    // Get only previews the new skin on the shown weapon; Apply still has to store it. A negative
    // randomSkin means nothing was granted, and the preview is skipped.
    if (randomSkin >= 0) {
        PreviewSkin(randomSkin);
        for (size_t i = 0; i < skinButtons.size(); ++i)
            if (skinButtons[i]) skinButtons[i]->SetOn(static_cast<int>(i) == randomSkin, false);
    }
}

void SkinSistemi::Update() {
    if (!caseEkrani || !caseEkrani->activeInHierarchy() || !GameAds::Static) return;
    if (!caseGetFreeButton && !caseGetFreeLabel) return;
    float r = GameAds::Static->CaseRewardedAdCooldownRemaining();
    // Rounding up keeps the count from showing zero: 4.2 seconds left reads "Wait 5s", 0.3 reads
    // "Wait 1s", and at 0 the value turns to -1, which stands for no wait.
    int seconds = r > 0 ? static_cast<int>(std::ceil(r)) : -1;
    bool enabled = r <= 0 && GameAds::Static->gostermeyeHazir && !opening_;
    // The caption is written only on a change. The remembered seconds start at -2, which this
    // calculation can't give, so the first pass always writes.
    if (seconds == _lastCaseGetFreeSeconds && enabled == _lastCaseGetFreeEnabled) return;
    _lastCaseGetFreeSeconds = seconds;
    _lastCaseGetFreeEnabled = enabled;
    std::string text = seconds < 0 ? "GET FREE" : "Wait " + std::to_string(seconds) + "s";
    if (caseGetFreeButton) {
        caseGetFreeButton->interactable = enabled;
        caseGetFreeButton->caption.text = text;
    }
    if (caseGetFreeLabel) caseGetFreeLabel->SetText(text);
}

}  // namespace fv
