/*
 * Prices a hit by body part, then splits it between armor and health.
 */
#include "game/player/damage_rule.h"

#include <cstdlib>

namespace fv {

int GetDMG(int damage, int bodyPart, int skillValue) {
    if (damage < 0) return std::abs(damage);
    switch (bodyPart) {
        case 1: return damage * skillValue;
        case 0: return 3 * damage * skillValue;
        // Dividing first truncates early: 50 becomes 16, then 32.
        default: return damage / 3 * 2 * skillValue;
    }
}

Vitals AfterHit(Vitals before, int damage, int* pastArmor) {
    int half = damage / 2;
    if (before.armor >= half) return {before.health - half, before.armor - half};
    if (before.armor <= 0) return {before.health - damage, before.armor};
    // With 40 damage and 10 armor, 30 reaches health and the armor ends at 0.
    int through = damage - before.armor;
    if (pastArmor) *pastArmor = through;
    return {before.health - through, 0};
}

}  // namespace fv
