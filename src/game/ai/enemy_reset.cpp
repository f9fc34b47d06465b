/*
 * Brings an enemy back for its next life and shields a bot while it appears. `CallEnemyReset`
 * picks a spawn point and hands it to `EnemyReset`: a monster is reset on the spot, while for a
 * bot the master sends the position to all clients. There the master runs the full `ResetHere`,
 * and the others restore only what they need to show and hit the bot. The hit boxes' tags are set
 * apart from this, by each client from its own team.
 */
#include "game/ai/enemy_reset.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "game/ai/bot_calls.h"
#include "game/ai/bot_ids.h"
#include "game/ai/bot_match.h"
#include "game/ai/enemy_attack.h"
#include "game/ai/enemy_detection.h"
#include "game/ai/enemy_dismemberment.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_navigation.h"
#include "game/core/game_settings.h"
#include "game/match/player_network_info.h"
#include "game/player/hit_box.h"

namespace fv::RilvexAI {

void Enemy_Reset::Awake() {
    auto view = gameObject().Get<rooms::NetView>();
    if (!view) return;
    view->On<Vec3>(calls::kRemoteEnemyReset, [this](const rooms::CallInfo& info, Vec3 pos) {
        // A position from anyone but the master is dropped, since the master alone places bots.
        if (!info.senderWasMaster) return;
        RemoteEnemyReset(pos);
    });
    // The call carries no tag: each client works it out from its own `ourTeam`, so one bot can
    // have different tags on different clients.
    view->On<>(calls::kRemoteSetColliderTags,
               [this](const rooms::CallInfo&) { StartRoutine(RemoteSetColliderTags(), "RemoteSetColliderTags"); });
}

void Enemy_Reset::OnEnable() {
    LookUpParts(*this);
    if (enemyMaster && enemyMaster->networked) StartRoutine(KursunIslemez(), "KursunIslemez");
}

// Hides a bot and keeps its hit boxes off for about 2.6 s after each enable: 0.4 s before the
// effect, 0.1 s after it starts, then 21 blinks of 0.1 s.
Routine Enemy_Reset::KursunIslemez() {
    protected_ = true;
    auto boxes = [this](bool on) {
        for (auto& c : hitBox)
            if (c) c->SetEnabled(on);
    };
    auto show = [this](bool on) {
        if (characterMesh) characterMesh->SetActive(on);
    };
    boxes(false);
    show(false);
    co_await Seconds{0.4f};
    if (spawnEffectGO) spawnEffectGO->SetActive(true);
    if (spawnEffectParticle) {
        // Stopped and cleared first, so that each respawn plays the effect from its start with no
        // particles left from the last.
        spawnEffectParticle->Stop(true);
        spawnEffectParticle->Clear();
        spawnEffectParticle->Play();
    }
    show(false);
    co_await Seconds{0.1f};
    // Even steps show the figure and odd ones hide it; the last, 20, is even, so the blinking ends
    // with it visible.
    for (int i = 0; i <= 20; ++i) {
        show(i % 2 == 0);
        co_await Seconds{0.1f};
    }
    show(true);
    boxes(true);
    protected_ = false;
}

void Enemy_Reset::CallEnemyReset() {
    if (!playerNetworkInfo) playerNetworkInfo = Get<PlayerNetworkInfo>();
    if (!playerNetworkInfo) return;
    if (BotMatch* match = BotMatch::Current()) {
        // Any team other than 1 counts as team 2.
        auto points = match->SpawnPoints(playerNetworkInfo->teamID == 1 ? 1 : 2);
        // Empty references go before the draw, so the pick cannot land on one. If no point is
        // left, or there is no match, the `spanwPos` already set is used.
        std::erase_if(points, [](const Ref<Transform>& t) { return !t; });
        if (!points.empty()) spanwPos = points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))];
    }
    if (spanwPos) EnemyReset(spanwPos->position());
    // Raised even when there was no point to move to.
    if (enemyMaster) enemyMaster->CallEventEnemyReset();
}

void Enemy_Reset::EnemyReset(Vec3 pos) {
    if (!enemyMaster) LookUpParts(*this);
    if (enemyMaster && enemyMaster->networked) {
        // Only the master places a bot; the others follow its stream.
        if (IsMaster(enemyMaster->pv)) SendToAll(enemyMaster->pv, calls::kRemoteEnemyReset, false, pos);
        return;
    }
    ResetHere(pos);
}

void Enemy_Reset::ResetHere(Vec3 pos) {
    // A death during a pause leaves this set, and pursuit and wandering would both stand still.
    if (enemyMaster) enemyMaster->isNavPaused = false;
    // Pursuit, wandering and arrival switched themselves off at the death. `Enemy_NavPause` did
    // not, so it is not in the list. The agent has to be on before the `Warp` below.
    for (Component* c :
         std::initializer_list<Component*>{enemyAttack.Get(), enemyNavWander.Get(), enemyDestinationReached.Get(),
                                           enemyNavPursue.Get(), enemyDetection.Get(), navMashAgent.Get()})
        if (c) c->SetEnabled(true);
    if (navMashAgent) {
        // `Warp` moves the agent together with its place on the mesh. If it refuses, the object is
        // still put at `pos`.
        if (!navMashAgent->Warp(pos)) transform().SetPosition(pos);
    } else {
        transform().SetPosition(pos);
    }
    if (dismemberment) dismemberment->MemberObject();
}

void Enemy_Reset::RemoteEnemyReset(Vec3 pos) {
    if (!enemyMaster) LookUpParts(*this);
    // A NaN or infinite coordinate would spoil the transform and everything computed from it.
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) return;
    if (IsMaster(enemyMaster ? enemyMaster->pv : Ref<rooms::NetView>())) return ResetHere(pos);
    // On the other clients the navigation parts are not switched on: the position comes from the
    // master's stream, and a running agent would pull against it.
    if (enemyHealth) enemyHealth->enemyHealth = enemyHealth->maxHealth;
    if (dismemberment) dismemberment->MemberObject();
    if (myAnimator) myAnimator->SetEnabled(true);
    if (enemyAttack) enemyAttack->SetEnabled(true);
    if (enemyDetection) enemyDetection->SetEnabled(true);
}

void Enemy_Reset::SetColliderTags() {
    if (!enemyMaster) LookUpParts(*this);
    if (enemyMaster) SendToAll(enemyMaster->pv, calls::kRemoteSetColliderTags, true);
}

void Enemy_Reset::RefreshTagsFromTeamID() {
    if (!playerNetworkInfo) playerNetworkInfo = Get<PlayerNetworkInfo>();
    if (!playerNetworkInfo || hitBox.empty()) return;
    // On a client with `ourTeam` 1 a bot of team 1 gets `kDost`; on a client with `ourTeam` 2 the
    // same bot gets `kHitBox`. A change of either team needs a new call.
    const char* tag = playerNetworkInfo->teamID == GameSettings::ourTeam ? tags::kDost : tags::kHitBox;
    for (auto& c : hitBox)
        if (c) c->gameObject().SetTag(tag);
}

Routine Enemy_Reset::RemoteSetColliderTags() {
    // The team is read after the wait, so a `teamID` that arrives within this second still counts.
    co_await Seconds{1};
    RefreshTagsFromTeamID();
}

}  // namespace fv::RilvexAI
