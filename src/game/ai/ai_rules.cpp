/*
 * Pure functions of their arguments that turn difficulty, distance, impacts and slots into the
 * numbers the bots use; they hold no state, so call order does not matter.
 */
#include "game/ai/ai_rules.h"

#include <cmath>

namespace fv::RilvexAI {

int HealthFactor(int level) {
    static constexpr int kFactors[] = {70, 80, 80, 90, 100, 110, 120, 130, 140, 150, 160};
    return level >= 0 && level <= 10 ? kFactors[level] : 170;
}

int AttackFactor(int level) {
    return level >= 0 && level <= 10 ? 100 + 10 * level : 200;
}

int Scaled(int value, int factorPercent) {
    // The product is widened first: 30000000 at 170 percent passes through 5100000000, too big for
    // an int, and ends as 51000000.
    return static_cast<int>(static_cast<long long>(value) * factorPercent / 100);
}

int HitChance(float d, int iq) {
    if (d > 100) return 5;
    if (d > 80) return 15 - iq;
    if (d > 60) return 20 - iq;
    if (d > 40) return 25 - iq;
    if (d > 20) return 50 - iq;
    if (d > 15) return 60 - iq;
    if (d > 10) return 90 - iq;
    if (d > 5) return 95;
    return 100;
}

int IqPenalty(int draw) {
    return draw == 1 ? 10 : draw == 2 ? 15 : 0;
}

int ImpactDamage(float mass, float speed, float massRequirement, float speedRequirement, float damageFactor) {
    // NaN would slip past both comparisons below, as each is false for it.
    if (!std::isfinite(mass) || !std::isfinite(speed)) return 0;
    if (mass < massRequirement) return 0;
    if (speed * speed <= speedRequirement * speedRequirement) return 0;
    return static_cast<int>(damageFactor * mass * speed);
}

std::array<int, 6> SpawnOrder(int masterTeamID) {
    // Both orders alternate the teams, so the sides fill evenly.
    if (masterTeamID == 2) return {0, 2, 1, 3, 4, 5};
    return {2, 0, 3, 1, 5, 4};
}

int SlotTeam(int slot) {
    return slot == 0 || slot == 1 || slot == 4 ? 1 : 2;
}

Vec3 FlankPoint(Vec3 self, Vec3 target, float angleDegrees, float radius) {
    Vec3 away(self.x - target.x, 0, self.z - target.z);
    // Directly above or below the target there is no bearing, and normalising a zero vector gives
    // NaN.
    if (glm::length(away) < 1e-3f) return target;
    Vec3 bearing = glm::angleAxis(glm::radians(angleDegrees), Vec3(0, 1, 0)) * glm::normalize(away);
    return target + bearing * radius;
}

}  // namespace fv::RilvexAI
