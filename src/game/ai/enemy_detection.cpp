/*
 * Update drives a scan that does its work only once checkRate has passed, and for a networked
 * enemy only on the master. The networked scan gathers living candidates of other sides into
 * `enemies`, takes the nearest and hands it to CanPotentialTargetBeSeen; the single-player scan
 * hands over objects tagged as the player. Results leave as events on Enemy_Master, either a
 * target to pursue or a lost one. `quickFind` changes both the search and the sight test, and is
 * set by a timed routine that every enable starts afresh.
 */
#include "game/ai/enemy_detection.h"

#include "engine/base/random.h"
#include "game/ai/bot_calls.h"
#include "game/ai/bot_ids.h"
#include "game/ai/enemy_attack.h"
#include "game/ai/enemy_health.h"
#include "game/match/player_network_info.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"
#include "services/rooms/rooms.h"

namespace fv::RilvexAI {

// On false `health` is left as it was, so callers test the result before reading it.
bool TargetHealth(const Object& target, int& health) {
    if (auto h = target.Get<Enemy_Health>()) {
        health = h->enemyHealth;
        return true;
    }
    if (auto s = target.Get<PlayerNetwork>()) {
        health = s->currentHP;
        return true;
    }
    return false;
}

bool SideOf(const Object& o, int& team) {
    // A soldier's side is its player's, as the room holds it now: the soldier may have come into
    // the match after the match last listed who is in it.
    if (auto soldier = o.Get<PlayerNetwork>()) {
        const rooms::Player* owner = rooms::Rooms::client().FindPlayer(soldier->playerID);
        // The soldier's own playerTeam stands in when the room no longer knows the player or holds
        // no team for them.
        team = owner ? owner->props.Get<int>(keys::kTeam).Or(soldier->playerTeam) : soldier->playerTeam;
        return true;
    }
    auto info = o.Get<PlayerNetworkInfo>();
    if (!info) return false;
    team = info->teamID;
    return true;
}

void Enemy_Detection::OnEnable() {
    enemies.clear();
    enemyMaster = Get<Enemy_Master>();
    // A re-enabled enemy may still hold the target of its former life, so that is dropped before
    // the first scan.
    if (enemyMaster) enemyMaster->CallEventEnemyLostTarget();
    enemyAttack = Get<Enemy_Attack>();
    if (enemyMaster && enemyMaster->networked) _playerNetworkInfo = Get<PlayerNetworkInfo>();
    myTransform = Ref<Transform>(&transform());
    if (!head) head = myTransform;
    checkRate = Random::Range(0.3f, 0.5f);
    StartRoutine(QuickFindStart(), "QuickFindStart");
    // Death switches this component off, which also runs OnDisable and so ends the subscription
    // made here.
    if (enemyMaster) listen_.Listen(*this, enemyMaster->EventEnemyDie, [this] { SetEnabled(false); });
}

void Enemy_Detection::OnDisable() {
    ++window_;  // the open window's routine ends without effect; the next enable opens a new one
    listen_.DropAll();
}

Routine Enemy_Detection::QuickFindStart() {
    // Each wait remembers its own number. Enable gives 1, a disable within 2 s makes it 2, the
    // next enable 3: the first routine wakes with 1, sees 3 and leaves `quickFind` false.
    int window = ++window_;
    quickFind = false;
    co_await Seconds{2};
    if (window == window_) quickFind = true;
}

void Enemy_Detection::Update() {
    if (enemyMaster && !enemyMaster->stopAI) CarryOutDetection();
}

void Enemy_Detection::CarryOutDetection() {
    if (!enemyMaster) return;
    if (enemyMaster->networked) {
        if (IsMaster(enemyMaster->pv)) NetworkedScan();
    } else {
        SinglePlayerScan();
    }
}

void Enemy_Detection::NetworkedScan() {
    float now = static_cast<float>(Time::time());
    if (now <= nextCheck) return;
    // Set before any early return below, so a scan that finds nothing still waits its turn: at
    // 10.0 s with a rate of 0.4 the next one comes after 10.4 s.
    nextCheck = now + checkRate;
    auto colliders = Physics::OverlapSphere(myTransform->position(), detecRadius, playerLayer);
    if (colliders.empty()) return enemyMaster->CallEventEnemyLostTarget();
    // While the attack's timer is at 0.3 or more, no new target is chosen or announced. The
    // empty-sphere test stands above this, so a loss is still reported meanwhile.
    if (enemyAttack && enemyAttack->readyToFireTimer >= 0.3f) return;
    int ownTeam = _playerNetworkInfo ? _playerNetworkInfo->teamID : 0;
    enemies.clear();
    for (auto& c : colliders) {
        if (!c) continue;
        Object& o = c->gameObject();
        // Every soldier counts: only the local one carries the tag "Player" on its own client.
        if (!o.CompareTag(tags::kPlayer) && !o.Get<PlayerNetwork>()) continue;
        int side = 0;
        if (!SideOf(o, side) || side == ownTeam) continue;
        int health = 0;
        if (TargetHealth(o, health) && health >= 1) enemies.emplace_back(&o.transform());
    }
    // With no candidates this is the target of an earlier scan, which may have died since; that is
    // why its health is read again below.
    nearEnemyTransform = GetClosestEnemy();
    if (!nearEnemyTransform) return;
    int health = 0;
    if (!TargetHealth(nearEnemyTransform->gameObject(), health)) return;
    if (health > 0)
        CanPotentialTargetBeSeen(nearEnemyTransform);
    else
        enemyMaster->CallEventEnemyLostTarget();
}

void Enemy_Detection::SinglePlayerScan() {
    float now = static_cast<float>(Time::time());
    if (now <= nextCheck) return;
    nextCheck = now + checkRate;
    if (quickFind) {
        // The tag search runs only until it finds a player; later scans use the cached transform
        // and need no sphere query.
        if (!_cachedPlayerTransform)
            if (auto player = Object::FindWithTag(tags::kPlayer))
                _cachedPlayerTransform = Ref<Transform>(&player->transform());
        if (_cachedPlayerTransform) CanPotentialTargetBeSeen(_cachedPlayerTransform);
        return;
    }
    auto colliders = Physics::OverlapSphere(myTransform->position(), detecRadius, playerLayer);
    if (colliders.empty()) return enemyMaster->CallEventEnemyLostTarget();
    for (auto& c : colliders)
        if (c && c->CompareTag(tags::kPlayer) && CanPotentialTargetBeSeen(Ref<Transform>(&c->transform()))) return;
}

Ref<Transform> Enemy_Detection::GetClosestEnemy() {
    float best = kInfinity;
    Vec3 at = myTransform ? myTransform->position() : transform().position();
    bool found = false;
    for (auto& e : enemies) {
        if (!e) continue;
        float d = glm::length(e->position() - at);
        // The strict comparison keeps the first of two equally distant candidates.
        if (!found || d < best) {
            best = d;
            tMin = e;
            found = true;
        }
    }
    return tMin;
}

bool Enemy_Detection::CanPotentialTargetBeSeen(const Ref<Transform>& potentialTarget) {
    if (!potentialTarget) return false;
    if (quickFind) {
        enemyMaster->CallEventEnemySetNavTarget(potentialTarget);
        return true;
    }
    Vec3 from = head ? head->position() : transform().position();
    // Aim at the chest, not the feet, so a low kerb does not hide a whole soldier.
    Vec3 to = potentialTarget->position() + Vec3(0, 1.2f, 0);
    // Sight is proved by hitting the target itself, so a line that meets nothing counts as a lost
    // target. A line stopped by something else returns false without raising any event.
    if (!Physics::Linecast(from, to, hit, sightLayer, QueryTriggers::Ignore)) {
        enemyMaster->CallEventEnemyLostTarget();
        return false;
    }
    Transform* seen = hit.transform.Get();
    // The collider hit may belong to a limb deep in the target's hierarchy, so the climb through
    // the parents looks for the target's own transform.
    for (Transform* t = seen; t; t = t->parent().Get())
        if (t == potentialTarget.Get()) {
            enemyMaster->CallEventEnemySetNavTarget(potentialTarget);
            return true;
        }
    return false;
}

}  // namespace fv::RilvexAI
