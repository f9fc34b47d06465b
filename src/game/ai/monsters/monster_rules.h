#pragma once
// What a monster's difficulty, death and drop come to, as plain functions.

namespace fv {

/// Full health and hit damage at difficulty L, in percent of the template's: 70 at first, 160 at 10.
int DifficultyFactor(int difficulty);
inline int ScaledByDifficulty(int value, int difficulty) {
    return value * DifficultyFactor(difficulty) / 100;
}

enum class Drop { Nothing, MoneyBox, MoneyBagVideo, HealthKit, AmmoBox, ArmorBox, HealthBox };

/// The drop of a dying monster from its roll in [0, dropChance); `bagRoll` and `kitRoll` are the
/// second rolls (0 to 2) that decide whether a video pick-up comes out.
Drop DropFor(bool dropRandom, int roll, int bagRoll, int kitRoll);

}  // namespace fv
