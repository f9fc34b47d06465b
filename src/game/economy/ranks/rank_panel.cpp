/*
 * Draws the player's rank and lets the accrued rank cash be collected, as it is or doubled after a
 * video. ShowRank reads the saved rank at the start and on opening, while Refresh follows
 * RankCounter's live value every second. Both ways of collecting empty the counter before the
 * wallet is paid, so a repeated press finds only what has accrued since.
 */
#include "game/economy/ranks/rank_panel.h"

#include "engine/base/log.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/ranks/rank_counter.h"
#include "game/economy/ranks/rank_rules.h"
#include "game/economy/reward_screens.h"
#include "game/economy/saved_values.h"

#include <algorithm>

namespace fv {

void RankSystem::Start() {
    ShowRank();
    StartRoutine(RefreshLoop(), "RefreshLoop");
}

void RankSystem::ShowRank() {
    // Clamped because a stored band outside the range would match none of the entries and still be
    // passed to LookOf.
    rankType = std::clamp(saved::Int(ranks::keys::kRankLevel, 0), 0, ranks::kBands - 1);
    log::Debug("rankType: {}", rankType);
    for (size_t i = 0; i < ranks.size(); ++i) SetShown(ranks[i], static_cast<int>(i) == rankType);
    int rank = saved::Int(ranks::keys::kRankType, 0);
    for (auto& label : {rankName, rankNameScreen})
        if (label) label->SetKey(ranks::NameKey(rank));
    ranks::BandLook look = ranks::LookOf(rankType);
    if (rankIconScreen) {
        rankIconScreen->SetIcon(look.icon);
        // Moves the colour up one byte to make room for a last byte of FF: 0x3366CC becomes
        // 0x3366CCFF.
        rankIconScreen->color = Color::Hex((look.colour << 8) | 0xFF);
    }
    for (size_t i = 0; i < bandIcons.size(); ++i)
        if (bandIcons[i]) bandIcons[i]->alpha = static_cast<int>(i) == rankType ? 1.0f : 0.35f;
}

void RankSystem::Refresh() {
    int sum = RankCounter::rankPrize;
    for (auto& button : {collectButton_Menu, collectButton})
        if (button) button->interactable = sum >= ranks::kCollectAt;
    for (auto& label : {cashText_Menu, cashText})
        if (label) label->SetText(std::to_string(sum));
    SetShown(badge, sum >= ranks::kCollectAt);
}

Routine RankSystem::RefreshLoop() {
    for (;;) {
        Refresh();
        co_await Seconds(1);
    }
}

void RankSystem::RankEkraniAc() {
    Hide(maskot, girisEkrani);
    Show(perde);
    ShowRank();
    Refresh();
    economy::Pop(rankCashEkrani);
    economy::Click();
}

void RankSystem::RankEkraniKapa() {
    economy::Click();
    BackToMenu();
    Show(maskot);
}

void RankSystem::BackToMenu() {
    Hide(rankCashEkrani, perde);
    economy::Pop(girisEkrani);
}

void RankSystem::GetRankPrize() {
    economy::Click();
    Hide(rankCashEkrani);
    int sum = RankCounter::Collect();
    // Shows the emptied counter at once; the loop alone could take up to a second.
    Refresh();
    economy::PayCash(sum);
    BackToMenu();
    Show(maskot);
}

void RankSystem::ShowVideo() {
    economy::Click();
    Ref<GameAds> ads = GameAds::Static;
    if (!ads) return;
    Ref<RankSystem> self(this);
    ads->ShowRewarded(
        [self](bool watched) {
            if (!watched || !self) return;
            Hide(self->rankCashEkrani);
            // The counter is read when the video ends, so ticks that ran in the meantime are
            // doubled too.
            int sum = RankCounter::Collect();
            self->Refresh();
            economy::PayCash(saved::Sum(sum, sum));
            self->BackToMenu();
        },
        "rank_prize");
}

}  // namespace fv
