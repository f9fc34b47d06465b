// What the card shows of the selected weapon: damage and mobility with their next-level gains,
// fire rate, capacity, reload time, the skill icons and the level stars.
#include "game/core/save_manager.h"
#include "game/economy/armory/armory_rules.h"
#include "game/economy/armory/silah_secim.h"
#include "game/player/weapon_keys.h"

#include <fmt/format.h>

namespace fv {

using armory::Text;

namespace {

/// Numbers as plain decimals, without trailing zeros: 62, 62.5.
std::string Plain(float value) {
    // Two decimals, then trimmed: 62.50 becomes "62.5", and 62.00 becomes "62." and then "62".
    // Zeros before the point survive because trimming stops at the point, so 100 stays "100".
    std::string s = fmt::format("{:.2f}", value);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void Bar(const Ref<ui::ProgressBar>& bar, float value) {
    // Bars take a fraction, so values beyond the scale show as empty or full.
    if (bar) bar->value = std::clamp(value, 0.f, 1.f);
}

int ShownLevel() {
    // Reads the store rather than silahSeviye, so the statistics and the stars are right even
    // before the card refresh updates that field.
    return armory::ClampLevel(SaveManager::GetInt(
        weapon_keys::Indexed(weapon_keys::kSilahSeviye, armory::WeaponOr(SilahSecim::gunIndex, 5)), 0));
}

}  // namespace

void SilahSecim::StatsPlusUpdate() {
    silahSeviye = ShownLevel();
    const WeaponStats& record = Record(gunIndex);
    armory::CardStats s = armory::StatsAt(record, silahSeviye);
    maxDamage = s.maxDamage;
    Text(damageText_Max, "MAX : " + Plain(s.maxDamage));
    Text(damageText, Plain(s.damage));
    Text(mobilityText, Plain(s.mobility));
    // At the cap there is no next level, so both gains are blank.
    Text(damagePlusText, s.atCap ? "" : "+" + Plain(s.damageGain));
    Text(mobilityPlusText, s.atCap ? "" : "+3");
    Bar(damageSlider, armory::DamageBar(s.damage));
    Bar(mobilitySlider, armory::MobilityBar(s.mobility));
}

void SilahSecim::StatDuzenle() {
    SkillInfoUpdate();
    const WeaponStats& record = Record(gunIndex);
    Text(gunName, record.name);
    Bar(fireRateSlider, armory::FireRateBar(record.fireRate));
    Text(capacityText, std::to_string(record.capacity) + "/" + std::to_string(record.maxCapacity));
    Text(reloatTimeText, Plain(record.reloadTime) + " s");
    // Keeps both decimals where Plain would trim them: 0.1 reads "0.10 s".
    Text(fireRateText, fmt::format("{:.2f} s", record.fireRate));  // the table keeps seconds between shots
}

void SilahSecim::SkillInfoUpdate() {
    // Uses the weapon on the card, whereas SkillUpdate publishes the equipped primary's skills.
    const WeaponSkills& k = Record(gunIndex).skills;
    const bool flags[] = {k.vampireHitSkill,
                          k.healthRegenerationSkill,
                          k.criticalStrikeChanceSkill,
                          k.criticalBulletSkill,
                          k.armorHitSkill,
                          k.armorRegenenerationSkill,
                          k.zoomSkill,
                          k.headHunterSkill,
                          k.speedMoveSkill,
                          false,  // the charge shot has no icon
                          k.extraHeathKitSkill};
    // Icons and flags are matched by position, so the fixed false above must keep its place or the
    // last icon would shift. The shorter list ends the loop.
    for (size_t i = 0; i < skillIcons.size() && i < std::size(flags); ++i)
        if (skillIcons[i]) skillIcons[i]->SetActive(flags[i]);
}

void SilahSecim::StarDuzenle() {
    int level = ShownLevel();
    Text(gunLvlText, "+" + std::to_string(level));
    Text(gunLvlText_Upgrade, "+" + std::to_string(level));
    // Star i is lit while i < level: level 3 lights stars 0, 1 and 2. The card and the upgrade
    // popup have a row each.
    for (auto* row : {&stars, &starsUpgrade})
        for (size_t i = 0; i < row->size(); ++i)
            if ((*row)[i]) (*row)[i]->SetActive(static_cast<int>(i) < level);
}

}  // namespace fv
