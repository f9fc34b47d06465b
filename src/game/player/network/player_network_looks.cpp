// How a soldier looks and sounds to the players: its team's body and arms, the flag on its sleeve,
// a nation match's names and uniforms, the name label over other soldiers and the footsteps.
#include "engine/audio/source.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/player/fps_controller.h"
#include "game/player/network/player_network.h"
#include "game/player/soldier_animation.h"
#include "game/player/templates/soldier_dress.h"
#include "services/rooms/rooms.h"

#include <fmt/format.h>

namespace fv {

using rooms::Rooms;

namespace {

bool FreeForAll() {
    return GameSettings::currentGameMode == "FFA";
}

/// A nation match's invented name: saved with the match, or made up for this soldier.
std::string NationName(const char* prefix, int i) {
    // The made-up name is not saved, so without a stored one a later set-up may show another. For
    // prefix "dost" and i = 2 the key is "dost2".
    return SaveManager::GetString(fmt::format("{}{}", prefix, i), fmt::format("Player {}", Random::Range(1000, 9000)));
}

}  // namespace

void PlayerNetwork::SetUpLooks() {
    nationFight = SaveManager::GetInt("NationMatch", 0) == 1;
    if (nationFight) {
        ulkeInt = SaveManager::GetInt("UlkeInt", 0);
        rakipUlkeInt = SaveManager::GetInt("GelenUlke", 0);
        // Emptied first, so a repeated set-up leaves four names in each table rather than eight.
        dostIsimler.clear();
        rakipIsimler.clear();
        for (int i = 0; i < 4; ++i) {
            dostIsimler.push_back(NationName("dost", i));
            rakipIsimler.push_back(NationName("rakip", i));
        }
    } else if (!Rooms::client().FindPlayer(playerID)) {
        // Without a room player the country comes from the save; when one is found, ulkeInt keeps
        // the value it already has.
        ulkeInt = SaveManager::GetInt("UlkeInt", 0);
    }
    // The figure to dress is the body's first child. The count is checked before GetChild(0), and
    // a null figure skips the dressing below.
    Transform* figure =
        soldierBody && soldierBody->transform().childCount() > 0 ? &soldierBody->transform().GetChild(0) : nullptr;
    if (isMine() && firstPersonView)
        if (auto arms = firstPersonView->transform().Find("Arms")) Dress(*arms, TeamArms(playerTeam));
    if (figure && (playerTeam == 1 || playerTeam == 2)) Dress(*figure, TeamBody(playerTeam));
    // In a nation match the flag depends on whether the soldier is friend or enemy, so
    // DostDusmanIsimUpdate sets it instead.
    if (figure && !nationFight) SetSleeveFlag(*figure, ulkeInt);
    if (nameLabel) nameLabel->gameObject().SetActive(!isMine());
    StartRoutine(DostDusmanIsimUpdate(), "DostDusmanIsimUpdate");
}

// Repeats the label and uniform work, so a later change of team or name still shows. A pass takes
// 2 s, or 1 + 2 = 3 s for another player's labelled soldier in a nation match.
Routine PlayerNetwork::DostDusmanIsimUpdate() {
    while (true) {
        if (!isMine() && nameLabel) {
            bool enemy = IsEnemy(playerTeam, GameSettings::ourTeam) || FreeForAll();
            // Only the colour is used here, so the killed argument is simply false; UpdateLooks
            // decides whether the label shows.
            NameLabelLook look = NameLabelFor(false, playerTeam, GameSettings::ourTeam, FreeForAll());
            nameLabel->color = look.color;
            if (!nationFight) {
                nameLabel->text = name();
            } else {
                // The tables hold four names, indexed by the owner's actor number: beyond them the
                // label stays empty.
                static const std::string kNoName;
                nameLabel->text = Checked(enemy ? rakipIsimler : dostIsimler, playerID, kNoName, "nation name");
                // Uniforms are relative to the viewer: enemies wear B and friends A on each
                // client, whatever their team number.
                Uniform uniform = enemy ? Uniform::B : Uniform::A;
                if (soldierBody && soldierBody->transform().childCount() > 0) {
                    Transform& figure = soldierBody->transform().GetChild(0);
                    Dress(figure, UniformBody(uniform));
                    SetSleeveFlag(figure, enemy ? rakipUlkeInt : ulkeInt);
                }
                co_await Seconds{1};
            }
        }
        // This wait must stay outside the condition: on the owner's copy the branch is skipped,
        // and without it the loop would never yield.
        co_await Seconds{2};
    }
}

void PlayerNetwork::UpdateLooks() {
    if (!isMine() && nameLabel) {
        NameLabelLook look = NameLabelFor(playerKilled, playerTeam, GameSettings::ourTeam, FreeForAll());
        if (nameLabel->enabled() != look.shown) nameLabel->SetEnabled(look.shown);
    }
    // The owner's state is read from its controller, or 0 without one; other copies use the state
    // held in remoteMovementState.
    int state = isMine() ? (fpsController_ ? fpsController_->movementState : 0) : remoteMovementState;
    if (playerKilled) {
        // The step routine is not stopped by death, so a clip it starts afterwards is cut off at
        // the next call.
        if (walkingAudio && walkingAudio->isPlaying()) walkingAudio->Stop();
    } else if (state != movementStateLocal) {
        movementStateLocal = state;
        PlayWalkingSound();
    }
}

void PlayerNetwork::PlayWalkingSound() {
    // The old loop is stopped before a new one starts, or two sets of footsteps would overlap.
    StopRoutine(steps_);
    stepLength = 0;
    StepSpeeds speeds;
    if (fpsController_)
        speeds = {fpsController_->walkSpeed, fpsController_->runSpeed, fpsController_->walkSpeed / 2,
                  fpsController_->ladderSpeed};
    float interval = StepInterval(movementStateLocal, speeds);
    // A state without steps gives no positive interval, so no loop starts and stepLength stays 0.
    if (interval <= 0) return;
    stepLength = interval;
    // The values are passed as parameters, not captured: a coroutine copies its parameters into
    // its frame, while captures would die with the temporary lambda. With an interval of 0.5 s,
    // steps fall at about 0.09, 0.59 and 1.09 s.
    steps_ = StartRoutine([](PlayerNetwork* self, float every) -> Routine {
        co_await Seconds{0.09f};
        while (true) {
            self->PlayWalkingSoundInvoke();
            co_await Seconds{every};
        }
    }(this, interval));
}

void PlayerNetwork::PlayWalkingSoundInvoke() {
    if (!walkingAudio) return;
    // Stopping comes before the movement test, so a soldier that has halted falls silent at its
    // next step.
    walkingAudio->Stop();
    bool moving = (fpsController_ && fpsController_->isMoving && isMine()) ||
                  (soldierAnimation() && soldierAnimation()->isMoving && !isMine());
    if (!moving) return;
    // The ladder state, 4, wins over water: a soldier climbing inside a water zone uses the ladder
    // sounds.
    const auto& list = movementStateLocal == 4 ? ladderSounds : onWater ? walkingSoundsWater : walkingSounds;
    int i = StepClip(static_cast<int>(list.size()), Random::Range(0.0f, 1.0f));
    // A negative index means there is no clip to play, and it must be caught before the cast to
    // size_t turns it into a huge one.
    if (i < 0) return;
    walkingAudio->clip = list[static_cast<size_t>(i)];
    walkingAudio->volume = SoundController::EffectsVolume();
    walkingAudio->Play();
}

void PlayerNetwork::PlayHitSound() {
    if (!playerAudio) return;
    // Cuts off the previous hit sound, so quick hits restart the sound; this happens even when
    // there is no clip to follow.
    playerAudio->Stop();
    if (hitSound.empty()) return;
    // The empty list was turned away above, so there is at least one clip to pick from.
    playerAudio->clip = hitSound[static_cast<size_t>(Random::Range(0, static_cast<int>(hitSound.size())))];
    playerAudio->volume = SoundController::EffectsVolume();
    playerAudio->Play();
}

}  // namespace fv
