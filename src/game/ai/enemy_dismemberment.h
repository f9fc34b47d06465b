#pragma once
// Parts of an enemy (a head, limbs, armour) that fly off as free bodies when it dies and snap
// back into place when it comes back. The four lists are parallel: entry i describes one part.
#include "engine/scene/scene.h"

#include <vector>

namespace fv {
class Collider;
class Rigidbody;
}  // namespace fv

namespace fv::RilvexAI {

class Enemy_Dismemberment : public Component {
public:
    bool dismembermentActive = false;
    std::vector<Ref<Object>> objectToDismember;
    std::vector<Ref<Transform>> parentTransform;
    std::vector<Ref<Collider>> collider;
    std::vector<Ref<Rigidbody>> _rigidbody;
    std::vector<Vec3> originPosition;
    std::vector<Quat> originRotation;
    float randomUp = 0;

    /// Where loose parts lie: an object of the scene's own, so that they end with the scene; with
    /// none, at the scene's root.
    static inline Ref<Transform> looseParts;

    void Start() override { SetOriginPos(); }
    void DismemberObject();
    void MemberObject();

private:
    /// Records each part's local pose once, to bring it back to on every reset.
    void SetOriginPos();
    Routine StartDismemberObject();
    Routine StartMemberObject();
};

}  // namespace fv::RilvexAI
