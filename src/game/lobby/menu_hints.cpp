/*
 * Decides which menu hints show and switches their markers. Facts gathers the save keys, balances
 * and game state into one struct, the rule functions judge it without touching the store, and Mark
 * applies the answer to the markers. Start walks the hints in order, and a completion method
 * writes its key and then runs a check again, so each check works from fresh values.
 */
#include "game/lobby/menu_hints.h"

#include "engine/base/log.h"
#include "game/core/save_manager.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/ranks/rank_counter.h"
#include "game/lobby/connect_menu/connect_menu.h"

namespace fv {

namespace lobby {

namespace {
constexpr int kUpgradeHintLevels = 10;
constexpr int kRankPrizeHintAbove = 50;
constexpr int kSinglePlayerHintMatches = 4;
}  // namespace

// The cost is held against coins and gold separately, never their sum: at a cost of 500, 300 coins
// with 300 gold shows nothing, while 500 gold alone does. With no cost known, a single coin is
// enough.
bool UpgradeHintShown(const HintFacts& f) {
    if (f.weaponDone || f.weaponLevel >= kUpgradeHintLevels) return false;
    if (f.upgradeCost) return f.totalCoin >= *f.upgradeCost || f.totalGold >= *f.upgradeCost;
    return f.totalCoin > 0 || f.totalGold > 0;
}

bool RankPrizeHintShown(const HintFacts& f) {
    return !f.rankPrizeDone && f.rankPrize > kRankPrizeHintAbove;
}

bool FreeCoinHintShown(const HintFacts& f) {
    return !f.freeCoinDone && f.played >= 1 && f.videoReady;
}

bool SinglePlayerHintShown(const HintFacts& f) {
    return !f.singleDone && f.played >= kSinglePlayerHintMatches;
}

}  // namespace lobby

namespace {

// A key that was never stored reads as 0, and so counts as not done.
bool Done(const char* key) {
    return SaveManager::GetInt(key, 0) == 1;
}

/// Shows or hides every marker of a hint; returns whether it shows.
bool Mark(const std::vector<Ref<Object>>& markers, bool shown) {
    for (const Ref<Object>& m : markers)
        if (m) m->SetActive(shown);
    return shown;
}

}  // namespace

void UI_Tutorial::Awake() {
    Static = Ref<UI_Tutorial>(this);
}

void UI_Tutorial::OnDestroy() {
    if (Static.Get() == this) Static = {};
}

void UI_Tutorial::Start() {
    if (resetUItutor)
        for (const char* key : {kWeaponTutor, kRankPrizeTutor, kFreeCoinTutor, kSingleTutor})
            SaveManager::SetInt(key, 0);
    // The first hint that shows ends the check; those after it keep what the scene gave them.
    if (CheckUpgradeTutor()) return;
    if (CheckRankPrizeTutor()) return;
    if (CheckFreeCoinTutor()) return;
    CheckSinglePlayerTutor();
}

// Also refreshes the component's own done flags and playedGameCount, so running a check changes
// them as a side effect.
lobby::HintFacts UI_Tutorial::Facts() {
    lobby::HintFacts f;
    weaponTutor = f.weaponDone = Done(kWeaponTutor);
    rankPrizeTutor = f.rankPrizeDone = Done(kRankPrizeTutor);
    freeCoinTutor = f.freeCoinDone = Done(kFreeCoinTutor);
    singleplayerTutor = f.singleDone = Done(kSingleTutor);
    f.weaponLevel = SaveManager::GetInt("SilahSeviye" + std::to_string(tutorialWeaponLevelKey), 0);
    // The list is indexed by the level now held: level 3 takes upgradeCost[3], the price of going
    // to 4. Past its end, or with no stats set, the cost stays empty and the rule falls back to
    // any balance.
    if (tutorialWeaponStats && f.weaponLevel >= 0 &&
        f.weaponLevel < static_cast<int>(tutorialWeaponStats->upgradeCost.size()))
        f.upgradeCost = tutorialWeaponStats->upgradeCost[static_cast<size_t>(f.weaponLevel)];
    f.totalCoin = SaveManager::GetInt("TotalCoin", 0);
    f.totalGold = SaveManager::GetInt("TotalGold", 0);
    f.rankPrize = RankCounter::rankPrize;
    // Without an ads object the video counts as not ready, which keeps the free-coin hint hidden.
    f.videoReady = GameAds::Static && GameAds::Static->gostermeyeHazir;
    playedGameCount = f.played =
        SaveManager::GetInt("Win_Stat") + SaveManager::GetInt("Lose_Stat") + SaveManager::GetInt("Draw_Stat");
    return f;
}

bool UI_Tutorial::CheckUpgradeTutor() {
    return Mark(weaponUpgradeIdentificator, lobby::UpgradeHintShown(Facts()));
}

bool UI_Tutorial::CheckRankPrizeTutor() {
    bool shown = Mark(rankPrizeIdentificator, lobby::RankPrizeHintShown(Facts()));
    log::Info("{}", shown ? "CheckRankPrizeTutor  +" : "CheckRankPrizeTutor  -");
    return shown;
}

bool UI_Tutorial::CheckFreeCoinTutor() {
    bool shown = Mark(freeCoinIdentificator, lobby::FreeCoinHintShown(Facts()));
    log::Info("{}", shown ? "CheckFreeCoinTutor  +" : "CheckFreeCoinTutor  -");
    return shown;
}

bool UI_Tutorial::CheckSinglePlayerTutor() {
    bool shown = Mark(singlePlayerIdentificator, lobby::SinglePlayerHintShown(Facts()));
    if (!shown) log::Info("SinglePlayerTutor  -");
    return shown;
}

// The key is written first because the check reads it back: with the hint now done, its rule is
// false and the markers go off.
void UI_Tutorial::UpgradeTutorCompleted() {
    SaveManager::SetInt(kWeaponTutor, 1);
    CheckUpgradeTutor();
}

void UI_Tutorial::RankPrizeTutorCompleted() {
    SaveManager::SetInt(kRankPrizeTutor, 1);
    CheckRankPrizeTutor();
}

void UI_Tutorial::FreeCoinTutorCompleted() {
    SaveManager::SetInt(kFreeCoinTutor, 1);
    CheckFreeCoinTutor();
}

void UI_Tutorial::SinglePlayerTutorCompleted() {
    SaveManager::SetInt(kSingleTutor, 1);
    // The single-player start leaves the menu; the free-coin hint is the one looked at again.
    CheckFreeCoinTutor();
}

}  // namespace fv
