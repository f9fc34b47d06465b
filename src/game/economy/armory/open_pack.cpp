/*
 * Plays the reveal as separate tween sequences that run side by side: the halves fly off and fade,
 * and the two card widgets grow after staggered delays.
 */
#include "game/economy/armory/open_pack.h"

#include "engine/ui/tween.h"
#include "game/core/sound_controller.h"

namespace fv {

namespace {

void Part(const Ref<ui::Widget>& half, Vec2 away, float turn) {
    if (!half) return;
    // Taken before the tween starts, so the callback can put the half back. Alpha and rotation are
    // reset here instead, because the previous run left the half faded and turned.
    Vec2 home = half->position;
    half->alpha = 1;
    half->transform().SetLocalRotation(Euler(0, 0, 0));
    ui::Sequence()
        .Append(ui::Move(half, home + away, 0.45f, ui::Ease::OutCubic))
        .Join(ui::Turn(half, turn, 0.45f, ui::Ease::OutCubic))
        .Join(ui::Fade(half, 0, 0.45f, ui::Ease::InQuad))
        .AppendCallback([half, home] {
            if (half) half->position = home;  // ready for the next case
        })
        .Play();
}

void ScaleIn(const Ref<ui::Widget>& card, float delay) {
    if (!card) return;
    // Shrunk at once, so the card is practically unseen during its delay.
    card->transform().SetLocalScale(Vec3(0.01f, 0.01f, 1));
    ui::Sequence().AppendInterval(delay).Append(ui::ScaleTo(card, 1.f, 0.35f, ui::Ease::OutBack)).Play();
}

}  // namespace

void OpenPackManager::Separate_Billboard() {
    Part(billboardA, {-120, 90}, 35);
    Part(billboardB, {120, -60}, -25);
}

void OpenPackManager::PlayDropPack() {
    if (packDropSound && SoundController::Static) SoundController::Static->swithAudioSources(packDropSound);
    PlayBillboardParticles();
    ScaleIn(MainCard_Gun, 0.1f);
    ScaleIn(MainCard_Canvas, 0.2f);
}

void OpenPackManager::PlayBillboardParticles() {
    for (auto& system : billboardParticles)
        if (system) {
            // Clearing removes leftover particles, so each burst starts empty.
            system->Stop();
            system->Clear();
            system->Play();
        }
}

}  // namespace fv
