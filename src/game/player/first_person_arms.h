#pragma once
// The gloved hands that hold the owner's weapons. The arms' clips (draw, fire, reload) are played
// by the drawn weapon; their events sound the magazine and the bolt on the owner's own source, so
// a reload is heard as the hands move.
#include "engine/scene/scene.h"

namespace fv {

class AudioSource;

class FirstPersonArms : public Component {
public:
    Ref<AudioSource> audio;
    void Awake() override;
    /// Pistols and the knife are held in the right hand alone; the left steadies everything else.
    void Hold(bool twoHanded);

private:
    Ref<Object> leftHand_;
};

}  // namespace fv
