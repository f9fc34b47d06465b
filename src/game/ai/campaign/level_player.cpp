#include "game/ai/campaign/level_player.h"

#include "game/ai/campaign/campaign_rules.h"
#include "game/core/save_manager.h"
#include "game/economy/wallet.h"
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
    soldier->currentHP = std::clamp(soldier->currentHP + std::max(gelenCan, 0), 0, kFreshHealth);
}

void VampireArmor(int gelenArmor) {
    auto soldier = LocalSoldier();
    if (!soldier || soldier->playerKilled) return;
    soldier->currentArmor = std::clamp(soldier->currentArmor + std::max(gelenArmor, 0), 0, soldier->playerArmor);
}

}  // namespace level

void LevelCounters::OdulVerOyunIci(int gelenOdul) {
    if (gelenOdul <= 0) return;
    coins += gelenOdul;
    cashAdded.Raise(gelenOdul);
}

LevelCounters::Booking LevelCounters::Book() {
    if (booked) return {};
    booked = true;
    Booking booking{coins, experience};
    if (coins > 0) {
        if (CoinController::Static)
            CoinController::Static->AddCoin(coins);
        else
            SaveManager::SetInt(campaign::keys::kTotalCoin, SaveManager::GetInt(campaign::keys::kTotalCoin, 0) + coins);
    }
    SaveManager::SetInt(campaign::keys::kToplananEXP,
                        SaveManager::GetInt(campaign::keys::kToplananEXP, 0) + experience);
    return booking;
}

}  // namespace fv
