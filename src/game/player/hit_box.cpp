/*
 * Brings a hit point into the frame of the soldier's root, derives the side from it and raises the
 * completed values to the subscribers.
 */
#include "game/player/hit_box.h"

#include <cmath>

namespace fv {

int HitBox::HitSide(Vec3 p) {
    constexpr float kStrip = 0.14f;  // half the width of the front and back
    // The strip is tested first: x = 0.1, z = -0.2 is back (2), not right.
    if (p.x > -kStrip && p.x < kStrip) return p.z > 0 ? 1 : 2;
    if (p.x < -kStrip) return 3;
    if (p.x > kStrip) return 4;
    return 0;
}

void HitBox::Damage(DamageMessage message, Vec3 point, const Transform& shooter) {
    cameraRelative = transform().root().InverseTransformPoint(point);
    if (int side = HitSide(cameraRelative)) message.hitSide = side;
    damaged.Raise(message, point, shooter.position());
}

void HitBox::DamageFromAI(std::vector<float> values, Vec3 point, int killerID, Vec3 from) {
    cameraRelative = transform().root().InverseTransformPoint(point);
    // The side goes into values[2], so a shorter list is padded with zeros.
    if (values.size() < 3) values.resize(3, 0);
    if (int side = HitSide(cameraRelative)) values[2] = static_cast<float>(side);
    damagedByAI.Raise(values, killerID, from);  // the damage indicator points to the bot
}

}  // namespace fv
