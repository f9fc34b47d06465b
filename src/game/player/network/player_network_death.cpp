// The soldier's death and who is credited with it: the master's "KillPlayer" (a player's kill, or
// the soldier's own fall) and "KillPlayerYeni" (a bot's or a trap's), and "AddKillAI_Remote", which
// credits a player with a bot. Each is believed only from the master.
#include "engine/base/log.h"
#include "engine/physics/character_controller.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/player/fps_controller.h"
#include "game/player/fps_mouse_look.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "game/player/soldier_animation.h"
#include "services/rooms/net_view.h"
#include "services/rooms/rooms.h"

#include <cmath>

namespace fv {

using rooms::Rooms;

namespace {

// A read that yields no value becomes nullopt, so callers can tell a missing count from a stored
// 0.
template <typename T>
std::optional<T> Opt(const net::Properties& p, const char* key) {
    auto r = p.Get<T>(key);
    return r ? std::optional<T>(r.value) : std::nullopt;
}

/// A bot's or a trap's damage: a number from 0 to what one message may carry.
bool BelievableDamage(float damage) {
    // This test must pass before the damage is cast to int, because converting a NaN or an
    // out-of-range float to int is undefined in C++.
    return std::isfinite(damage) && damage >= 0 && damage <= static_cast<float>(kMaxMessageDamage);
}

bool TeamMatch() {
    return GameSettings::currentGameMode == "TDM";
}

}  // namespace

// Scans the scene's soldiers on each call and returns the first whose playerID matches, or an
// empty Ref when there is none, so callers must test the result.
Ref<PlayerNetwork> PlayerNetwork::FindByActor(int actor) {
    for (auto& soldier : Object::FindObjectsOfType<PlayerNetwork>())
        if (soldier->playerID == actor) return soldier;
    return {};
}

// ---- Bots and traps --------------------------------------------------------------------------

void PlayerNetwork::DamageAI(std::span<const float> values, int killerID, Vec3 target) {
    // The empty test comes before values[0] is read. A soldier already down takes no further hits.
    if (playerKilled || values.empty() || !BelievableDamage(values[0])) return;
    // The cast drops the fraction, so a damage of 37.9 is sent as 37.
    int d = static_cast<int>(values[0]);
    // The side is optional: with fewer than three values it is sent as -1.
    int side = values.size() > 2 ? static_cast<int>(values[2]) : -1;
    // A bot's damage stands in the body-part slot too: the master's rule reads it as one.
    std::vector<int> slots{d, d, side, 1};
    // In a room the call goes to all clients, this one included, so the hit is not also applied
    // here. Outside a room OnDamage runs directly, with the local actor as sender and the hit
    // marked as a bot's.
    if (view_ && Rooms::client().InRoom())
        view_->RPC(calls::kDamageRemoteFromAI, net::Target::All, slots, killerID, target);
    else
        OnDamage(LocalActor(), slots, killerID, target, true);
}

void PlayerNetwork::DamageGhost(std::span<const float> values, Vec3 target) {
    log::Debug("{}", "DamageGhost");
    if (playerKilled || values.empty() || !BelievableDamage(values[0])) return;
    // Outside free-for-all, a soldier on the local player's team takes this damage only through
    // its owner's copy; a teammate's copy drops it.
    bool friendly = playerTeam == GameSettings::ourTeam && GameSettings::currentGameMode != "FFA";
    if (friendly && !isMine()) return;
    int d = static_cast<int>(values[0]);
    std::vector<int> slots{d, d, d, 1};
    if (view_ && Rooms::client().InRoom())
        view_->RPC(calls::kDamageRemoteFromAI, net::Target::All, slots, kKillerTrap, target);
    else
        OnDamage(LocalActor(), slots, kKillerTrap, target, true);
}

// Outside a room there is no master to send the call, so the handler is run directly with
// senderWasMaster set to true, or it would refuse the credit.
void PlayerNetwork::AddKillAI(int killerID, int bodyPart) {
    if (view_ && Rooms::client().InRoom())
        view_->RPC(calls::kAddKillAI_Remote, net::Target::All, killerID, bodyPart);
    else
        AddKillAI_Remote(true, killerID, bodyPart);
}

// Runs on each client that receives the call and does two separate jobs: the master raises the
// stored kill count and streak, and the credited player's client pays itself. A master that is
// also the killer does both.
void PlayerNetwork::AddKillAI_Remote(bool senderWasMaster, int killerID, int bodyPart) {
    if (!senderWasMaster) return log::Warn("ignored a bot kill for {} not sent by the master", killerID);
    auto& client = Rooms::client();
    // The counts change only on the killer's own soldier, so AddKillAI has to be called on the
    // soldier whose playerID is the killer.
    if (client.isMasterClient() && killerID == playerID) {
        if (const rooms::Player* killer = client.FindPlayer(killerID)) {
            // A missing count reads as 0, so the first kill stores 1.
            int kills = killer->props.Get<int>(keys::kKills).Or(0) + 1;
            client.SetPlayerProperties(killerID, {{keys::kKills, kills}});
            SoldierNews::killCounted.Raise(killerID, kills);
            int strike = killer->props.Get<int>(keys::kStrike).Or(0) + 1;
            client.SetPlayerProperties(killerID, {{keys::kStrike, strike}});
            SoldierNews::strikeCounted.Raise(killerID, strike);
        }
    }
    if (killerID == LocalActor()) {
        // kBotNoReward holds back the pay only; the combo check below is still raised.
        if (bodyPart != kBotNoReward) PayReward(bodyPart == kBotHead);
        SoldierNews::comboCheck.Raise();
    }
}

// ---- Death -----------------------------------------------------------------------------------

void PlayerNetwork::LayDown() {
    // From here DamageAI and DamageGhost return early on this copy. Both kinds of death come
    // through this method, on every client that accepts the master's message.
    playerKilled = true;
    if (auto cc = Get<CharacterController>()) cc->SetEnabled(false);
    TagHitBoxes(tags::kDeath);
    if (fpsController_) fpsController_->killed = true;
}

// cam may be null when nothing is known of the killer; then no kill cam is raised, but the rest of
// the death still plays out.
void PlayerNetwork::ShowOwnDeath(int killerID, const KillCamInfo* cam) {
    if (cam) SoldierNews::killCam.Raise(*cam);
    // The death is booked in one place only: the match's tally when it is set, otherwise the saved
    // total. Doing both would count it twice.
    if (SoldierNews::bookDeath)
        SoldierNews::bookDeath();
    else
        SaveManager::SetInt("Deaths_Stat", SaveManager::GetInt("Deaths_Stat", 0) + 1);
    // The owner normally sees only arms and weapons, so the two views are swapped to show its own
    // body lying there.
    if (soldierBody) soldierBody->SetActive(true);
    if (firstPersonView) firstPersonView->SetActive(false);
    if (auto look = Get<FPSMouseLook>()) look->SetEnabled(false);
    if (playerWeapons) {
        playerWeapons->SetEnabled(false);
        // Cleared explicitly, so a trigger held at the moment of death does not leave the flag
        // set.
        playerWeapons->isFiring = false;
    }
    // The id is sent negated: killer 7 arrives as -7, a trap as -99.
    SoldierNews::respawnPrepared.Raise(-killerID);
}

// Each client takes the parts that apply to it: all lay the soldier down, the victim's client
// shows the death, the master counts it and the killer's client collects the reward. One client
// may hold several of these roles.
void PlayerNetwork::OnKill(bool senderWasMaster, int killerID) {
    if (!senderWasMaster) return log::Warn("ignored a death of {} not sent by the master", name());
    LayDown();
    auto& client = Rooms::client();
    // Null when the victim's player is no longer found. Counting and pay are then skipped, while
    // the animation and the died event still run.
    const rooms::Player* owner = client.FindPlayer(playerID);
    if (isMine()) {
        if (hitBoxForAI) hitBoxForAI->SetActive(false);
        std::optional<KillCamInfo> cam;
        if (const rooms::Player* killer = client.FindPlayer(killerID)) {
            const auto& p = killer->props;
            cam.emplace();
            cam->killerID = killerID;
            cam->killerName = killer->nickname;
            // A missing level leaves the text empty, whereas the missing numbers below become 0.
            if (auto v = Opt<int>(p, keys::kGunLv)) cam->gunLevel = std::to_string(*v);
            cam->gunID = p.Get<int>(keys::kGunID).Or(0);
            if (auto v = Opt<int>(p, keys::kArmorLv)) cam->armorLevel = std::to_string(*v);
            cam->damage = p.Get<int>(keys::kGunDmg).Or(0);
            cam->enemyHealth = p.Get<int>(keys::kPlayerHP).Or(0);
            cam->enemyArmor = p.Get<int>(keys::kPlayerArmor).Or(0);
        }
        // The pointer leads to a local value, so ShowOwnDeath must not keep it after returning.
        ShowOwnDeath(killerID, cam ? &*cam : nullptr);
    }
    // CountPlayerDeath uses the owner without testing it, so this check is its precondition.
    if (owner && client.isMasterClient()) {
        CountPlayerDeath(killerID);
        SoldierNews::deathCounted.Raise(playerID);
    }
    // A soldier that dies by its own id earns nothing. The pay relies on the last weapon and body
    // part recorded on this copy of the victim.
    if (owner && killerID == LocalActor() && killerID != playerID) PayKiller(killerID);
    if (auto body = soldierAnimation()) body->PlayKillAnimation();
    died.Raise(killerID);
}

// Unlike OnKill, this pays no player and touches no team score, and it switches off the bots'
// target on every copy, not just the owner's.
void PlayerNetwork::KillPlayerYeni(bool senderWasMaster, int killerID) {
    if (!senderWasMaster) return log::Warn("ignored a death of {} not sent by the master", name());
    LayDown();
    if (hitBoxForAI) hitBoxForAI->SetActive(false);
    auto& client = Rooms::client();
    if (isMine()) {
        // A trap (99) is no bot: the soldier just dies, with no kill cam.
        std::optional<KillCamInfo> cam = SoldierNews::botKillCam ? SoldierNews::botKillCam(killerID) : std::nullopt;
        ShowOwnDeath(killerID, cam ? &*cam : nullptr);
    }
    if (const rooms::Player* owner = client.FindPlayer(playerID); owner && client.isMasterClient()) {
        int deaths = owner->props.Get<int>(keys::kDeaths).Or(0) + 1;
        // Deaths and the streak reset go out in one write: 4 deaths and a streak of 3 become 5 and
        // 0.
        client.SetPlayerProperties(playerID, {{keys::kDeaths, deaths}, {keys::kStrike, 0}});
        SoldierNews::deathCounted.Raise(playerID);
        // A trap's 99 passes this test as well, so listeners receive it as a killer id too.
        if (killerID != playerID) SoldierNews::killedByBot.Raise(playerID, killerID);
    }
    if (auto body = soldierAnimation()) body->PlayKillAnimation();
    died.Raise(killerID);
}

// Gathers what the master knows, lets CountDeath decide, then writes back only what it returned.
// The killer's streak is left alone here, because PayKiller raises it on the killer's client.
void PlayerNetwork::CountPlayerDeath(int killerID) {
    auto& client = Rooms::client();
    const rooms::Player* owner = client.FindPlayer(playerID);
    // Null both for a self-inflicted death and for a killer who is no longer found, so neither
    // adds a kill.
    const rooms::Player* killer = killerID != playerID ? client.FindPlayer(killerID) : nullptr;
    DeathFacts facts;
    facts.victim = playerID;
    facts.killer = killerID;
    // The stored team comes first; this copy's playerTeam stands in when the property is missing.
    facts.victimTeam = owner->props.Get<int>(keys::kTeam).Or(playerTeam);
    facts.victimDeaths = Opt<int>(owner->props, keys::kDeaths);
    facts.killerPresent = killer != nullptr;
    if (killer) {
        facts.killerTeam = killer->props.Get<int>(keys::kTeam).Or(0);
        facts.killerKills = Opt<int>(killer->props, keys::kKills);
    }
    facts.teamAScore = Opt<int>(client.roomProperties(), keys::kTeamAScore);
    facts.teamBScore = Opt<int>(client.roomProperties(), keys::kTeamBScore);
    facts.teamMatch = TeamMatch();
    DeathCount count = CountDeath(facts);

    client.SetPlayerProperties(playerID, {{keys::kDeaths, count.victimDeaths}, {keys::kStrike, 0}});
    if (killer && count.killerKills) {
        client.SetPlayerProperties(killerID, {{keys::kKills, *count.killerKills}});
        SoldierNews::killCounted.Raise(killerID, *count.killerKills);
    }
    net::Properties scores;
    if (count.teamAScore) scores.Set(keys::kTeamAScore, *count.teamAScore);
    if (count.teamBScore) scores.Set(keys::kTeamBScore, *count.teamBScore);
    // When CountDeath changed no score, the room's properties are not written at all.
    if (!scores.empty()) client.SetRoomProperties(scores);
}

// Runs on the killer's client but on the victim's soldier: playerID, name() and the last hit
// belong to the victim, and killerID is the local player.
void PlayerNetwork::PayKiller(int killerID) {
    auto& client = Rooms::client();
    const rooms::Player* victim = client.FindPlayer(playerID);
    KillFeedLine line;
    line.weaponID = lastWeaponID;
    line.killedName = victim ? victim->nickname : name();
    line.killedActor = playerID;
    line.killedTeam = victim ? victim->props.Get<int>(keys::kTeam).Or(0) : 0;
    bool head = lastBodyPart == HitBox::Head;
    PayReward(head);
    // Replaces the weapon in the feed only; a head hit with weapon 5 is reported as 22.
    if (head) line.weaponID = kHeadShotWeaponID;
    SoldierNews::comboCheck.Raise();
    line.nation = SaveManager::GetInt("NationMatch", 0) == 1;
    bool ghost = SaveManager::GetInt("ghostMode", 0) != 0;
    // A nation match reports the kill without touching the streak, ghost mode does neither, and
    // otherwise both happen. The cash event after these branches is raised in all three cases.
    if (line.nation) {
        SoldierNews::killReported.Raise(line);
    } else if (!ghost) {
        if (const rooms::Player* me = client.localPlayer()) {
            int strike = me->props.Get<int>(keys::kStrike).Or(0) + 1;
            client.SetPlayerProperties(me->actor, {{keys::kStrike, strike}});
            SoldierNews::strikeCounted.Raise(killerID, strike);
        }
        SoldierNews::killReported.Raise(line);
    }
    SoldierNews::killCash.Raise(lastBodyPart);
}

// Shared by player kills and bot kills. The reward goes either to the match's tally or straight
// into the saved totals, never both, and is announced in either case.
void PlayerNetwork::PayReward(bool headShot) {
    KillReward reward = RewardFor(headShot);
    if (headShot && SoundController::Static) SoundController::Static->PlayHeadShot();
    if (SoldierNews::bookKill) {
        SoldierNews::bookKill(reward);
    } else {
        if (headShot) SaveManager::SetInt("HeadShots_Stat", SaveManager::GetInt("HeadShots_Stat", 0) + 1);
        SaveManager::SetInt("ToplananEXP", SaveManager::GetInt("ToplananEXP", 0) + reward.experience);
    }
    SoldierNews::killRewarded.Raise(reward);
}

}  // namespace fv
