/*
 * Works out the next health or armor value for kits, regeneration and life-steal, and carries the
 * equipped weapon's skill flags into MatchSkills and on to their saved keys. The step functions
 * keep no state, so the caller passes the current value in and writes the result back.
 */
#include "game/match/rules/vitals_rules.h"

#include "game/player/weapon_table.h"

namespace fv::match {

KitPulse KitPulseOn(int health) {
    int raised = health + kKitPulse;
    // The test is strict, so 800 lands exactly on 1000 and ends the kit, just as 850 does after
    // being cut from 1050.
    if (raised < kMaxHealth) return {raised, false};
    return {kMaxHealth, true};
}

std::optional<int> HealthRegenerationStep(int health) {
    // The lower bound keeps regeneration from bringing a dead player back.
    if (health < 1 || health >= kMaxHealth) return std::nullopt;
    return health + kRegenerationStep;
}

std::optional<int> ArmorRegenerationStep(int armor, int maxArmor) {
    if (armor >= maxArmor) return std::nullopt;
    return armor + kRegenerationStep;
}

std::optional<int> LifeStealStep(int value, int amount, int cap) {
    if (value >= cap) return std::nullopt;
    // 980 with an amount of 25 and a cap of 1000 gives 1000, not 1005.
    return value + amount < cap ? value + amount : cap;
}

MatchSkills SkillsOf(const WeaponStats* equippedPrimary) {
    MatchSkills m;
    if (!equippedPrimary) return m;
    const WeaponSkills& s = equippedPrimary->skills;
    m.vampireMode = s.vampireHitSkill;
    m.healGenerationAktif = s.healthRegenerationSkill;
    m.armorRegenenerationAktif = s.armorRegenenerationSkill;
    m.criticalChanceModeActive = s.criticalStrikeChanceSkill;
    m.criticalBulletActive = s.criticalBulletSkill;
    m.armorHitSkillActive = s.armorHitSkill;
    m.zoomSkill = s.zoomSkill;
    m.headHunterSkillActive = s.headHunterSkill;
    m.speedMoveSkill = s.speedMoveSkill;
    m.chargeShotSkill = s.chargeShotSkill;
    m.extraHeathKitSkill = s.extraHeathKitSkill;
    return m;
}

std::array<SkillKey, 11> SkillKeys(const MatchSkills& s) {
    // A new skill needs a line here and in SkillsOf, and the array size of 11 raised in the header
    // as well.
    return {{{"vampireHitSkill", s.vampireMode},
             {"healthRegenerationSkill", s.healGenerationAktif},
             {"armorRegenenerationSkill", s.armorRegenenerationAktif},
             {"criticalStrikeChanceSkill", s.criticalChanceModeActive},
             {"criticalBulletSkill", s.criticalBulletActive},
             {"armorHitSkill", s.armorHitSkillActive},
             {"zoomSkill", s.zoomSkill},
             {"headHunterSkill", s.headHunterSkillActive},
             {"speedMoveSkill", s.speedMoveSkill},
             {"chargeShotSkill", s.chargeShotSkill},
             {"extraHeathKitSkill", s.extraHeathKitSkill}}};
}

}  // namespace fv::match
