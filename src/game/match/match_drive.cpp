#include "game/match/match_drive.h"

#include "game/ai/paths.h"

#include "engine/input/input.h"
#include "engine/input/stand_in.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/driver.h"
#include "game/ai/campaign/level_drive.h"
#include "game/ai/enemy_health.h"
#include "game/core/game_settings.h"
#include "game/match/player_network_info.h"
#include "game/match/room/room_controller.h"
#include "game/match/tutorial/tutorial_steps.h"
#include "game/player/hit_box.h"
#include "game/player/network/local_soldier.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "services/rooms/rooms.h"
#include "tools/drive/driver.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace fv {

namespace {

using rooms::Rooms;

constexpr const char* kPlaceWatchCamera = "PlaceWatchCamera";

nlohmann::json Json(const net::Value& v) {
    return std::visit(
        [](const auto& a) -> nlohmann::json {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, glm::vec3>) {
                return {a.x, a.y, a.z};
            } else if constexpr (std::is_same_v<T, glm::quat>) {
                return {a.x, a.y, a.z, a.w};
            } else if constexpr (std::is_same_v<T, net::PlayerId>) {
                return a.actor;
            } else if constexpr (std::is_same_v<T, net::Array>) {
                nlohmann::json out = nlohmann::json::array();
                for (const auto& item : a) out.push_back(Json(item));
                return out;
            } else {
                return a;
            }
        },
        v.data);
}

std::optional<std::string> PropertyOf(const net::Properties& props, const drive::Args& keys, const char* what) {
    if (keys.size() != 1) throw std::invalid_argument(std::string(what) + " takes one key");
    if (!props.Has(keys[0])) return std::nullopt;
    return Json(props.Get<net::Value>(keys[0]).value).dump();
}

/// The local player's kills or deaths as the room holds them; 0 outside a room.
int OwnCount(const char* key) {
    const rooms::Player* me = Rooms::client().localPlayer();
    if (!me || !Rooms::client().InRoom()) return 0;
    return me->props.Get<int>(key).Or(0);
}

/// The controller's state by name.
std::optional<std::string> MatchValue(const drive::Args& keys) {
    if (keys.size() != 1) throw std::invalid_argument("match takes one key");
    auto rc = RoomController::Static;
    if (!rc) return std::nullopt;
    const std::string& k = keys[0];
    if (k == "clock") return nlohmann::json(rc->roundTimeString).dump();
    if (k == "remaining") return nlohmann::json(rc->currentRoundTime).dump();
    if (k == "status") return std::to_string(rc->currentGameStatus);
    if (k == "cash") return std::to_string(rc->GetCash());
    if (k == "team") return std::to_string(rc->ourTeam);
    if (k == "scoreA") return std::to_string(rc->teamAScore);
    if (k == "scoreB") return std::to_string(rc->teamBScore);
    if (k == "feed") return std::to_string(rc->actionReports.size());
    if (k == "ready") return rc->doneSetup ? "true" : "false";
    if (k == "roundsEnded") return std::to_string(rc->roundsEnded);
    if (k == "players") return std::to_string(Rooms::client().players().size());
    if (k == "kills" || k == "deaths")
        return std::to_string(OwnCount(k == "kills" ? match::player::kKills : match::player::kDeaths));
    // The room clock at which the round (or end phase) runs out: the same on every client.
    if (k == "ends") return nlohmann::json(Rooms::client().roomTime() + rc->currentRoundTime).dump();
    throw std::invalid_argument(
        "match knows clock, remaining, ends, status, roundsEnded, players, kills, deaths, cash, team, scoreA, scoreB, "
        "feed "
        "and ready");
}

// ---- Autoplay ------------------------------------------------------------------------------------

/// Plays by touches: finds the nearest enemy, walks toward it with the stick, turns with the look
/// finger, and holds the fire button while the enemy is in the sights.
class AutoPlayer {
public:
    AutoPlayer() = default;
    ~AutoPlayer() { LiftAll(); }

