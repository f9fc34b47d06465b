#pragma once
// How the owner raises its own health and armor: health kits in pulses, regeneration steps and
// life-steal. Each takes the value as it stands at the moment of writing and returns what to write,
// or nothing when there is nothing to write.
#include <array>
#include <optional>

namespace fv {
struct WeaponStats;
}

namespace fv::match {

inline constexpr int kMaxHealth = 1000;
inline constexpr int kKitPulse = 200;
inline constexpr int kKitPulses = 5;
inline constexpr int kRegenerationStep = 25;
inline constexpr int kLifeSteal = 25;

struct KitPulse {
    int health;  // what to write
    bool last;   // the kit is spent: it reached the top
};

/// One pulse of a kit on `health`: 200 more, and the kit ends when that reaches 1000.
KitPulse KitPulseOn(int health);

/// Regeneration of a living, hurt player: 25 more health while it is 1..999 (the step itself is not
/// capped, so 990 becomes 1015).
std::optional<int> HealthRegenerationStep(int health);
/// 25 more armor while it is below the capacity (the last step may pass it).
std::optional<int> ArmorRegenerationStep(int armor, int maxArmor);

/// Life-steal of `amount` on `value` below `cap`: the new value, never past the cap; nothing at or
/// above the cap.
std::optional<int> LifeStealStep(int value, int amount, int cap);

/// The match skills that the equipped primary switches on; none for a missing record.
struct MatchSkills {
    bool vampireMode = false;
    bool healGenerationAktif = false;
    bool armorRegenenerationAktif = false;
    bool criticalChanceModeActive = false;
    bool criticalBulletActive = false;
    bool armorHitSkillActive = false;
    bool zoomSkill = false;
    bool headHunterSkillActive = false;
    bool speedMoveSkill = false;
    bool chargeShotSkill = false;
    bool extraHeathKitSkill = false;

    int HealthKits() const { return extraHeathKitSkill ? 2 : 1; }
};
MatchSkills SkillsOf(const WeaponStats* equippedPrimary);

/// Each skill's saved key ("vampireHitSkill" ...) with its value, in the weapon record's order.
struct SkillKey {
    const char* key;
    bool value;
};
std::array<SkillKey, 11> SkillKeys(const MatchSkills& skills);

inline constexpr float kSpeedSkillBonus = 0.8f;

}  // namespace fv::match
