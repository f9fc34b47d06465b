/*
 * Runs one soldier, either as the owner's controlled copy or as a remote copy driven by the
 * network. Start wires components, events and remote calls; the state stream then carries
 * position, aim and weapon, and Update moves remote copies from it. Hits pass from a hit box
 * through ApplyDamage or DamageAI to OnDamage, where the master computes health and armor and
 * announces a death. PoolSpawn leads to PoolSpawnRPC, which brings the soldier back. Outside a
 * room the damage and respawn handlers are called directly. The flag playerKilled blocks further
 * damage from a death until the respawn.
 */
#include "game/player/network/player_network.h"

#include "engine/audio/source.h"
#include "engine/base/failures.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/character_controller.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/save_keys.h"
#include "game/player/fps_controller.h"
#include "game/player/fps_mouse_look.h"
#include "game/player/hit_box.h"
#include "game/player/loadout.h"
#include "game/player/network/local_soldier.h"
#include "game/player/network/worn_skins.h"
#include "game/player/player_weapons.h"
#include "game/player/soldier_animation.h"
#include "game/player/weapon_looks.h"
#include "net/wire.h"
#include "services/rooms/net_view.h"
#include "services/rooms/rooms.h"

namespace fv {

using rooms::NetView;
using rooms::Rooms;

// A soldier without a network view counts as this client's own, which lets it work with no
// connection.
bool PlayerNetwork::isMine() const {
    return !view_ || view_->isMine();
}

// Gives -1 while there is no local player.
int PlayerNetwork::LocalActor() const {
    auto* me = Rooms::client().localPlayer();
    return me ? me->actor : -1;
}

void PlayerNetwork::Start() {
    // A set-up that fails leaves the soldier half wired: say so rather than carry on quietly.
    try {
        Wire();
    } catch (const std::exception& e) {
        log::Error("soldier set-up of {} failed: {}", name(), e.what());
        throw;
    }
}

// The order matters: view_ is fetched first because isMine() reads it, and the team is settled
// before TagHitBoxes, which tells friend from foe by it.
void PlayerNetwork::Wire() {
    view_ = Get<NetView>();
    fpsController_ = Get<FPSController>();
    if (soldierBody) body_ = soldierBody->GetInChildren<SoldierAnimation>(true);
    bool mine = isMine();
    playerID = view_ ? view_->ownerActor : LocalActor();
    playerKilled = false;
    if (fpsController_) {
        fpsController_->ResetKillZone();
        fpsController_->damageRequested.Subscribe(*this,
                                                  [this](const DamageMessage& m, Vec3 at) { ApplyDamage(m, at); });
    }
    for (auto& box : gameObject().GetAllInChildren<HitBox>(true)) {
        // The hit point is dropped and the shooter's position kept, since the victim's damage
        // indicator is raised with it.
        box->damaged.Subscribe(*this, [this](const DamageMessage& m, Vec3, Vec3 from) { ApplyDamage(m, from); });
        box->damagedByAI.Subscribe(
            *this, [this](const std::vector<float>& v, int killer, Vec3 at) { DamageAI(v, killer, at); });
    }

    // Only the owner's copy reads the save store, because that holds this client's equipment and
    // not a remote player's.
    if (mine) {
        Loadout loadout = EquippedLoadout();
        playerArmor = loadout.armor;
        if (playerWeapons) {
            playerWeapons->selectedPrimary = loadout.primary;
            playerWeapons->selectedSecondary = loadout.secondary;
        }
    }
    if (playerWeapons) {
        playerWeapons->fpsController = fpsController_;
        playerWeapons->QuickSetup(mine);
        // Single shots and reloads go out as calls of their own; isFiring travels in the state
        // stream instead, and UpdateRemote fires from it.
        playerWeapons->singleShotFired.Subscribe(*this, [this](FPSWeapon&) { FireSingleRemote(); });
        playerWeapons->reloadStarted.Subscribe(*this, [this](FPSWeapon&) { DoReload(); });
        if (fpsController_) {
            Ref<FPSMouseLook> cameraLook = playerWeapons->playerCamera
                                               ? playerWeapons->playerCamera->gameObject().Get<FPSMouseLook>()
                                               : Ref<FPSMouseLook>();
            playerWeapons->shotFired.Subscribe(*this, [cameraLook](FPSWeapon&) {
                if (cameraLook) cameraLook->Recoil();
            });
        }
    }

    auto& client = Rooms::client();
    // Properties that are absent give 0. In a room where the owner is not found, the team keeps
    // the value it had.
    if (auto* owner = client.FindPlayer(playerID)) {
        playerTeam = owner->props.Get<int>(keys::kTeam).Or(0);
        ulkeInt = owner->props.Get<int>(keys::kUlkeInt).Or(0);
        if (!owner->nickname.empty()) gameObject().SetName(owner->nickname);
    } else if (!client.InRoom()) {
        playerTeam = GameSettings::ourTeam;  // the range, and a soldier made outside any room
    }

    if (mine) {
        if (client.InRoom()) {
            // OnDamage on the master starts from the health and armor stored here, so they are
            // published before the soldier can be hit.
            net::Properties props{{keys::kPlayerArmor, playerArmor},
                                  {keys::kPlayerHP, kFreshHealth},
                                  {keys::kStrike, 0},
                                  {keys::kWeaponSkins, WeaponLooks::SavedSkins()}};
            client.SetPlayerProperties(playerID, props);
        }
        currentHP = kFreshHealth;
        currentArmor = playerArmor;
        if (firstPersonView) firstPersonView->SetActive(true);
        if (soldierBody) soldierBody->SetActive(false);
        gameObject().SetTag(tags::kPlayer);
        GameSettings::mobileFiring = false;
        // The saved flag only changes the name the routine is started under; WeaponSetup runs
        // either way.
        bool tutor = SaveManager::GetInt(lobby::keys::kTutor, 0) == 0;
        StartRoutine(WeaponSetup(), tutor ? "WeaponSetupControl" : "WeaponSetupThenPrimary");
    } else {
        // A remote copy must not follow this client's input. Its weapons are disabled as a
        // component too, yet UpdateRemote still calls them directly to fire and switch.
        if (fpsController_) fpsController_->SetEnabled(false);
        if (auto look = Get<FPSMouseLook>()) look->SetEnabled(false);
        if (playerWeapons) playerWeapons->SetEnabled(false);
        if (firstPersonView) firstPersonView->SetActive(false);
        if (soldierBody) soldierBody->SetActive(true);
        if (auto body = gameObject().GetInChildren<SoldierAnimation>(true); body && playerWeapons)
            playerWeapons->soldierAnimation = body;
        if (hitBoxForAI) hitBoxForAI->SetActive(false);
        gameObject().AddWith<WornSkins>([this](WornSkins& w) {
            w.playerWeapons = playerWeapons;
            w.ownerActor = playerID;
        });
    }
    gameObject().SetLayer(layers::kIgnoreRaycast);  // its own rays pass the soldier's capsule
    TagHitBoxes(tags::kBody);
    StartRoutine(KursunIslemez(), "KursunIslemez");
    WireCalls();
    // A look that cannot be had (a missing picture, say) leaves the soldier playable.
    Guard("soldier looks", [this] { SetUpLooks(); });
    // Raised last, so that a listener finds the team, weapons and remote calls in place.
    SoldierNews::setUp.Raise();
}

// Connects the stream and the remote calls to their handlers; without a view there is nothing to
// connect. The type list of each handler mirrors the arguments of its RPC, such as slots, killer
// and position for kDamageRemote, so both have to change together.
void PlayerNetwork::WireCalls() {
    if (view_) {
        view_->writeStream = [this](net::Writer& out) { return WriteState(out); };
        view_->readStream = [this](net::Reader& in, const rooms::StreamInfo& info) { ReadState(in, info.sendTime); };
        view_->On<std::vector<int>, int, Vec3>(
            calls::kDamageRemote, [this](const rooms::CallInfo& info, const std::vector<int>& v, int killer, Vec3 at) {
                OnDamage(info.sender, v, killer, at, false);
            });
        view_->On<std::vector<int>, int, Vec3>(
            calls::kDamageRemoteFromAI,
            [this](const rooms::CallInfo& info, const std::vector<int>& v, int killer, Vec3 at) {
                // Bots run on the master; traps and projectiles strike on the victim's own client.
                if (!info.senderWasMaster && info.sender != playerID)
                    return log::Warn("dropped bot damage that {} sent", info.sender);
                OnDamage(info.sender, v, killer, at, true);
            });
        // The kill handlers are told whether the master sent the call, because OnDamage decides
        // deaths there. Its direct calls outside a room pass true for the same reason.
        view_->On<int>(calls::kKillPlayer,
                       [this](const rooms::CallInfo& info, int killer) { OnKill(info.senderWasMaster, killer); });
        view_->On<int>(calls::kKillPlayerYeni, [this](const rooms::CallInfo& info, int killer) {
            KillPlayerYeni(info.senderWasMaster, killer);
        });
        view_->On<int, int>(calls::kAddKillAI_Remote, [this](const rooms::CallInfo& info, int killer, int part) {
            AddKillAI_Remote(info.senderWasMaster, killer, part);
        });
        view_->On<>(calls::kFireRemoteRPC, [this](const rooms::CallInfo&) {
            if (playerWeapons) playerWeapons->FireRemote();
        });
        view_->On<>(calls::kRecoveryParticleRPC, [this](const rooms::CallInfo& info) {
            // Accepted only from the soldier's owner; the same call from another client does
            // nothing.
            if (info.sender == playerID) RecoveryParticleRPC();
        });
        view_->On<>(calls::kPoolSpawnRPC, [this](const rooms::CallInfo&) { PoolSpawnRPC(); });
        view_->On<>(calls::kDoReloadRemote, [this](const rooms::CallInfo&) {
            if (playerWeapons && playerWeapons->currentSelectedWeapon)
                playerWeapons->currentSelectedWeapon->ReloadNetworkSync();
        });
    }
}

// ---- The state stream --------------------------------------------------------------------------

bool PlayerNetwork::WriteState(net::Writer& out) const {
    // The aim is sent as a point 100 units ahead rather than as an angle, so a remote copy can
    // simply look at it. This value from the body serves when there is no camera.
    Vec3 aim = transform().position() + transform().forward() * 100.0f;
    int weapon = -1;
    bool firing = false;
    if (playerWeapons) {
        if (playerWeapons->playerCamera)
            aim = playerWeapons->playerCamera->position() + playerWeapons->playerCamera->forward() * 100.0f;
        weapon = playerWeapons->globalWeaponIndex;
        firing = playerWeapons->isFiring;
    }
    // These seven values are the wire format: ReadState has to read the same types in the same
    // order.
    out.Vec(transform().position());
    out.Vec(aim);
    out.Int(weapon);
    out.U8(firing ? 1 : 0);
    out.Int(fpsController_ ? fpsController_->movementState : 0);
    out.Int(currentHP);
    out.Int(currentArmor);
    return true;
}

// Reads the whole state into locals and checks it before storing any of it, so a rejected one
// leaves the previous state complete.
void PlayerNetwork::ReadState(net::Reader& in, double sendTime) {
    Vec3 pos = in.Vec();
    Vec3 aim = in.Vec();
    int weapon = in.Int32();
    bool firing = in.U8() != 0;
    int movement = in.Int32();
    int hp = in.Int32();
    int armor = in.Int32();
    // A broken or absurd state never reaches physics or drawing.
    if (!in.ok() || !SaneState(pos, aim) || !std::isfinite(sendTime)) return;
    playerPos = pos;
    aimPos = aim;
    currentWeaponIndex = weapon;
    isFiringRemote = firing;
    remoteMovementState = movement;
    if (playerWeapons && playerWeapons->soldierAnimation) playerWeapons->soldierAnimation->movementState = movement;
    currentHP_remote = hp;
    currentArmor_remote = armor;
    // Each position is kept with its send time, so UpdateRemote can ask for a moment in the past.
    // A refused state is only logged; the other fields above have already been taken over.
    if (!states_.Add(sendTime, pos)) log::Debug("{}", "State inconsistent");
}

void PlayerNetwork::Update() {
    if (!isMine()) UpdateRemote();
    UpdateLooks();
}

void PlayerNetwork::UpdateRemote() {
    // Counts as moving while the figure is more than 0.1 units from states_[0], measured before
    // this frame's move.
    if (states_.count() > 0 && soldierAnimation())
        soldierAnimation()->isMoving = glm::length(transform().position() - states_[0].pos) > 0.1f;
    // The position is looked up interpolationBackTime behind the room clock, which gives late
    // states time to arrive. When At yields nothing, the soldier stays where it is.
    if (auto at = states_.At(Rooms::client().roomTime() - interpolationBackTime)) transform().SetPosition(*at);
    // Covers a share of the remaining way each frame: a deltaTime of 0.02 with a positionSmoother
    // of 10 would give 0.2. Clamp01 keeps a long frame from overshooting the aim.
    smoothAimPos += (aimPos - smoothAimPos) * Clamp01(Time::deltaTime() * positionSmoother);
    // A zero aim point is treated as no aim, and the soldier keeps its heading.
    if (aimPos != Vec3(0)) {
        // The aim is brought to the soldier's own height, so the body turns without tilting, while
        // the camera gets the full direction. A point almost on the soldier gives no direction and
        // is skipped.
        Vec3 flat(smoothAimPos.x, transform().position().y, smoothAimPos.z);
        if (glm::length(flat - transform().position()) > 1e-3f) transform().LookAt(flat);
        if (playerWeapons && playerWeapons->playerCamera) playerWeapons->playerCamera->LookAt(smoothAimPos);
    }
    if (!playerWeapons) return;
    if (isFiringRemote) playerWeapons->FireRemote();
    // Acts only on a change, so the switch happens once per new index and not in each frame.
    if (currentWeaponIndex != previousWeaponIndex) {
        previousWeaponIndex = currentWeaponIndex;
        playerWeapons->globalWeaponIndex = currentWeaponIndex;
        playerWeapons->SwitchWeaponRemote();  // an index outside the inventory draws nothing
    }
}

// ---- Remote calls ------------------------------------------------------------------------------

void PlayerNetwork::FireSingleRemote() {
    if (view_) view_->RPC(calls::kFireRemoteRPC, net::Target::Others);
}

void PlayerNetwork::RecoveryParticleRemote() {
    if (view_) view_->RPC(calls::kRecoveryParticleRPC, net::Target::Others);
}

void PlayerNetwork::RecoveryParticleRPC() {
    if (!recoveryParticle) {
        // Made on first use: most soldiers never heal in sight of another client.
        Ref<Object> glow = Object::Create("Recovery", &transform());
        glow->transform().SetLocalPosition({0, 1.0f, 0});
        recoveryParticle = Ref<ParticleSystem>(&glow->AddWith<ParticleSystem>(
            [](ParticleSystem& s) { s.effect = ParticleEffects::Find("recovery_glow"); }));
        recoveryGO = glow;
    }
    if (recoveryGO) recoveryGO->SetActive(true);
    // Stopping first makes the effect start afresh when the soldier heals again while it still
    // plays.
    recoveryParticle->Stop(true);
    recoveryParticle->Play();
}

void PlayerNetwork::PlayHitSound() {
    if (!playerAudio || hitSound.empty()) return;
    playerAudio->Stop();
    playerAudio->clip = hitSound[static_cast<size_t>(Random::Range(0, static_cast<int>(hitSound.size())))];
    playerAudio->volume = SoundController::EffectsVolume();
    playerAudio->Play();
}

void PlayerNetwork::DoReload() {
    if (view_) view_->RPC(calls::kDoReloadRemote, net::Target::Others);
}

// Takes hits noticed on this client, so LocalActor() is named as the killer. The target is the
// position the victim's damage indicator is raised with.
void PlayerNetwork::ApplyDamage(const DamageMessage& m, Vec3 target) {
    if (playerKilled) return;
    // Hits on remote team mates end here, before anything is sent. The own soldier also matches
    // its team but passes, so damage requested by its own controller still lands. In FFA teams do
    // not count.
    bool friendly = playerTeam == GameSettings::ourTeam && GameSettings::currentGameMode != "FFA";
    if (friendly && !isMine()) return;
    // The slot order is damage, body part, side, multiplier. DamageAI fills its slots in the same
    // order, and OnDamage checks both kinds alike.
    std::vector<int> slots{m.damage, m.bodyPart, m.hitSide, m.multiplier};
    // Outside a room (the range, a lost connection) the hit is this client's alone to apply.
    if (view_ && Rooms::client().InRoom())
        view_->RPC(calls::kDamageRemote, net::Target::All, slots, LocalActor(), target);
    else
        OnDamage(LocalActor(), slots, LocalActor(), target, false);
}

// Handles a hit on each client that gets the call. Once the message passes the checks, it does up
// to three things: feedback for the hit, a note of the weapon on the shooter's client, and new
// health and armor on the master.
void PlayerNetwork::OnDamage(int sender, const std::vector<int>& slots, int killerID, Vec3 target, bool fromAI) {
    auto message = CheckDamageMessage(slots);
    if (!message) return log::Warn("dropped a malformed damage message for {}", name());
    // A player's hit is believed only from the client that fired it; bots and traps are the master's.
    if (!fromAI && !BelieveDamageFrom(sender, killerID))
        return log::Warn("dropped damage that {} sent as {}", sender, killerID);
    auto& client = Rooms::client();
    const rooms::Player* owner = client.FindPlayer(playerID);
    // While the owner's match-ready property is 0, hits have no effect at all, not even feedback.
    // An absent property lets them through.
    if (owner && owner->props.Has(keys::kMatchReady) && owner->props.Get<int>(keys::kMatchReady).Or(1) == 0) return;

    if (isMine()) {
        damageIndicator.Raise(target);
        PlayHitSound();
    } else if (auto body = soldierAnimation()) {
        body->DoHitMovement();
    }
    // Placed after the feedback, so a hit on a soldier already dead is still seen or heard but
    // changes no health.
    if (playerKilled) return;
    // The message does not carry the weapon, so the client that fired notes what its own soldier
    // holds now; 0 stands for no weapon.
    if (killerID == LocalActor() && !fromAI) {
        auto local = LocalSoldierObject();
        auto pw = local ? local->Get<PlayerWeapons>() : Ref<PlayerWeapons>();
        lastWeaponID = pw && pw->currentSelectedWeapon && pw->currentSelectedWeapon->wSettings
                           ? pw->currentSelectedWeapon->wSettings->gunID
                           : 0;
        lastBodyPart = message->bodyPart;
    }

    // Outside a room this client plays the master's part, so damage still gets applied.
    bool master = !client.InRoom() || client.isMasterClient();
    if (master) {
        // The owner's properties are the starting point, with full health and playerArmor standing
        // in for absent ones. Without an owner the soldier's own fields are used.
        Vitals before{kFreshHealth, playerArmor};
        if (owner) {
            before.health = owner->props.Get<int>(keys::kPlayerHP).Or(kFreshHealth);
            before.armor = owner->props.Get<int>(keys::kPlayerArmor).Or(playerArmor);
        } else {
            before = {currentHP, currentArmor};
        }
        Vitals after = MasterHit(before, *message, &gelenDamage);
        if (owner)
            client.SetPlayerProperties(playerID, {{keys::kPlayerHP, after.health}, {keys::kPlayerArmor, after.armor}});
        currentHP = after.health;
        currentArmor = after.armor;
        if (after.health <= 0) {
            // Deaths by bots or traps have a call of their own, because killerID is then not a
            // player's actor number taken from the shooter's client.
            const char* kill = fromAI ? calls::kKillPlayerYeni : calls::kKillPlayer;
            if (view_ && client.InRoom())
                view_->RPC(kill, net::Target::All, killerID);
            else if (fromAI)
                KillPlayerYeni(true, killerID);
            else
                OnKill(true, killerID);
            // Marked at once, so another hit handled before the kill call arrives stops at the
            // check above and sends no second kill.
            playerKilled = true;
        }
    }
    // Copies what the owner's properties hold at this moment. On a client other than the master
    // these may still be the values from before this hit, until the master's write arrives.
    if (owner && !fromAI) {
        currentHP = owner->props.Get<int>(keys::kPlayerHP).Or(currentHP);
        currentArmor = owner->props.Get<int>(keys::kPlayerArmor).Or(currentArmor);
    }
}

// ---- Respawn ---------------------------------------------------------------------------------

void PlayerNetwork::TagHitBoxes(const char* tag) {
    // Asking for kBody on a remote team mate outside FFA yields kDost instead, so weapons pass it
    // by. Other tags are set as given. The view compares the text, not the pointers.
    if (std::string_view(tag) == tags::kBody && !isMine() && playerTeam == GameSettings::ourTeam &&
        GameSettings::currentGameMode != "FFA")
        tag = tags::kDost;
    for (auto& box : gameObject().GetAllInChildren<HitBox>(true)) box->gameObject().SetTag(tag);
}

void PlayerNetwork::PoolSpawn() {
    // Target::All includes this client, so PoolSpawnRPC is not called directly as well.
    if (view_ && Rooms::client().InRoom())
        view_->RPC(calls::kPoolSpawnRPC, net::Target::All);
    else
        PoolSpawnRPC();
}

void PlayerNetwork::FillAmmo() {
    if (!playerWeapons) return;
    auto refill = [](auto& list, int selected) {
        // A selection outside the list is skipped instead of indexing past its end.
        if (selected < 0 || selected >= static_cast<int>(list.size())) return;
        if (auto w = list[static_cast<size_t>(selected)]->firstPersonWeapon) w->RefillAmmo();
    };
    // Each pass refills both selected weapons once, so a respawn gives each of them five refills.
    for (int i = 0; i < 5; ++i) {
        refill(playerWeapons->primaryWeapons, playerWeapons->selectedPrimary);
        refill(playerWeapons->secondaryWeapons, playerWeapons->selectedSecondary);
    }
}

// Runs on each client the call reaches. The kill state, tags and protection are reset everywhere;
// the owner also gets its view, controls and ammunition back, while other clients only show the
// body.
void PlayerNetwork::PoolSpawnRPC() {
    playerKilled = false;
    if (fpsController_) {
        fpsController_->ResetKillZone();
        fpsController_->killed = false;
        fpsController_->moveDirection = Vec3(0);
    }
    TagHitBoxes(tags::kBody);
    // A protection still running is stopped first; otherwise its end would switch the hit boxes on
    // in the middle of the new one.
    StopRoutine("KursunIslemez");
    StartRoutine(KursunIslemez(), "KursunIslemez");
    auto& client = Rooms::client();
    if (isMine()) {
        if (soldierBody) soldierBody->SetActive(false);
        // The properties are written along with the fields below, since the master judges the next
        // hit by the properties.
        if (client.InRoom())
            client.SetPlayerProperties(playerID, {{keys::kPlayerArmor, playerArmor}, {keys::kPlayerHP, kFreshHealth}});
        currentHP = kFreshHealth;
        currentArmor = playerArmor;
        if (auto cc = Get<CharacterController>()) cc->SetEnabled(true);
        if (firstPersonView) firstPersonView->SetActive(true);
        if (auto look = Get<FPSMouseLook>()) look->SetEnabled(true);
        if (fpsController_) fpsController_->SetEnabled(true);
        if (playerWeapons) {
            playerWeapons->SetEnabled(true);
            playerWeapons->isFiring = true;  // cleared on its next frame unless fire is held
            if (auto w = playerWeapons->currentSelectedWeapon) {
                w->AmmoReset();
                w->Deploy();
            }
        }
        FillAmmo();
    } else {
        if (soldierBody) soldierBody->SetActive(true);
    }
    if (auto body = soldierAnimation()) body->AnimationReset();
    if (hitBoxForAI) hitBoxForAI->SetActive(isMine());
    onWater = false;
    respawned.Raise();
    // The master writes full health itself as well, without waiting for the owner's write to reach
    // it. Armor is left to the owner, who knows what was bought.
    if (client.InRoom() && client.isMasterClient()) {
        client.SetPlayerProperties(playerID, {{keys::kPlayerHP, kFreshHealth}});
        currentHP = kFreshHealth;
    }
}

Routine PlayerNetwork::WeaponSetup() {
    // The inventory draws the slot of each new index and wraps past the special weapon to the
    // primary: six steps draw every slot twice and end on the primary, so each weapon has had its
    // first deploy (its clip and reserve) before the player can pick it.
    ++GameSettings::switchWeaponIndex;
    for (int i = 0; i < 5; ++i) {
        co_await Seconds{0.05f};
        ++GameSettings::switchWeaponIndex;
    }
}

// Protects a soldier after it spawns: hit boxes are off and the figure blinks for 0.4 + 21 * 0.1 =
// 2.5 seconds, then everything is switched back on.
Routine PlayerNetwork::KursunIslemez() {
    protected_ = true;
    // The list is gathered once and lives in the coroutine's frame, as do the lambdas that refer
    // to it. A box can vanish during a wait, hence the check on each use.
    auto boxes = gameObject().GetAllInChildren<HitBox>(true);
    auto setBoxes = [&](bool on) {
        for (auto& box : boxes)
            if (box)
                if (auto c = box->Get<Collider>()) c->SetEnabled(on);
    };
    // Only the figure blinks, so the animator and hit boxes under the body keep their place.
    Ref<Transform> figure;
    if (soldierBody && soldierBody->transform().childCount() > 0)
        figure = Ref<Transform>(&soldierBody->transform().GetChild(0));
    auto show = [&](bool on) {
        if (figure) figure->gameObject().SetActive(on);
    };
    setBoxes(false);
    show(false);
    co_await Seconds{0.4f};
    for (int i = 0; i < 21; ++i) {
        co_await Seconds{0.1f};
        // Even steps show the figure and odd ones hide it; the last step, i = 20, shows it.
        show(i % 2 == 0);
    }
    show(true);
    setBoxes(true);
    protected_ = false;
}

}  // namespace fv