    void Step() {
        Vec2 screen = Input::screenSize();
        auto soldier = LocalSoldierObject();
        auto pn = soldier ? soldier->Get<PlayerNetwork>() : Ref<PlayerNetwork>();
        bool alive = pn && soldier->activeInHierarchy() && !pn->playerKilled && !GameSettings::menuOpened;
        if (!alive) {
            LiftAll();
            return;
        }
        Transform* eye = pn->playerWeapons && pn->playerWeapons->playerCamera ? pn->playerWeapons->playerCamera.Get()
                                                                              : &soldier->transform();
        Vec3 from = eye->position();
        std::optional<Vec3> target = NearestEnemy(*pn, from);
        Ref<TutorialSteps> tutorial = TutorialSteps::Static;
        bool tutoring = tutorial && tutorial->tutorActive;
        if (tutoring) {
            // The tutorial's targets stand in for enemies, and its hints say what to press next.
            target = NearestTarget(from);
            if (FollowHint(*tutorial)) return;
        }

        // The stick: forward toward the enemy (or roaming), sideways for a while when stuck.
        Vec3 at = soldier->transform().position();
        // Stuck: the stick pushed and the soldier did not move (in the tutorial's yard: did not
        // move at all).
        if ((pushing_ || tutoring) && glm::length(at - lastAt_) < 0.02f)
            ++stuck_;
        else
            stuck_ = 0;
        lastAt_ = at;
        // Stuck on a low step that the ways over the mesh take in their stride: jump it. Still
        // stuck, side-step in the tutorial's yard; elsewhere walk off to a reachable point a few
        // metres away for a while and take the way again from there.
        if (jumpDown_) {
            Lift(kJumpFinger);
            jumpDown_ = false;
        } else if (stuck_ == 12 && !tutoring) {
            if (auto jump = ui::driver::Locate("Jump"); jump.ok) Press(kJumpFinger, jump.position), jumpDown_ = true;
        }
        if (stuck_ > 30 && tutoring) strafeFrames_ = 60, strafeSide_ = -strafeSide_, stuck_ = 0;
        if (stuck_ > 30) {
            // Backs away from what holds it first: the way to the nearest point of the mesh can
            // run through the very wall it faces (a narrow gap between two houses, say).
            stuck_ = 0;
            backFrames_ = 40;
            strafeSide_ = Random::Range(0, 2) == 0 ? -1 : 1;
            NavMeshHit off;
            float turn = Random::Range(0.0f, 360.0f);
            Vec3 away = Euler({0, turn, 0}) * Vec3(0, 0, Random::Range(5.0f, 9.0f));
            if (NavMesh::SamplePosition(at + away, off, 3)) detour_ = off.position, detourFrames_ = 90;
        }
        if (detourFrames_ > 0) {
            --detourFrames_;
            if (detourFrames_ == 0) detour_.reset();
        }
        Vec2 stick{0, 80};
        bool inSight = target && Visible(from, *target);
        if (target && inSight && glm::length(*target - from) < 14 && !detour_) stick.y = 0;
        if (tutoring && !tutorial->fireTutorEnded) stick.y = 0;  // past the line: stand and shoot
        if (strafeFrames_ > 0) --strafeFrames_, stick = {80.0f * static_cast<float>(strafeSide_), 30};
        if (backFrames_ > 0) --backFrames_, stick = {40.0f * static_cast<float>(strafeSide_), -80};
        Hold(kStickFinger, Vec2(110, 110), Vec2(110, 110) + stick);
        pushing_ = stick.y != 0;

        // The look: toward the enemy, or a slow sweep while none is seen.
        Vec3 forward = eye->forward();
        float yawError = 25, pitchError = 0;
        if (std::optional<Vec3> goal = detour_ ? detour_ : target) {
            // An enemy out of sight is walked to round the walls, corner by corner.
            bool direct = inSight && !detour_;
            auto corner = direct ? std::nullopt : NextCorner(at, *goal);
            Vec3 aimAt = detour_ ? *detour_ + Vec3(0, from.y - at.y, 0) : *goal;
            Vec3 to = glm::normalize((corner ? *corner + Vec3(0, from.y - at.y, 0) : aimAt) - from);
            float yawNow = glm::degrees(std::atan2(forward.x, forward.z));
            float yawWant = glm::degrees(std::atan2(to.x, to.z));
            yawError = std::remainder(yawWant - yawNow, 360.0f);
            pitchError =
                glm::degrees(std::asin(glm::clamp(to.y, -1.0f, 1.0f)) - std::asin(glm::clamp(forward.y, -1.0f, 1.0f)));
        }
        Vec2 base{screen.x * 0.75f, screen.y * 0.45f};
        if (!lookDown_ || glm::length(look_ - base) > screen.y * 0.3f) {
            Lift(kLookFinger);
            look_ = base;
            Press(kLookFinger, look_);
            lookDown_ = true;
        } else {
            look_ += Vec2(glm::clamp(yawError * 0.6f, -24.0f, 24.0f), glm::clamp(pitchError * 0.6f, -16.0f, 16.0f));
            Move(kLookFinger, look_);
        }

        // The trigger: held while the enemy is in the sights.
        bool aimed = target && inSight && !detour_ && std::abs(yawError) < 6 && std::abs(pitchError) < 8;
        auto fire = ui::driver::Locate("Fire");
        if (aimed && fire.ok) {
            if (!fireDown_) Press(kFireFinger, fire.position), fireDown_ = true;
        } else if (fireDown_) {
            Lift(kFireFinger);
            fireDown_ = false;
        }
        auto w = pn->playerWeapons ? pn->playerWeapons->currentSelectedWeapon : Ref<FPSWeapon>();
        if (w && w->Clip() == 0 && !fireDown_) {
            if (auto reload = ui::driver::Locate("Reload"); reload.ok) {
                Press(kFireFinger, reload.position);
                Lift(kFireFinger);
            }
        }
    }

