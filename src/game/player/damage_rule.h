#pragma once
// The master's damage rule: what one hit costs, by body part and multiplier, and how armor soaks it.
// Integer arithmetic throughout; divisions truncate.

namespace fv {

/// A damage message as the hit boxes, the movement controller and bots send it.
struct DamageMessage {
    int damage;      // negative: a fixed amount, applied as is
    int bodyPart;    // head 0, torso 1, anything else limbs; -35 marks a fall
    int hitSide;     // 1 front, 2 back, 3 left, 4 right, -1 none
    int multiplier;  // 1, or 2 for a critical hit
};

struct Vitals {
    int health;
    int armor;
};

/// What a hit costs before armor.
int GetDMG(int damage, int bodyPart, int skillValue);

/// Armor soaks half of a hit for as long as it lasts; what it cannot cover goes to health.
/// `soaked` (when given) receives what got past a too-thin armor, as the master records it.
Vitals AfterHit(Vitals before, int damage, int* pastArmor = nullptr);

}  // namespace fv
