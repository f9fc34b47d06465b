/*
 * Pays what the level gives to the local soldier and to the match's counters. Heals and armor look
 * the soldier up afresh on each call and do nothing when there is none or it is dead. Cash and
 * experience go to the running MatchSession, or straight into the save when there is none. At the
 * finish BookMatchCounters moves the session's totals into the save.
 */
#include "game/ai/campaign/level_player.h"

#include "game/ai/campaign/campaign_rules.h"
#include "game/core/save_manager.h"
#include "game/match/session/combo_manager.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"

#include <algorithm>
#include <cmath>

namespace fv {

namespace level {

Ref<PlayerNetwork> LocalSoldier() {
    auto player = Object::FindWithTag(tags::kPlayer);
    return player ? player->Get<PlayerNetwork>() : Ref<PlayerNetwork>();
}

void Vampire(int gelenCan) {
    auto soldier = LocalSoldier();
    if (!soldier || soldier->playerKilled) return;
    // A negative amount counts as 0, so this can't hurt; 950 health plus 150 stops at 1000.
    soldier->currentHP = std::clamp(soldier->currentHP + std::max(gelenCan, 0), 0, kFreshHealth);
}

void VampireArmor(int gelenArmor) {
    auto soldier = LocalSoldier();
    if (!soldier || soldier->playerKilled) return;
    soldier->currentArmor = std::clamp(soldier->currentArmor + std::max(gelenArmor, 0), 0, soldier->playerArmor);
}

void OdulVerOyunIci(int gelenOdul) {
    if (gelenOdul <= 0) return;
    if (MatchSession::Static)
        MatchSession::Static->AddMatchCoins(gelenOdul);
    else
        SaveManager::SetInt(campaign::keys::kTotalCoin, SaveManager::GetInt(campaign::keys::kTotalCoin, 0) + gelenOdul);
}

void AddEXP(int amount) {
    if (amount <= 0) return;
    if (MatchSession::Static)
        MatchSession::Static->AddEXP(amount);
    else
        SaveManager::SetInt(campaign::keys::kToplananEXP,
                            SaveManager::GetInt(campaign::keys::kToplananEXP, 0) + amount);
}

void CountKill() {
    if (RewardSystem::Static) ++RewardSystem::Static->killSayisi;
}

void CountDeath() {
    if (MatchSession::Static) MatchSession::Static->AddDeathStat();
}

Booking BookMatchCounters() {
    auto session = MatchSession::Static;
    // Without a session the save stays untouched and the caller gets zeros.
    if (!session) return {};
    // Copied before the flush, because the flush empties the counters these numbers come from.
    Booking booking{session->GetMatchCoins(), session->GetMatchEXP(), session->_matchDeathsStat};
    // The flush pays the cash and the profile's counts and clears "ToplananEXP"; the level's
    // experience then waits there, with what was waiting already, for the finish panel's bar.
    int waiting = SaveManager::GetInt(campaign::keys::kToplananEXP, 0);
    session->FlushToSave();
    // With 40 waiting and 120 earned in the level, 160 is stored.
    SaveManager::SetInt(campaign::keys::kToplananEXP, waiting + booking.experience);
    SaveManager::Save();
    return booking;
}

}  // namespace level

}  // namespace fv
