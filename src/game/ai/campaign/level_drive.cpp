#include "game/ai/campaign/level_drive.h"

#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"
#include "engine/ui/driver.h"
#include "game/ai/campaign/checkpoints.h"
#include "game/ai/campaign/enemy_pooling.h"
#include "game/ai/campaign/level_hud.h"
#include "game/ai/campaign/level_player.h"
#include "game/ai/campaign/pickups.h"
#include "game/ai/campaign/spawner_proximity.h"
#include "game/ai/campaign/traps.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_reset.h"
#include "game/match/session/combo_manager.h"
#include "game/player/fps_weapon.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "tools/drive/driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace fv {

namespace {

// The autoplayer's fingers; the driver's own tap finger is 63.
constexpr int kStickFinger = 60;
constexpr int kLookFinger = 61;
constexpr int kFireFinger = 62;
constexpr int kTapFinger = 63;

void Press(InputEvent::Kind kind, int finger, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.id = finger;
    e.position = at;
    Input::Push(std::move(e));
}

float Yaw(Vec3 v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

float Wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

/// A finger held down and moved: it lifts when asked, or comes down again when it has run far.
struct Finger {
    int id;
    Vec2 home;
    Vec2 at{0};
    bool down = false;
    void Hold(Vec2 to) {
        if (!down) {
            Press(InputEvent::Kind::TouchDown, id, home);
            at = home;
            down = true;
            return;
        }
        at = to;
        Press(InputEvent::Kind::TouchMove, id, at);
    }
    void Lift() {
        if (!down) return;
        Press(InputEvent::Kind::TouchUp, id, at);
        down = false;
    }
};

using RilvexAI::Enemy_Health;

/// The level's living monsters: the enemies of the scene that no room runs.
std::vector<Ref<Enemy_Health>> LivingMonsters() {
    auto all = Object::FindObjectsOfType<Enemy_Health>();
    std::erase_if(
        all, [](const Ref<Enemy_Health>& m) { return !m->isLive || !m->enemyMaster || m->enemyMaster->networked; });
    return all;
}

/// The nearest living monster the player can see, and the point to aim at on it.
Ref<Enemy_Health> Target(Vec3 eye, Vec3& aim) {
    Ref<Enemy_Health> best;
    float nearest = 40;
    for (auto& m : LivingMonsters()) {
        auto reset = m->Get<RilvexAI::Enemy_Reset>();
        if (!reset) continue;
        for (auto& box : reset->hitBox) {
            if (!box || !box->enabled()) continue;
            Vec3 point = box->transform().position() + box->transform().rotation() * box->center();
            float d = glm::distance(eye, point);
            if (d >= nearest) continue;
            RaycastHit hit;
            bool clear = !Physics::Linecast(eye, point, hit, kDefaultRaycastLayers, QueryTriggers::Ignore) ||
                         (hit.collider && hit.collider->gameObject().CompareTag(tags::kHitBox));
            if (!clear) continue;
            nearest = d;
            best = m;
            aim = point;
            break;
        }
    }
    return best;
}

Ref<Enemy_Health> NearestLiving(Vec3 from) {
    Ref<Enemy_Health> best;
    float nearest = 1e9f;
    for (auto& m : LivingMonsters()) {
        float d = glm::distance(from, m->transform().position());
        if (d < nearest) nearest = d, best = m;
    }
    return best;
}

/// The nearest ammunition pick-up when the held weapon runs low, else none.
Ref<CollectAmmo> NearestAmmo(Vec3 from, const Ref<PlayerWeapons>& weapons,
                             const std::vector<const CollectAmmo*>& passed) {
    if (!weapons || !weapons->currentSelectedWeapon) return {};
    auto& w = *weapons->currentSelectedWeapon;
    if (w.Reserve() > w.ClipCapacity()) return {};
    Ref<CollectAmmo> best;
    float nearest = 60;
    // Only what can be seen: ammunition behind a shut gate is no way on.
    Vec3 eye = from + Vec3(0, 1.6f, 0);
    for (auto& p : Object::FindObjectsOfType<CollectAmmo>()) {
        if (!p->ammo || std::find(passed.begin(), passed.end(), p.Get()) != passed.end()) continue;
        Vec3 at = p->transform().position() + Vec3(0, 0.4f, 0);
        float d = glm::distance(from, at);
        if (d >= nearest || Physics::Linecast(eye, at, kDefaultRaycastLayers, QueryTriggers::Ignore)) continue;
        nearest = d;
        best = p;
    }
    return best;
}

bool Shown(const char* what) {
    return ui::driver::Locate(what).ok;
}

void Tap(drive::Driver& d, const char* what) {
    auto target = ui::driver::Locate(what);
    if (!target.ok) return;
    Press(InputEvent::Kind::TouchDown, kTapFinger, target.position);
    d.Frames(1);
    Press(InputEvent::Kind::TouchUp, kTapFinger, target.position);
    d.Frames(1);
}

/// The spawner whose waves are being let out, if any.
Ref<RilvexAI::SpawnerProximity> WaveUnderWay() {
    if (auto spawners = MonsterSpawnerManager::instance)
        for (auto& s : spawners->allSpawners)
            if (s && s->activeSelf())
                if (auto spawner = s->Get<RilvexAI::SpawnerProximity>(); spawner && spawner->spawning()) return spawner;
    return {};
}

}  // namespace

bool LevelIsLoaded() {
    return static_cast<bool>(SingleLevelHud::Static);
}

drive::Reply AutoplayLevel(drive::Driver& d, double seconds) {
    if (!SingleLevelHud::Static) return drive::Reply::Error("no campaign level is loaded");
    // On a desktop the stand-in owns the look; the autoplayer's fingers are a phone's.
    if (!Input::touchDevice()) return drive::Reply::Error("autoplay plays by touches: run with --touch");
    Vec2 screen = Input::screenSize();
    Finger stick{kStickFinger, {screen.y * 0.2f, screen.y * 0.2f}};
    Finger look{kLookFinger, {screen.x * 0.62f, screen.y * 0.55f}};
    Vec2 fireAt{0};
    bool firing = false;
    Vec3 lastPlace{0};
    float stuck = 0, sinceJump = 0;
    // Stuck on a corner that a jump does not clear: a step aside, to alternate sides.
    float wedged = 0, aside = 0, asideWay = 1;
    Vec3 wedgedFrom{0};
    std::vector<const CollectAmmo*> passed;
    std::vector<std::pair<const CollectAmmo*, float>> chased;  // seconds spent going for each
    int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames; ++f) {
        auto hud = SingleLevelHud::Static;
        if (!hud || hud->finishing()) break;
        if (Shown("SinglePlayer_Start")) Tap(d, "SinglePlayer_Start");
        if (Shown("Respawn")) Tap(d, "Respawn");
        // Between lives: past the interstitial, on into the fight.
        if (Shown("CloseAd")) Tap(d, "CloseAd");
        if (Shown("native_SpawnButton")) Tap(d, "native_SpawnButton");
        auto soldier = level::LocalSoldier();
        if (!soldier || soldier->playerKilled || !hud->inGamePanel || !hud->inGamePanel->activeInHierarchy()) {
            stick.Lift();
            look.Lift();
            if (firing) Press(InputEvent::Kind::TouchUp, kFireFinger, fireAt), firing = false;
            d.Frames(1);
            continue;
        }
        auto weapons = soldier->playerWeapons;
        Ref<Transform> camera = weapons ? weapons->playerCamera : Ref<Transform>();
        Vec3 eye = camera ? camera->position() : soldier->transform().position() + Vec3(0, 1.6f, 0);
        Vec3 forward = camera ? camera->forward() : soldier->transform().forward();

        Vec3 aim{0};
        auto target = Target(eye, aim);
        Vec3 walkTo = soldier->transform().position();
        bool walk = false;
        Ref<Enemy_Health> hidden = target ? Ref<Enemy_Health>() : NearestLiving(soldier->transform().position());
        Ref<CollectAmmo> ammo = NearestAmmo(soldier->transform().position(), weapons, passed);
        // One that cannot be reached in a few seconds all told (a drop inside a wall, or one that
        // drops out of sight as the view turns to it) is passed by.
        if (ammo) {
            auto it = std::find_if(chased.begin(), chased.end(), [&](auto& c) { return c.first == ammo.Get(); });
            if (it == chased.end()) it = chased.insert(chased.end(), {ammo.Get(), 0.0f});
            it->second += 1.0f / 60;
            if (it->second > 6) passed.push_back(ammo.Get()), ammo = {};
        }
        auto towards = [&](Vec3 to) {
            NavMeshPath path;
            if (NavMesh::CalculatePath(soldier->transform().position(), to, kAllAreas, path))
                for (Vec3 corner : path.corners)
                    if (glm::distance(corner, soldier->transform().position()) > 1.2f) return corner;
            return to;
        };
        if (ammo && !target) {
            // Short of rounds: the nearest ammunition first.
            walk = true;
            walkTo = towards(ammo->transform().position());
            aim = walkTo;
            aim.y = eye.y;
        } else if (target) {
            walk = glm::distance(eye, aim) > 9;
            walkTo = target->transform().position();
        } else if (hidden) {
            // A monster out of sight: go and find it, or the waves never end.
            walk = true;
            walkTo = towards(hidden->transform().position());
            aim = walkTo;
            aim.y = eye.y;
        } else if (auto fight = WaveUnderWay()) {
            // Waves still to come: hold the middle of their room rather than wait at the gate,
            // where the last of them come in.
            Vec3 centre = fight->transform().position();
            walk = glm::distance(Vec2(centre.x, centre.z),
                                 Vec2(soldier->transform().position().x, soldier->transform().position().z)) > 3;
            walkTo = towards(centre);
            aim = walkTo + Vec3(0, 1.6f, 0);
            aim.y = eye.y;
        } else if (auto manager = CheckpointManager::Instance) {
            Ref<Transform> goal = manager->currentGoalCheckpoint;
            if (!goal && !manager->checkpoints.empty()) goal = manager->checkpoints.back();
            if (goal) {
                walkTo = towards(goal->position());
                walk = true;
                aim = walkTo + Vec3(0, 1.6f, 0);
                aim.y = eye.y;
            }
        }
        // The look finger turns the view towards the aim, a little at a time.
        Vec3 want = aim - eye;
        float yawError = Wrap(Yaw(want) - Yaw(forward));
        float pitchWant = glm::degrees(std::atan2(want.y, glm::length(Vec2(want.x, want.z))));
        float pitchNow = glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
        float pitchError = pitchWant - pitchNow;
        Vec2 drag{std::clamp(yawError * 1.8f, -36.0f, 36.0f), std::clamp(pitchError * 1.8f, -24.0f, 24.0f)};
        // The first finger down on the right half is the look: it comes down again, near its home,
        // only while the fire finger is up, or the fire finger would take the look over.
        bool farOut =
            std::abs(look.at.x - look.home.x) > screen.x * 0.3f || std::abs(look.at.y - look.home.y) > screen.y * 0.35f;
        if (look.down && farOut) {
            if (firing) Press(InputEvent::Kind::TouchUp, kFireFinger, fireAt), firing = false;
            look.Lift();
        } else {
            look.Hold(look.at + drag);
        }
        // The stick walks ahead once the view is roughly on the way.
        if (walk && aside > 0) {
            aside -= 1.0f / 60;
            stick.Hold(stick.home + Vec2(asideWay, -0.3f) * 75.0f);
        } else if (walk) {
            Vec3 way = walkTo - soldier->transform().position();
            float off = Wrap(Yaw(way) - Yaw(soldier->transform().forward()));
            float ahead = std::cos(glm::radians(off)), side = std::sin(glm::radians(off));
            stick.Hold(stick.home + Vec2(side, std::max(ahead, 0.2f)) * 75.0f);
        } else if (target && glm::length(Vec2(aim.x - eye.x, aim.z - eye.z)) < 3) {
            // Too close to aim at: step back while turning to it.
            stick.Hold(stick.home + Vec2(0, -75));
        } else {
            stick.Lift();
        }
        // Fire while the sights are on a monster.
        bool empty = weapons && weapons->currentSelectedWeapon && weapons->currentSelectedWeapon->Clip() <= 0;
        bool dry = empty && weapons->currentSelectedWeapon->Reserve() <= 0;
        bool onTarget = target && !empty && std::abs(yawError) < 4 && std::abs(pitchError) < 5;
        if (onTarget && !firing && look.down) {
            auto fire = ui::driver::Locate("Fire");
            if (fire.ok) {
                fireAt = fire.position;
                Press(InputEvent::Kind::TouchDown, kFireFinger, fireAt);
                firing = true;
            }
        } else if (!onTarget && firing) {
            Press(InputEvent::Kind::TouchUp, kFireFinger, fireAt);
            firing = false;
        }
        // An empty clip: the trigger is let go, then the reload pressed; with nothing left to
        // load, the other weapon.
        if (empty && !firing && f % 30 == 0) Tap(d, dry ? "Weapon" : "Reload");
        // The sidearm is for a dry main weapon: back to the main one once it has rounds again
        // (a respawn fills it).
        if (!firing && f % 30 == 15 && weapons && weapons->currentSelectedWeapon && !empty) {
            Ref<FPSWeapon> main;
            if (weapons->selectedPrimary >= 0 &&
                weapons->selectedPrimary < static_cast<int>(weapons->primaryWeapons.size()))
                if (auto& set = weapons->primaryWeapons[static_cast<size_t>(weapons->selectedPrimary)])
                    main = set->firstPersonWeapon;
            if (main && main != weapons->currentSelectedWeapon && main->Clip() + main->Reserve() > 0) Tap(d, "Weapon");
        }
        // A wall or a crate in the way: a jump, now and then.
        Vec3 place = soldier->transform().position();
        stuck = walk && glm::distance(place, lastPlace) < 0.02f ? stuck + 1.0f / 60 : 0;
        sinceJump += 1.0f / 60;
        if (stuck > 0.8f && sinceJump > 1.5f) {
            Tap(d, "Jump");
            sinceJump = 0;
        }
        // Walking for three seconds without getting anywhere (a corner the path cuts closer than a
        // body can, with the way on flipping from side to side): a step aside.
        wedged = walk ? wedged + 1.0f / 60 : 0;
        if (wedged < 1.0f / 60) wedgedFrom = place;
        if (wedged > 3) {
            if (glm::distance(place, wedgedFrom) < 0.8f) {
                aside = 0.8f;
                asideWay = -asideWay;
            }
            wedged = 0;
        }
        lastPlace = place;
        d.Frames(1);
    }
    stick.Lift();
    look.Lift();
    if (firing) Press(InputEvent::Kind::TouchUp, kFireFinger, fireAt);
    d.Frames(1);
    return drive::Reply::Ok();
}

