#pragma once
// The bots' templates: "SoldierA" for the police side (team 1) and "SoldierB" for the rebels
// (team 2). Each is a networked root with its capsule, nav agent and every enemy component (the
// AI parts disabled until the master switches them on), and a jointed body with its animator,
// ragdoll, hit boxes on its bones and the sixteen primary weapons in its hand, one shown.
namespace fv {

struct WeaponStats;

inline constexpr const char* kSoldierATemplate = "SoldierA";
inline constexpr const char* kSoldierBTemplate = "SoldierB";

/// Registers both; the animation library must be loaded by then.
void RegisterBotTemplates();

/// What one of a bot's bullets with this weapon does, and how often it fires.
int BotWeaponDamage(const WeaponStats& stats);
float BotAttackRate(const WeaponStats& stats);

}  // namespace fv
