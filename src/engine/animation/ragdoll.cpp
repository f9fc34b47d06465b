/*
 * Limbs are switched through their simulate callbacks, and active_ turns a repeated Activate or
 * Deactivate into a no-op. Awake must run first, since it records the local poses that a snap
 * restores. Each switch stops one driver before starting the other, so animation and bodies do not
 * write the same bones.
 */
#include "engine/animation/ragdoll.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/base/failures.h"

namespace fv {

void Ragdoll::Awake() {
    attached_.clear();
    for (const Limb& limb : limbs) {
        Transform* bone = limb.bone.Get();
        // A limb without a bone still gets an entry, which keeps attached_[i] matched to limbs[i].
        attached_.push_back(bone ? Attached{bone->localPosition(), bone->localRotation()}
                                 : Attached{Vec3(0), Quat(1, 0, 0, 0)});
    }
    for (const Limb& limb : limbs) {
        if (limb.simulate) Guard("Ragdoll", [&] { limb.simulate(false); });
    }
}

void Ragdoll::Activate() {
    if (active_) return;
    active_ = true;
    if (auto animator = Get<Animator>()) animator->SetEnabled(false);
    if (auto player = Get<ClipPlayer>()) player->SetEnabled(false);
    for (const Limb& limb : limbs) {
        if (limb.simulate) Guard("Ragdoll", [&] { limb.simulate(true); });
    }
}

void Ragdoll::Deactivate(float blendSeconds) {
    if (!active_) return;
    active_ = false;
    for (const Limb& limb : limbs) {
        if (limb.simulate) Guard("Ragdoll", [&] { limb.simulate(false); });
    }
    auto animator = Get<Animator>();
    // Without an Animator nothing can fade, so a positive blendSeconds snaps as well.
    if (blendSeconds > 0 && animator) {
        animator->SetEnabled(true);
        animator->BlendFromCurrentPose(blendSeconds);
    } else {
        for (size_t i = 0; i < limbs.size() && i < attached_.size(); ++i) {
            if (Transform* bone = limbs[i].bone.Get()) bone->SetLocalPose(attached_[i].position, attached_[i].rotation);
        }
        if (animator) animator->SetEnabled(true);
    }
    if (auto player = Get<ClipPlayer>()) player->SetEnabled(true);
}

}  // namespace fv
