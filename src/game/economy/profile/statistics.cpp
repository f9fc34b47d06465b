/*
 * Reads and writes the saved match counters and puts them, the fight total and the player's name
 * into whichever labels are connected.
 */
#include "game/economy/profile/statistics.h"

#include "engine/base/random.h"
#include "game/core/save_manager.h"
#include "game/economy/saved_values.h"

namespace fv {

int StatisticManager::Get(Counter c) {
    return saved::Int(kKeys[c], 0);
}

void StatisticManager::Set(Counter c, int value) {
    SaveManager::SetInt(kKeys[c], value);
}

int StatisticManager::Fights() {
    return saved::Sum(saved::Sum(Get(kWins), Get(kLosses)), Get(kDraws));
}

void StatisticManager::Start() {
    Guard("StatisticManager::Start", [&] {
        playerName = "Player " + std::to_string(Random::Range(11111, 99999));
        if (!SM::profileName().empty()) playerName = SM::profileName();
        for (auto& label : {playerNameUI, playerNameUIStats, playerNameProfileLabel})
            if (label) label->SetText(playerName);
        StatGuncelle();
    });
}

void StatisticManager::StatGuncelle() {
    // The loop index doubles as the Counter value, so countLabels must keep the order of kKeys.
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (countLabels[i]) countLabels[i]->SetText(std::to_string(Get(static_cast<Counter>(i))));
    if (fightCountLabel) fightCountLabel->SetText(std::to_string(Fights()));
}

}  // namespace fv
