// Ranked stars: after each round of a ranked game the rank panel shows the rank, its tier icon
// and its stars; a win adds a star and a loss takes one, after a short flight of the star.
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/match/hud/hud_widgets.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/rules/save_keys.h"

namespace fv {

using hud::SetShown;
using hud::SetText;

void NGUI_Control::StartRankSystem(bool degis, bool starEkle) {
    SetShown(rankUP, false);
    SetShown(rankDOWN, false);
    SetShown(rankGO, true);
    // A saved rank or star count out of its range is read as the nearest sound one.
    match::Rank r = match::Checked(
        {SaveManager::GetInt(match::keys::kRankType, 0), SaveManager::GetInt(match::keys::kRankStar, 0)});
    rankType = r.type;
    rankStar = r.stars;
    match::RankTier tier = match::TierOf(rankType);
    istenenRankStar = tier.stars;
    SetText(rankText, rankType < static_cast<int>(rankNames.size()) ? rankNames[static_cast<size_t>(rankType)]
                                                                    : std::to_string(rankType));
    RankIconUpdate(tier.tier);
    for (size_t i = 0; i < rankStars.size(); ++i) SetShown(rankStars[i], static_cast<int>(i) < istenenRankStar);
    for (size_t i = 0; i < rankStarsFilled.size(); ++i) SetShown(rankStarsFilled[i], static_cast<int>(i) < rankStar);
    if (degis && starEkle)
        StartRoutine(RankYukselt());
    else if (degis)
        StartRoutine(RankDusur());
}

void NGUI_Control::RankIconUpdate(int gelenRankType) {
    if (SaveManager::GetInt(match::keys::kRankLevel, -1) != gelenRankType)
        SaveManager::SetInt(match::keys::kRankLevel, gelenRankType);
    for (size_t i = 0; i < rankIconlari.size(); ++i) SetShown(rankIconlari[i], static_cast<int>(i) == gelenRankType);
}

Routine NGUI_Control::RankYukselt() {
    SetShown(gidenStar, true);
    Pop(gidenStar);
    co_await Seconds{1.7f};
    Click();
    SetShown(gidenStar, false);
    match::Rank after = match::AfterWin({rankType, rankStar});
    SaveManager::SetInt(match::keys::kRankType, after.type);
    SaveManager::SetInt(match::keys::kRankStar, after.stars);
    if (SoundController::Static) SoundController::Static->PlayRank();
    StartRankSystem(false, false);
    SetShown(rankUP, true);
    Pop(rankUP);
}

Routine NGUI_Control::RankDusur() {
    co_await Seconds{1.7f};
    match::Rank after = match::AfterLoss({rankType, rankStar});
    SaveManager::SetInt(match::keys::kRankType, after.type);
    SaveManager::SetInt(match::keys::kRankStar, after.stars);
    if (SoundController::Static) SoundController::Static->PlayRankStartDown();
    StartRankSystem(false, false);
    SetShown(rankDOWN, true);
    Pop(rankDOWN);
}

}  // namespace fv
