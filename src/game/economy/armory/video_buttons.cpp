/*
 * Switches buttons and labels through one helper, Set. Start disables the video buttons and
 * launches VideoControl, an endless routine that runs Tick and then sleeps. Each Tick works the
 * states out afresh from the ad facade and the gold balance.
 */
#include "game/economy/armory/video_buttons.h"

#include "game/economy/ads/game_ads.h"
#include "game/economy/armory/armory_rules.h"
#include "game/economy/wallet.h"

namespace fv {

namespace {

// Either reference may be empty, so a button without a label works too.
void Set(const Ref<ui::Button>& button, const Ref<ui::Label>& label, bool enabled, const std::string& text) {
    if (button) button->interactable = enabled;
    if (label) label->SetText(text);
}

}  // namespace

void VideoAdsController::Start() {
    for (const auto& [b, l] : {std::pair{rentButton, rentInfoLabel}, std::pair{chanceButton, chanceInfoLabel},
                               std::pair{chanceButton1, chanceInfoLabel1}, std::pair{caseButton, caseInfoLabel}})
        Set(b, l, false, "No Video");
    StartRoutine(VideoControl(), "VideoControl");
}

void VideoAdsController::Tick() {
    // Without the facade the buttons keep the state Start gave them.
    if (!GameAds::Static) return;
    const GameAds& ads = *GameAds::Static;
    bekleme = ads.beklemeRewarded;
    bool gold = CoinController::totalGold >= armory::Armory().boostPrice;
    Set(chanceButton2, chanceInfoLabel2, gold, gold ? "" : "Not Enough Gold");
    std::pair<Ref<ui::Button>, Ref<ui::Label>> videos[] = {
        {rentButton, rentInfoLabel}, {chanceButton, chanceInfoLabel}, {chanceButton1, chanceInfoLabel1}};
    if (ads.gostermeyeHazir) {
        for (auto& [b, l] : videos) Set(b, l, true, "");
        // The case button also waits for its own cooldown: 12 remaining keeps it off, 0 turns it
        // on.
        Set(caseButton, caseInfoLabel, ads.CaseRewardedAdCooldownRemaining() <= 0, "");
    } else if (ads.reklamYuklendiRewarded) {
        // The cast drops the fraction, so 4.9 reads "Wait 4 s.".
        std::string wait = "Wait " + std::to_string(static_cast<int>(bekleme)) + " s.";
        for (auto& [b, l] : videos) Set(b, l, false, wait);
        Set(caseButton, caseInfoLabel, false, wait);
    } else {
        for (auto& [b, l] : videos) Set(b, l, false, "No Video");
        Set(caseButton, caseInfoLabel, false, "No Video");
    }
}

Routine VideoAdsController::VideoControl() {
    for (;;) {
        Tick();
        co_await Seconds(0.3f);
    }
}

}  // namespace fv
