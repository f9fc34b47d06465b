#pragma once
// Ragdoll: switches a figure between being posed by animation and being thrown about by physics
// bodies on its bones, and back. While active, this object's Animator and ClipPlayer are off, so
// nothing fights the bodies for the bones. Each limb says how its body is switched: the physics
// layer (or the figure's template) supplies that, typically "kinematic and without gravity" for
// animated and "dynamic with gravity" for simulated. Back to animation, the limbs' bones either
// snap to their attached pose or fade from wherever they fell into the animated pose.
#include "engine/scene/component.h"

#include <functional>
#include <vector>

namespace fv {

class Ragdoll : public Component {
public:
    struct Limb {
        Ref<Transform> bone;
        std::function<void(bool simulated)> simulate;  // may be null: the bone just stops animating
    };

    // Fields, set before Awake.
    std::vector<Limb> limbs;

    void Awake() override;

    /// Hands the bones to physics.
    void Activate();
    /// Takes them back. With `blendSeconds` 0 the bones snap to their attached pose at once;
    /// otherwise the animator fades from the fallen pose over that time.
    void Deactivate(float blendSeconds = 0);
    bool active() const { return active_; }

private:
    struct Attached {
        Vec3 position;
        Quat rotation;
    };
    std::vector<Attached> attached_;
    bool active_ = false;
};

}  // namespace fv