    void LiftAll() {
        for (int f : {kStickFinger, kLookFinger, kFireFinger, kJumpFinger}) Lift(f);
        lookDown_ = fireDown_ = jumpDown_ = false;
    }

private:
    static constexpr int kStickFinger = 40, kLookFinger = 41, kFireFinger = 42, kJumpFinger = 43;

    /// Taps the control that the open tutorial step points at: down one frame, up the next.
    bool FollowHint(const TutorialSteps& t) {
        if (hintDown_) {
            // Lifted where it came down: a button counts a tap that ends on it.
            Push(InputEvent::Kind::TouchUp, kFireFinger, hintAt_);
            down_[kFireFinger] = hintDown_ = false;
            return true;
        }
        const std::pair<const Ref<Object>*, const char*> steps[] = {{&t.reloadTutorInfo, "Reload"},
                                                                    {&t.aimTutorInfo, "Aim"},
                                                                    {&t.changeTutorInfo, "Weapon"},
                                                                    {&t.healthTutorInfo, "Health"}};
        for (auto [info, control] : steps) {
            if (!*info || !(*info)->activeInHierarchy()) continue;
            auto at = ui::driver::Locate(control);
            if (!at.ok) continue;
            LiftAll();  // the hand leaves the stick and the look for the tap
            Press(kFireFinger, at.position);
            hintAt_ = at.position;
            hintDown_ = true;
            return true;
        }
        return false;
    }

    static std::optional<Vec3> NearestTarget(Vec3 from) {
        std::optional<Vec3> best;
        float bestDistance = 1e9f;
        for (auto& box : Object::FindObjectsOfType<HitBox>()) {
            if (box->gameObject().tag() != tags::kBody || box->gameObject().name() != "Target") continue;
            Vec3 at = box->transform().position();
            if (float d = glm::length(at - from); d < bestDistance) bestDistance = d, best = at;
        }
        return best;
    }

    std::optional<Vec3> NearestEnemy(const PlayerNetwork& me, Vec3 from) const {
        std::optional<Vec3> best;
        float bestDistance = 1e9f;
        bool freeForAll = GameSettings::currentGameMode == "FFA";
        // A free-for-all makes every other soldier a target, but a bot of the own side stays a
        // friend there too: its hit boxes are tagged so, and shots pass it by.
        auto consider = [&](Object& o, int team, bool dead, bool sided) {
            if (dead || !o.activeInHierarchy() || (sided && team == GameSettings::ourTeam)) return;
            Vec3 chest = o.transform().position() + Vec3(0, 1.3f, 0);
            float d = glm::length(chest - from) - (Visible(from, chest) ? 20.0f : 0.0f);
            if (d < bestDistance) bestDistance = d, best = chest;
        };
        for (auto& other : Object::FindObjectsOfType<PlayerNetwork>())
            if (other.Get() != &me) consider(other->gameObject(), other->playerTeam, other->playerKilled, !freeForAll);
        for (auto& info : Object::FindObjectsOfType<PlayerNetworkInfo>())
            if (info->isBot) {
                auto health = info->Get<RilvexAI::Enemy_Health>();
                consider(info->gameObject(), info->teamID, health && !health->isLive, true);
            }
        return best;
    }

