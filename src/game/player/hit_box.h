#pragma once
// A soldier's body part: a collider tagged "Body" on a bone, which a weapon's ray finds. It adds
// the side the shot came from to the weapon's damage message and hands it on to whoever owns the
// soldier (the networked soldier sends it to the master as a remote call).
#include "engine/scene/event.h"
#include "engine/scene/scene.h"
#include "game/player/damage_rule.h"

#include <vector>

namespace fv {

namespace tags {
inline constexpr const char* kBody = "Body";      // a soldier's hit box that may be hit
inline constexpr const char* kDost = "Dost";      // a friend's hit box: weapons pass it by
inline constexpr const char* kDeath = "Death";    // a dead soldier's hit box
inline constexpr const char* kHitBox = "HitBox";  // an enemy's or bot's body part
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kGorev = "Gorev";  // a quest target
inline constexpr const char* kMetal = "Metal";
inline constexpr const char* kWood = "Wood";
inline constexpr const char* kTas = "Tas";        // stone
inline constexpr const char* kReklam = "Reklam";  // an advertising board
}  // namespace tags

/// What a weapon reads of an enemy's or a bot's body part (a collider tagged "HitBox"): its damage
/// factor, 2 on the head. The enemy's damage receiver on that part derives from it.
class EnemyBodyPart : public Component {
public:
    int damageMultiplier = 1;
};

class HitBox : public Component {
public:
    enum BodyPart { Head = 0, Torso = 1, Limbs = 2 };
    BodyPart bodyPart = Torso;

    Vec3 cameraRelative{0};  // the last hit point in the soldier's own frame

    /// Raised with the completed message, where it hit and where the shot came from.
    Event<const DamageMessage&, Vec3, Vec3> damaged;
    /// Raised for a bot's shot with its values (side filled in), the bot's id and where it fired from.
    Event<const std::vector<float>&, int, Vec3> damagedByAI;

    /// Fills the hit side from where the shot landed on the soldier.
    void Damage(DamageMessage message, Vec3 point, const Transform& shooter);
    /// A bot's ranged shot from `from`: values[0] the damage, values[2] gets the side.
    void DamageFromAI(std::vector<float> values, Vec3 point, int killerID, Vec3 from);

    /// 1 front, 2 back, 3 left, 4 right, for a hit point in the soldier's own frame; 0 exactly on
    /// one of the two edges of the front and back strip, where the side is left as it was.
    static int HitSide(Vec3 localPoint);
};

}  // namespace fv