namespace {

std::optional<std::string> LevelValue(const std::string& key) {
    auto hud = SingleLevelHud::Static;
    if (!hud) return std::nullopt;
    if (key == "out") return std::to_string(Enemy_Pooling::Instance ? Enemy_Pooling::Instance->ActiveCount() : 0);
    // The match's counters until the finish books them; what the finish booked afterwards.
    auto session = MatchSession::Static;
    if (key == "kills") return std::to_string(RewardSystem::Static ? RewardSystem::Static->killSayisi : 0);
    if (key == "deaths")
        return std::to_string(hud->finishing() ? hud->bookedDeaths : session ? session->_matchDeathsStat : 0);
    if (key == "coins")
        return std::to_string(hud->finishing() ? hud->bookedCoins : session ? session->GetMatchCoins() : 0);
    if (key == "experience")
        return std::to_string(hud->finishing() ? hud->bookedExperience : session ? session->GetMatchEXP() : 0);
    if (key == "finished") return hud->finishing() ? "true" : "false";
    if (key == "checkpoint") return std::to_string(CheckpointManager::savedCheckPointID);
    if (key == "goal") {
        auto manager = CheckpointManager::Instance;
        if (!manager || !manager->currentGoalCheckpoint) return std::nullopt;
        for (size_t i = 0; i < manager->checkpoints.size(); ++i)
            if (manager->checkpoints[i] == manager->currentGoalCheckpoint) return std::to_string(i);
        return std::nullopt;
    }
    if (key == "doors") {
        // Each door as 0 closed, 1 armed, 2 open.
        std::string out = "[";
        if (auto manager = MonsterSpawnerManager::instance)
            for (size_t i = 0; i < manager->doors.size(); ++i) {
                auto& door = manager->doors[i];
                int state = !door ? 0 : door->isOpen() ? 2 : door->collider && door->collider->enabled() ? 1 : 0;
                out += (i ? "," : "") + std::to_string(state);
            }
        return out + "]";
    }
    throw std::invalid_argument(
        "level knows out, kills, deaths, coins, experience, finished, checkpoint, goal and doors");
}

}  // namespace

void AddLevelDriveCommands(drive::Driver& driver) {
    driver.AddSource("level", {[](const drive::Args& keys) -> std::optional<std::string> {
                                   if (keys.size() != 1) throw std::invalid_argument("level takes one key");
                                   return LevelValue(keys[0]);
                               },
                               // `set level hurt N`: the soldier takes N as from a monster.
                               [](const drive::Args& keys, const std::string& json) {
                                   if (keys.size() != 1 || keys[0] != "hurt")
                                       return drive::Reply::Error("level sets only hurt");
                                   auto soldier = level::LocalSoldier();
                                   if (!soldier) return drive::Reply::Error("no soldier is in the level");
                                   soldier->DamageGhost(std::array<float, 2>{std::stof(json), 0},
                                                        soldier->transform().position());
                                   return drive::Reply::Ok();
                               }});
}

}  // namespace fv
