#pragma once
// OpenPackManager: the burst that reveals the skin a case granted. The two halves of the case
// ("billboards") fly apart and turn away, a drop sound and the particles play, and the card of the
// new skin with its name scales in. The case opening calls the three steps in order.
#include "engine/audio/clip.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

#include <vector>

namespace fv {

class OpenPackManager : public Component {
public:
    Ref<ui::Widget> billboardA, billboardB;         // the case's halves
    Ref<ui::Widget> MainCard_Gun, MainCard_Canvas;  // the skin's picture and its name
    ClipRef packDropSound;
    std::vector<Ref<ParticleSystem>> billboardParticles;

    /// The halves part: one up and to the left, one down and to the right, each turning away.
    void Separate_Billboard();
    /// The drop sound, the particles, then the card scales in.
    void PlayDropPack();
    void PlayBillboardParticles();
};

}  // namespace fv
