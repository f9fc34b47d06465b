/*
 * Plain lookups without state or dice: the caller rolls, so equal input gives equal results.
 */
#include "game/ai/monsters/monster_rules.h"

namespace fv {

int DifficultyFactor(int difficulty) {
    constexpr int kFactors[] = {70, 80, 80, 90, 100, 110, 120, 130, 140, 150, 160};
    // Values outside the table, negative ones too, get 170.
    if (difficulty < 0 || difficulty > 10) return 170;
    return kFactors[difficulty];
}

Drop DropFor(bool dropRandom, int roll, int bagRoll, int kitRoll) {
    if (!dropRandom) return Drop::MoneyBox;
    if (roll == 0) return bagRoll > 0 ? Drop::MoneyBagVideo : Drop::Nothing;
    if (roll == 1) return kitRoll > 0 ? Drop::HealthKit : Drop::Nothing;
    if (roll >= 2 && roll <= 4) return Drop::MoneyBox;
    if (roll >= 5 && roll <= 8) return Drop::AmmoBox;
    if (roll >= 9 && roll <= 11) return Drop::ArmorBox;
    if (roll >= 12 && roll <= 15) return Drop::HealthBox;
    // With a bound of 24, this is rolls 16 to 23, a third of them.
    return Drop::Nothing;
}

}  // namespace fv
