/*
 * Start records each part's local pose; a release then hands the parts to physics and throws them
 * upward, and a return freezes them and puts them back under their parents at that pose. Both run
 * as delayed routines and tolerate lists shorter than `objectToDismember`.
 */
#include "game/ai/enemy_dismemberment.h"

#include "engine/base/random.h"
#include "engine/physics/physics.h"

namespace fv::RilvexAI {

void Enemy_Dismemberment::SetOriginPos() {
    if (!dismembermentActive) return;
    originPosition.clear();
    originRotation.clear();
    for (auto& part : objectToDismember) {
        // A missing part still gets an entry, or every later part would be restored to its
        // neighbour's pose.
        originPosition.push_back(part ? part->transform().localPosition() : Vec3(0));
        originRotation.push_back(part ? part->transform().localRotation() : Quat(1, 0, 0, 0));
    }
}

void Enemy_Dismemberment::DismemberObject() {
    if (dismembermentActive) StartRoutine(StartDismemberObject());
}

void Enemy_Dismemberment::MemberObject() {
    if (dismembermentActive) StartRoutine(StartMemberObject());
}

Routine Enemy_Dismemberment::StartDismemberObject() {
    randomUp = static_cast<float>(Random::Range(1000, 1500));
    co_await Seconds{0.15f};
    Vec3 up = transform().up();
    for (size_t i = 0; i < objectToDismember.size(); ++i) {
        if (i < collider.size() && collider[i]) collider[i]->SetEnabled(true);
        if (i < _rigidbody.size() && _rigidbody[i]) {
            _rigidbody[i]->SetUseGravity(true);
            // The body must stop being kinematic before AddForce below, since a kinematic body
            // ignores forces.
            _rigidbody[i]->SetIsKinematic(false);
        }
        if (objectToDismember[i]) objectToDismember[i]->transform().SetParent(looseParts.Get(), true);
        if (i < _rigidbody.size() && _rigidbody[i]) _rigidbody[i]->AddForce(up * randomUp);
    }
}

Routine Enemy_Dismemberment::StartMemberObject() {
    // Longer than the release's 0.15 s, so when both start together the parts come loose first and
    // are then brought back.
    co_await Seconds{0.3f};
    for (size_t i = 0; i < objectToDismember.size(); ++i) {
        if (i < collider.size() && collider[i]) collider[i]->SetEnabled(false);
        if (i < _rigidbody.size() && _rigidbody[i]) {
            _rigidbody[i]->SetUseGravity(false);
            _rigidbody[i]->SetIsKinematic(true);
        }
        if (!objectToDismember[i] || i >= parentTransform.size() || !parentTransform[i]) continue;
        Transform& t = objectToDismember[i]->transform();
        // The parent is set before the pose, because the recorded values are local to that parent.
        t.SetParent(parentTransform[i].Get(), false);
        if (i < originPosition.size()) t.SetLocalPosition(originPosition[i]);
        if (i < originRotation.size()) t.SetLocalRotation(originRotation[i]);
    }
}

}  // namespace fv::RilvexAI