    static bool Visible(Vec3 from, Vec3 to) {
        RaycastHit hit;
        Vec3 d = to - from;
        float length = glm::length(d);
        if (length < 1e-3f) return true;
        if (!Physics::Raycast(from, d / length, hit, length)) return true;
        return hit.distance > length - 0.8f;  // what stands in the way is the target itself
    }

    void Push(InputEvent::Kind kind, int finger, Vec2 at) {
        InputEvent e;
        e.kind = kind;
        e.id = finger;
        e.position = at;
        Input::Push(std::move(e));
    }
    void Press(int finger, Vec2 at) {
        if (down_[finger]) return;
        Push(InputEvent::Kind::TouchDown, finger, at);
        down_[finger] = true;
    }
    void Move(int finger, Vec2 at) {
        if (down_[finger]) Push(InputEvent::Kind::TouchMove, finger, at);
    }
    void Hold(int finger, Vec2 start, Vec2 at) {
        if (!down_[finger]) return Press(finger, start);
        Move(finger, at);
    }
    void Lift(int finger) {
        if (!down_[finger]) return;
        Push(InputEvent::Kind::TouchUp, finger, Vec2(0));
        down_[finger] = false;
    }

    std::map<int, bool> down_;
    Vec2 look_{0}, hintAt_{0};
    bool lookDown_ = false, fireDown_ = false, hintDown_ = false, jumpDown_ = false, pushing_ = false;
    Vec3 lastAt_{0};
    int stuck_ = 0, strafeFrames_ = 0, backFrames_ = 0, strafeSide_ = 1, detourFrames_ = 0;
    std::optional<Vec3> detour_;
};

}  // namespace

