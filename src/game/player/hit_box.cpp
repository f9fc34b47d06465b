#include "game/player/hit_box.h"

#include <cmath>

namespace fv {

int HitBox::HitSide(Vec3 bodyPosition, Vec3 forward, Vec3 from) {
    Vec3 to = from - bodyPosition;
    float ahead = to.x * forward.x + to.z * forward.z;
    float aside = to.x * forward.z - to.z * forward.x;  // x right, z forward: positive is the right
    if (std::abs(ahead) >= std::abs(aside)) return ahead >= 0 ? 1 : 2;
    return aside >= 0 ? 4 : 3;
}

void HitBox::Damage(DamageMessage message, Vec3 point, const Transform& shooter) {
    Transform& body = transform().root();
    message.hitSide = HitSide(body.position(), body.forward(), shooter.position());
    damaged.Raise(message, point, shooter.position());
}

}  // namespace fv
