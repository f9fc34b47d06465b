/*
 * Shows or hides the left hand and plays reload sounds when the arms' animation events arrive.
 */
#include "game/player/first_person_arms.h"

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "game/core/sound_controller.h"

namespace fv {

void FirstPersonArms::Hold(bool twoHanded) {
    // Does nothing until Awake has found the hand, or when it is already in the wanted state.
    if (leftHand_ && leftHand_->activeSelf() != twoHanded) leftHand_->SetActive(twoHanded);
}

void FirstPersonArms::Awake() {
    if (auto hand = transform().Find("Weapon/LeftHand")) leftHand_ = Ref<Object>(&hand->gameObject());
    for (auto [event, sound] : {std::pair{"PlaySarjorCikar", "reload_mag_out"},
                                {"PlaySarjorTak", "reload_mag_in"},
                                {"PlaySarjorKilit", "reload_bolt"}}) {
        // Looked up once here; a missing clip leaves its event silent.
        ClipRef clip = AudioClip::Exists(sound) ? AudioClip::Find(sound) : nullptr;
        Receive(event, [this, clip] {
            if (audio && clip) audio->PlayOneShot(clip, SoundController::EffectsVolume());
        });
    }
}

}  // namespace fv