void AddMatchDriveCommands(drive::Driver& driver) {
    driver.AddSource(
        "room",
        {[](const drive::Args& keys) { return PropertyOf(Rooms::client().roomProperties(), keys, "room"); }, {}});
    driver.AddSource("player", {[](const drive::Args& keys) -> std::optional<std::string> {
                                    const rooms::Player* me = Rooms::client().localPlayer();
                                    if (!me || !Rooms::client().InRoom()) return std::nullopt;
                                    return PropertyOf(me->props, keys, "player");
                                },
                                {}});
    // Every player's value of one property, by actor number, as this client sees them.
    driver.AddSource("players", {[](const drive::Args& keys) -> std::optional<std::string> {
                                     if (!Rooms::client().InRoom()) return std::nullopt;
                                     auto players = Rooms::client().players();
                                     std::sort(players.begin(), players.end(),
                                               [](auto* a, auto* b) { return a->actor < b->actor; });
                                     nlohmann::json list = nlohmann::json::array();
                                     for (const rooms::Player* p : players) {
                                         auto value = PropertyOf(p->props, keys, "players");
                                         list.push_back(value ? nlohmann::json::parse(*value) : nlohmann::json());
                                     }
                                     return list.dump();
                                 },
                                 {}});
    driver.AddSource("master", {[](const drive::Args& keys) -> std::optional<std::string> {
                                    if (!keys.empty()) throw std::invalid_argument("master takes no key");
                                    if (!Rooms::client().InRoom()) return std::nullopt;
                                    return Rooms::client().isMasterClient() ? "true" : "false";
                                },
                                {}});
    // `set match remaining SECONDS` shortens the running round, on the master, through its clock.
    driver.AddSource("match", {MatchValue, [](const drive::Args& keys, const std::string& json) {
                                   auto rc = RoomController::Static;
                                   auto value = nlohmann::json::parse(json, nullptr, false);
                                   if (keys.size() != 1 || keys[0] != "remaining" || !value.is_number())
                                       return drive::Reply::Error("usage: set match remaining SECONDS");
                                   if (!rc || !Rooms::client().isMasterClient())
                                       return drive::Reply::Error("only the master sets the round's time");
                                   // The round lasts as long as it has run, and that much more.
                                   float duration = rc->roundDuration - rc->currentRoundTime + value.get<float>();
                                   Rooms::client().SetRoomProperties({{match::room::kRoundDuration, duration}});
                                   return drive::Reply::Ok();
                               }});
    driver.Add("until match", "until match KEY OP VALUE [SECONDS]", [](drive::Driver& d, const drive::Args& a) {
        if (a.size() != 3 && a.size() != 4) throw std::invalid_argument("usage: until match KEY OP VALUE [SECONDS]");
        double seconds = a.size() == 4 ? drive::Driver::Number(a[3], "SECONDS") : 30;
        auto want = nlohmann::json::parse(a[2], nullptr, false);
        if (want.is_discarded()) want = a[2];
        const std::string& op = a[1];
        if (op != "==" && op != "!=" && op != "<" && op != "<=" && op != ">" && op != ">=")
            throw std::invalid_argument("OP is one of == != < <= > >=");
        auto holds = [&] {
            auto now = MatchValue({a[0]});
            if (!now) return false;
            auto v = nlohmann::json::parse(*now, nullptr, false);
            if (op == "==") return v == want;
            if (op == "!=") return v != want;
            if (!v.is_number() || !want.is_number()) return false;
            double x = v.get<double>(), y = want.get<double>();
            return op == "<" ? x < y : op == "<=" ? x <= y : op == ">" ? x > y : x >= y;
        };
        if (!d.WaitFor(holds, seconds))
            return drive::Reply::Error("match " + a[0] + " " + op + " " + a[2] + " did not hold within " + a.back() +
                                       " s");
        return drive::Reply::Ok();
    });
    driver.Add("autoplay", "autoplay SECONDS [KILLS]", [](drive::Driver& d, const drive::Args& a) {
        if (a.size() != 1 && a.size() != 2) throw std::invalid_argument("usage: autoplay SECONDS [KILLS]");
        double seconds = drive::Driver::Number(a[0], "SECONDS");
        // With KILLS, a match is played until this player has scored that many, or the time is up.
        int kills = a.size() == 2 ? static_cast<int>(drive::Driver::Number(a[1], "KILLS")) : -1;
        // A campaign level is played by its own player: its start, gates, beacon and respawns.
        if (LevelIsLoaded()) return AutoplayLevel(d, seconds);
        // Touches alone, as on a phone: the desktop's stand-in would hold the look with its own finger.
        StandIn::SetHeldOff(true);
        AutoPlayer player;
        double end = Time::realtimeSinceStartup() + seconds;
        while (Time::realtimeSinceStartup() < end && (kills < 0 || OwnCount(match::player::kKills) < kills)) {
            player.Step();
            d.Frames(1);
        }
        player.LiftAll();
        StandIn::SetHeldOff(false);
        d.Frames(1);
        return drive::Reply::Ok();
    });
    // A still camera drawn over the game's, to look at a place of the arena in pictures.
    driver.Add("watch place", "watch place X Y Z YAW PITCH | watch place off",
               [](drive::Driver&, const drive::Args& a) {
                   Ref<Object> old = Object::Find(kPlaceWatchCamera);
                   if (a.size() == 1 && a[0] == "off") {
                       if (old) Object::Destroy(old);
                       return drive::Reply::Ok();
                   }
                   if (a.size() != 5) return drive::Reply::Error("watch place X Y Z YAW PITCH, or watch place off");
                   float v[5];
                   for (size_t i = 0; i < 5; ++i)
                       v[i] = static_cast<float>(drive::Driver::Number(a[i], "X Y Z YAW PITCH"));
                   Ref<Object> camera = old ? old : Object::Create(kPlaceWatchCamera);
                   if (!old)
                       camera->AddWith<Camera>([](Camera& c) {
                           c.depth = 50;
                           c.fieldOfView = 55;
                       });
                   camera->transform().SetPositionAndRotation({v[0], v[1], v[2]}, Euler(v[4], v[3], 0));
                   return drive::Reply::Ok();
               });
}

}  // namespace fv
