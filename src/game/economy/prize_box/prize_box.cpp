/*
 * Turns saved match wins into a box the player opens and collects, may then offer a second box for
 * watching a video, and separately grants a one-time bonus for an installed app. Progress rereads
 * the saved wins and level; OpenBox checks them, draws the amounts and raises boxOpened, and
 * GetPrize lowers it, resets the counters, pays and starts the routine that offers the video box.
 * That box is opened through a hook registered with GameAds. Both boxes keep their amounts in
 * gelenGold and gelenCash, so one must be paid before the next is drawn.
 */
#include "game/economy/prize_box/prize_box.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/os/platform.h"
#include "engine/os/settings.h"
#include "engine/ui/localization.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/reward_screens.h"
#include "game/economy/saved_values.h"

#include <algorithm>

namespace fv {

namespace prize_box {

// With a saved level outside 0 to 3, the box keeps its last target, which is 3 on a fresh
// component.
int Target(int level, int current) {
    return level >= 0 && level <= 3 ? 2 * level + 1 : current;
}

int NextLevel(int level) {
    if (level >= 0 && level < 3) return level + 1;
    return level == 3 ? 0 : level;
}

}  // namespace prize_box

using namespace prize_box;

namespace {

void OpenCaseSound() {
    if (SoundController::Static) SoundController::Static->PlayOpenCase();
}

}  // namespace

void BoxPrizeSystem::Awake() {
    Static = Ref<BoxPrizeSystem>(this);
    Ref<BoxPrizeSystem> self(this);
    // The hook can outlast this component, so it holds a Ref and tests it before the call.
    GameAds::targets.openFreeCase = [self] {
        if (self) self->OpenFreeCase();
    };
}

void BoxPrizeSystem::OnDestroy() {
    // If a newer instance has already taken Static, the hook is that instance's and must stay.
    if (Static.Get() == this) GameAds::targets.openFreeCase = nullptr;
}

void BoxPrizeSystem::Start() {
    Progress();
}

void BoxPrizeSystem::Progress() {
    prizeLevel = saved::Int(kPrizeLVL, 0);
    hedef = Target(prizeLevel, hedef);
    int wins = saved::Int(kPrize, 0);
    // Wins are held between 0 and the target, so 4 wins against a target of 3 read 3/3 and the
    // equality test for ready still holds.
    anlikDurum = std::min(std::max(wins, 0), hedef);
    if (prizeSlider) prizeSlider->value = hedef > 0 ? std::clamp(float(wins) / float(hedef), 0.f, 1.f) : 0;
    if (prizeText) prizeText->SetText(std::to_string(anlikDurum) + "/" + std::to_string(hedef));
    bool ready = anlikDurum == hedef;
    SetShown(getPrizeButton, ready);
    if (openButton) openButton->interactable = ready && !boxOpened;
    ShowButtons();
}

void BoxPrizeSystem::ShowButtons() {
    SetShown(openButton, !boxOpened);
    SetShown(collectButton, boxOpened);
    SetShown(acceptVideoButton, !videoOpened);
    SetShown(collectVideoButton, videoOpened);
}

std::string BoxPrizeSystem::Hint() const {
    if (anlikDurum >= hedef) return ui::Localization::Text("box.ready");
    std::string text = ui::Localization::Text("box.more");
    // At 1 win of 3 the placeholder becomes 2; a translation without a placeholder is shown
    // unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(hedef - anlikDurum));
    return text;
}

void BoxPrizeSystem::PrizeEkraniniAc() {
    economy::Click();
    Progress();
    Hide(maskot, girisEkrani);
    Show(perde);
    // A box that was opened but not collected stays open when the player leaves and returns, with
    // its amounts still waiting; otherwise the closed picture is restored.
    if (!boxOpened) {
        Show(closeBox);
        Hide(openBox);
    }
    economy::Pop(openBoxEkrani);
}

void BoxPrizeSystem::PrizeEkraniKapa() {
    economy::Click();
    BackToMenu();
}

void BoxPrizeSystem::BackToMenu() {
    Hide(openBoxEkrani, openFreeBoxEkrani, perde, maskot);
    economy::Pop(girisEkrani);
}

void BoxPrizeSystem::Draw() {
    gelenGold = Random::Range(5, 10);
    gelenCash = Random::Range(300, 500);
}

void BoxPrizeSystem::OpenBox() {
    // Refreshes the wins first, so the test below uses the saved count and not the one last
    // displayed.
    Progress();
    if (boxOpened || anlikDurum < hedef) return;  // a second press, or not enough wins
    OpenCaseSound();
    boxOpened = true;
    Draw();
    Hide(closeBox);
    economy::Pop(openBox);
    if (goldText) goldText->SetText("+" + std::to_string(gelenGold));
    if (cashText) cashText->SetText("+" + std::to_string(gelenCash));
    ShowButtons();
}

void BoxPrizeSystem::GetPrize() {
    if (!boxOpened) return;
    // Lowered before anything is paid, so a second press stops at the test above.
    boxOpened = false;
    // Moving from level 1 to level 2 raises the target from 3 to 5; wins beyond the old target are
    // dropped by the reset to 0.
    SaveManager::SetInt(kPrizeLVL, NextLevel(saved::Int(kPrizeLVL, 0)));
    SaveManager::SetInt(kPrize, 0);
    economy::PayGold(gelenGold);
    economy::PayCash(gelenCash);
    StartRoutine(OfferVideoBox(), "OfferVideoBox");
    economy::Click();
    Progress();
    Hide(openBoxEkrani, maskot);
    Show(closeBox);
    Hide(openBox);
    BackToMenu();
}

Routine BoxPrizeSystem::OfferVideoBox() {
    // The menu is back before this delay ends, and readiness is tested after it, so the offer
    // appears only if a video is available at that moment.
    co_await Seconds(0.8f);
    if (!GameAds::Static || !GameAds::Static->gostermeyeHazir) co_return;
    Show(closedVideoBox, perde);
    Hide(openedVideoBox, girisEkrani);
    videoOpened = false;
    ShowButtons();
    economy::Pop(openFreeBoxEkrani);
}

void BoxPrizeSystem::AcceptFreeCase() {
    economy::Click();
    // Only requests the video; the box itself opens in OpenFreeCase, through the hook set in
    // Awake.
    if (GameAds::Static) GameAds::Static->VideoReklami_MoneyCase();
}

void BoxPrizeSystem::OpenFreeCase() {
    // A repeated call while the box is open would otherwise draw new amounts over those already
    // shown.
    if (videoOpened) return;
    OpenCaseSound();
    videoOpened = true;
    Hide(closedVideoBox);
    economy::Pop(openedVideoBox);
    Draw();
    if (goldTextVideo) goldTextVideo->SetText("+" + std::to_string(gelenGold));
    if (cashTextVideo) cashTextVideo->SetText("+" + std::to_string(gelenCash));
    ShowButtons();
}

void BoxPrizeSystem::GetPrizeFree() {
    if (!videoOpened) return;
    videoOpened = false;
    SaveManager::SetInt(kPrize, 0);
    economy::PayGold(gelenGold);
    economy::PayCash(gelenCash);
    economy::Click();
    Progress();
    BackToMenu();
}

void BoxPrizeSystem::CancelFreeCase() {
    economy::Click();
    BackToMenu();
}

// ---- install bonus ----

void AppInstalledCheck::Start() {
    if (bundleID.empty()) bundleID = Settings::Current().Text("keys.other_app_id");
    if (storeLink.empty()) storeLink = Settings::Current().Text("links.other_app_store");
    Hide(iconGO);
    CheckAppIsInstalled();
}

void AppInstalledCheck::OnApplicationFocus(bool focused) {
    // Checks again when the player comes back to the game, for instance from the store, so the
    // bonus needs no restart.
    if (focused) CheckAppIsInstalled();
}

void AppInstalledCheck::CheckAppIsInstalled() {
    odulVerildi = saved::Int(kDownloadPrize, 0) == 1;
    if (odulVerildi || bundleID.empty()) {
        Hide(iconGO);
        return;
    }
    if (IsAppInstalled(bundleID)) {
        // The flag is saved before the payment, so the next focus event finds 1 and returns early.
        SaveManager::SetInt(kDownloadPrize, 1);
        odulVerildi = true;
        economy::PayCash(kInstallBonus);
        log::Info("APP YUKLU");
        Hide(iconGO);
    } else {
        log::Info("APP YUKLU DEGIL");
        Show(iconGO);
    }
}

bool AppInstalledCheck::IsAppInstalled(const std::string& id) {
    try {
        return Platform::IsAppInstalled(id);
    } catch (const std::exception& e) {
        log::Warn("exception{}", e.what());
        // A failed query counts as not installed: nothing is paid, the icon stays, and the next
        // focus event tries again.
        return false;
    }
}

std::string AppInstalledCheck::DetailsPage() const {
    if (storeLink.empty() || bundleID.empty()) return {};
    std::string base = storeLink;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/store/apps/details?id=" + bundleID;
}

void AppInstalledCheck::GoToDownload() {
    if (std::string page = DetailsPage(); !page.empty()) Platform::OpenLink(page);
    economy::Click();
}

}  // namespace fv
