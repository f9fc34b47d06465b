/*
 * Runs one link of a campaign level's spawner chain and the manager that picks which chain is
 * live. Enabling a spawner starts two polling routines, one finding the player and one watching
 * the distance; the second hands over to the spawning routine, which releases the waves, passes
 * control to a door or to the next spawner and switches its own object off. The manager clears the
 * level's spawners and doors before it turns one chain on, so a restart begins from a known state.
 */
#include "game/ai/campaign/spawner_proximity.h"

#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "game/ai/campaign/enemy_pooling.h"
#include "game/ai/campaign/traps.h"
#include "game/core/sound_controller.h"
#include "game/player/hit_box.h"

namespace fv {

namespace RilvexAI {

namespace {

void BattleMusic(bool on) {
    if (SoundController::Static) SoundController::Static->BackgroundMusic_Singleplayer(on);
}

}  // namespace

void SpawnerProximity::OnEnable() {
    // Despite its name this is the running count of waves left; `repeatTime` stays untouched, so
    // enabling the spawner again gives the full number.
    originrepeatTime = repeatTime;
    myTransform = Ref<Transform>(&transform());
    StartRoutine(PlayerBul(), "PlayerBul");
    StartRoutine(CheckDistance(), "CheckDistance");
}

void SpawnerProximity::OnDisable() {
    // Its routines end with its object; a disabled spawner starts over when enabled again.
    spawning_ = false;
}

Routine SpawnerProximity::PlayerBul() {
    // Tries again every half second, since the player may not exist yet. A player found earlier is
    // kept.
    while (!playerTransform) {
        if (auto player = Object::FindWithTag(tags::kPlayer)) playerTransform = Ref<Transform>(&player->transform());
        if (playerTransform) break;
        co_await Seconds(0.5f);
    }
}

Routine SpawnerProximity::CheckDistance() {
    for (;;) {
        // Until `PlayerBul` has found a player this stays false and the loop only waits.
        if (playerTransform && glm::distance(transform().position(), playerTransform->position()) < proximity) {
            StartRoutine(SpawnObjects(), "SpawnObjects");
            // Ending here keeps it to one set of waves per enabling.
            co_return;
        }
        co_await Seconds(0.5f);
    }
}

Routine SpawnerProximity::SpawnObjects() {
    spawning_ = true;
    BattleMusic(true);
    // With no waves asked for, it goes straight on to the door or the next spawner.
    if (originrepeatTime <= 0) {
        co_await Seconds(0.1f);
    } else {
        for (;;) {
            // The list also bounds the wave: 5 asked for with 3 entries releases 3.
            for (int i = 0; i < numberToSpawn && i < static_cast<int>(enemy.size()); ++i) {
                if (!spawnPoints.empty()) {
                    const auto& point =
                        spawnPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnPoints.size())))];
                    int kind = static_cast<int>(enemy[static_cast<size_t>(i)]);
                    if (point && kind >= 0 && kind < kEnemyKinds && Enemy_Pooling::Instance)
                        Enemy_Pooling::Instance->SpawnEnemy(point->position(), kind);
                }
                co_await EndOfFrame{};
                co_await Seconds(Random::Range(minDelay, maxDelay));
            }
            co_await Seconds(nextActiveDelay);
            // With `repeatTime` 2 the count goes to 1 and a second wave runs, then to 0 and the
            // loop ends. The pause above follows the last wave too.
            if (--originrepeatTime > 0) continue;
            co_await Seconds(0.1f);
            break;
        }
    }
    // A door link stops the battle music; a link to another spawner leaves it playing.
    if (isDoor && doorScript) {
        BattleMusic(false);
        doorScript->SetEnabled(true);
        if (doorScript->collider) doorScript->collider->SetEnabled(true);
    } else if (!isDoor && nextToActive) {
        nextToActive->SetActive(true);
    }
    // Must come last, because switching the object off also ends this routine.
    gameObject().SetActive(false);
}

}  // namespace RilvexAI

void MonsterSpawnerManager::ActivateSpawner(int spawnerID) {
    for (auto& s : allSpawners)
        if (s) s->SetActive(false);
    CloseDoors();
    // The chosen spawner is switched off here as well, so switching it on below runs its
    // `OnEnable` afresh. An ID out of range leaves all of these off.
    for (auto& s : spawners)
        if (s) s->SetActive(false);
    if (spawnerID >= 0 && spawnerID < static_cast<int>(spawners.size()) && spawners[static_cast<size_t>(spawnerID)])
        spawners[static_cast<size_t>(spawnerID)]->SetActive(true);
}

void MonsterSpawnerManager::DeacticeAllSpawners() {
    for (auto& s : allSpawners)
        if (s) s->SetActive(false);
}

void MonsterSpawnerManager::CloseDoors() {
    for (auto& door : doors)
        if (door) door->Close();
}

}  // namespace fv
