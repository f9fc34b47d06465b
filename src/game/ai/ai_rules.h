#pragma once
// The enemies' rules as plain functions: difficulty, hit chance, what a hit sends, impacts, and
// which messages from the room are believed.
#include "engine/base/math.h"

#include <array>

namespace fv::RilvexAI {

/// Health factor in percent for the saved difficulty level: 70 at level 0 up to 160 at 10, 170
/// for any other level.
int HealthFactor(int level);
/// Attack factor in percent: 100 + 10 per level from 0 to 10, 200 for any other level.
int AttackFactor(int level);
/// `value` × `factorPercent` / 100 in integer arithmetic.
int Scaled(int value, int factorPercent);

/// The chance in percent that a bot's shot from `distance` hits, less its skill penalty.
int HitChance(float distance, int iqSeviye);
/// The skill penalty for a draw of 0, 1 or 2.
int IqPenalty(int draw);

/// The damage of one hit as a bot's message carries it: three quarters of the attack damage.
inline int MessageDamage(int attackDamage) {
    return attackDamage * 3 / 4;
}

/// An impact's damage, or 0 when the body is too light or not fast enough.
int ImpactDamage(float mass, float speed, float massRequirement = 50, float speedRequirement = 5,
                 float damageFactor = 0.1f);

/// A damage that travels between clients is believed only within these bounds; a larger one, or a
/// negative one, would heal a bot or end it in a way no weapon can.
inline constexpr int kMaxBotDamage = 100000;
inline bool SaneBotDamage(int damage) {
    return damage >= 0 && damage <= kMaxBotDamage;
}

/// A hit on a bot is believed from the client that made it, which names itself as the killer, or
/// from the master (a bot's shot): no client can lend its hit, and with it the kill, to another.
inline bool BelieveBotHit(int sender, bool senderWasMaster, int killerID) {
    return senderWasMaster || sender == killerID;
}

/// The kill feed's weapon icon: 22 for a head hit, else the weapon's.
inline int KillIcon(int weaponID, int bodyPart) {
    return bodyPart == 2 ? 22 : weaponID;
}

/// Where a bot closing in on `target` from `self` heads for: the point `radius` from the target on
/// the bearing of `self` turned by `angleDegrees` about the vertical. Bots that close in on one
/// enemy from one side so fan out round it instead of queueing on one path.
Vec3 FlankPoint(Vec3 self, Vec3 target, float angleDegrees, float radius);

/// The order the spawner makes the six bots in, opposing team first.
std::array<int, 6> SpawnOrder(int masterTeamID);
/// A slot's team: slots 0, 1 and 4 are team A, 2, 3 and 5 team B.
int SlotTeam(int slot);

}  // namespace fv::RilvexAI
