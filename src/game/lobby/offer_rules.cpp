/*
 * Works out from plain values what the menu's offers show; nothing here reads the save store or
 * changes state, so callers pass in the facts.
 */
#include "game/lobby/offer_rules.h"

#include <fmt/format.h>

namespace fv::lobby {

bool OfferFreeUpgrade(const FreeUpgradeState& s) {
    return s.equipedGun == s.ownedGun && s.videoReady && s.level <= kFreeUpgradeMaxLevel && s.offerActive;
}

std::string DamageText(float damage) {
    return fmt::format("{}", damage);
}

UpgradePreview PreviewUpgrade(const WeaponStats& weapon, int level) {
    UpgradePreview p;
    p.level = std::to_string(level);
    p.nextLevel = std::to_string(level + 1);
    float damage = weapon.damage;
    // upgradeDamage[i] is the gain from level i to i + 1, so a base of 40 with gains of 2 and 3
    // gives 45 at level 2. Levels past the list add nothing.
    for (int i = 0; i < level && i < static_cast<int>(weapon.upgradeDamage.size()); ++i)
        damage += weapon.upgradeDamage[i];
    p.damage = DamageText(damage);
    if (level != kMaxWeaponLevel && level >= 0 && level < static_cast<int>(weapon.upgradeDamage.size()))
        p.nextDamage = DamageText(damage + weapon.upgradeDamage[level]);
    return p;
}

RatePrompt RatePromptFor(bool rated, int finishedMatches) {
    if (rated) return {};
    // At 9 matches both show; at 10 the remainder is 0, which leaves the button alone.
    return {.popup = finishedMatches % 5 == 4, .button = finishedMatches >= 4};
}

}  // namespace fv::lobby
