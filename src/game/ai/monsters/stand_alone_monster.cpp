/*
 * Drives a monster by a state string: idle picks a goal, walk leads there, search waits, and then
 * idle follows again. CheckSight is what starts a chase, called by PlayerForAI's trigger or by
 * Update at the end of a hunt. Start has to run first, since it fetches the nav agent, without
 * which Update does nothing.
 */
#include "game/ai/monsters/stand_alone_monster.h"

#include "engine/animation/animator.h"
#include "engine/audio/source.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"

namespace fv {

namespace {

// Draws from the enclosing cube until a point falls within the ball, which spreads the points
// evenly through it. About half of the draws pass.
Vec3 InsideUnitSphere() {
    for (;;) {
        Vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1) return p;
    }
}

}  // namespace

void Monster::Start() {
    nav = Get<NavMeshAgent>();
    if (nav) nav->speed = regularSpeed;
    sound = Get<AudioSource>();
    anim = Get<Animator>();
    if (anim) anim->speed = regularAnimSpeed;
    Receive<std::string>("FootStep", [this](const std::string& side) { FootStep(side == "right" ? 1 : 0); });
}

void Monster::CheckSight() {
    if (!alive || !eyes || !player) return;
    // The line ends inside the player: reaching it unhindered, or first meeting a part of it, is a sighting.
    RaycastHit hit;
    // Triggers are ignored so that a trigger volume cannot hide the player. The climb through the
    // parents lets a hit on a limb or a carried object count as the player.
    if (Physics::Linecast(eyes->position(), player->transform().position() + Vec3(0, 1.2f, 0), hit,
                          kDefaultRaycastLayers, QueryTriggers::Ignore)) {
        bool onPlayer = false;
        for (Ref<Transform> t = hit.transform; t && !onPlayer; t = t->parent())
            onPlayer = t->gameObject().name() == "Player" || t.Get() == &player->transform();
        if (!onPlayer) return;
    }
    state = "chase";
    if (nav) nav->speed = runSpeed;
    if (anim) anim->speed = runAnimSpeed;
    if (growl) {
        growl->pitch = 1.2f;
        growl->Play();
    }
}

void Monster::FootStep(int num) {
    if (!sound || num < 0 || num >= static_cast<int>(footSounds.size())) return;
    sound->PlayOneShot(footSounds[static_cast<size_t>(num)]);
}

void Monster::Update() {
    if (!nav) return;
    // While a path is pending the remaining distance does not yet describe the new goal, so both
    // are tested.
    auto arrived = [this] { return nav->remainingDistance() <= nav->stoppingDistance && !nav->pathPending(); };
    if (alive) {
        if (anim) anim->SetFloat("velocity", glm::length(nav->velocity()));
        if (state == "idle") {
            Vec3 r = InsideUnitSphere();
            Vec3 around = transform().position();
            if (highAlert && player) {
                around = player->transform().position();
                around += r * alertless;
                // The circle widens with each search: a hunt sets 5, so goals lie within 5, 10, 15
                // and 20. The next sum, 25, ends the alert and stays as the reach of calm
                // wandering.
                alertless += 5;
                if (alertless > 20) {
                    highAlert = false;
                    nav->speed = regularSpeed;
                    if (anim) anim->speed = regularAnimSpeed;
                }
            } else {
                around += r * alertless;
            }
            NavMeshHit hit;
            if (NavMesh::SamplePosition(around, hit, maxNavDistance, kAllAreas)) nav->SetDestination(hit.position);
            state = "walk";
        }
    }
    if (state == "walk" && arrived()) {
        wait = 2;
        state = "search";
    }
    if (state == "search") {
        if (wait > 0)
            wait -= Time::deltaTime();
        else
            state = "idle";
    }
    if (state == "chase" && player) {
        nav->SetDestination(player->transform().position());
        // Past 10 units the destination just set is kept, so the hunt heads for where the player
        // was in this frame. While takipteKal is true the distance never ends the chase.
        if (!takipteKal && glm::distance(transform().position(), player->transform().position()) > 10) state = "hunt";
    }
    if (state == "hunt" && arrived()) {
        wait = 2;
        highAlert = true;
        state = "search";
        alertless = 5;
        // Comes last, because a sighting has to replace the search state set above with chase.
        CheckSight();
    }
}

// The Monster is sought on the direct parent of the eyes, so eyes nested deeper would tell it
// nothing.
void PlayerForAI::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name() != "eyes") return;
    auto parent = other.transform().parent();
    if (!parent) return;
    if (auto monster = parent->gameObject().Get<Monster>()) monster->CheckSight();
}

const std::vector<Wave>& WaveManager::Wawes() {
    static const std::vector<Wave> waves{Wave(5), Wave(10), Wave(15), Wave(20)};
    return waves;
}

}  // namespace fv
