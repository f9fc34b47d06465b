#pragma once
// The networked soldier, at the root of the soldier template. Every client holds a copy of every
// soldier: the owner's copy is driven by touch input and streams its state; every other copy is a
// puppet that plays that stream back 0.37 s late, so it glides between the updates it heard.
//
// Damage travels as remote calls through the soldier's own NetView. The client where a hit
// happened sends "DamageRemote"; every copy gives feedback; only the master computes the damage
// and writes the owner's "PlayerHP" and "PlayerArmor", and only the master announces a death. A
// player's hit is believed only from the client that fired it, and a death only from the master.
#include "engine/scene/event.h"
#include "engine/scene/scene.h"
#include "game/player/damage_rule.h"
#include "game/player/network/soldier_rules.h"

#include <array>

namespace fv {

namespace rooms {
class NetView;
}
namespace net {
class Writer;
class Reader;
}  // namespace net
class PlayerWeapons;
class FPSController;
class FPSMouseLook;

class PlayerNetwork : public Component {
public:
    Ref<PlayerWeapons> playerWeapons;
    Ref<Object> firstPersonView;  // the arms and weapons the owner sees
    Ref<Object> soldierBody;      // the third-person body the others see

    int playerID = 0;
    int playerTeam = 0;
    bool playerKilled = false;
    int playerArmor = 150;
    int currentHP = kFreshHealth, currentArmor = 0;
    int currentHP_remote = kFreshHealth, currentArmor_remote = 0;
    int gelenDamage = 0;
    int lastWeaponID = 0, lastBodyPart = -1;
    int remoteMovementState = 0;

    Vec3 playerPos{0}, aimPos{0}, smoothAimPos{0};
    float positionSmoother = 17.5f;
    double interpolationBackTime = 0.37;
    int currentWeaponIndex = -1, previousWeaponIndex = -1;
    bool isFiringRemote = false;

    /// Raised on every copy when the master announces this soldier's death, with the killer.
    Event<int> died;
    /// Raised on the master when this soldier's owner killed a bot, with the body part.
    Event<int> botKills;
    /// Raised on the owner's copy with where a hit came from.
    Event<Vec3> damageIndicator;

    void Start() override;
    void Update() override;

    bool isMine() const;
    /// Sends a hit on this soldier to all clients (the hit boxes and the movement controller call it).
    void ApplyDamage(const DamageMessage& message, Vec3 target);
    /// A bot's shot: values [0] damage, [2] the hit side; sent to all unless the soldier is dead.
    void DamageAI(const std::array<float, 3>& values, int killerID, Vec3 source);
    /// Damage from what is no player (a trap, a monster, a ghost-mode bot), as killer 99.
    void DamageGhost(const std::array<float, 3>& values, Vec3 source);
    /// Credits this soldier's owner with the kill of a bot.
    void AddKillAI(int killerID, int bodyPart);
    void FireSingleRemote();
    void DoReload();

    /// Revives this soldier on every client, where the match controller has just placed it.
    void PoolSpawn();
    /// Five clip refills for the selected primary and secondary.
    void FillAmmo();
    /// Protected for 2.6 s: hit boxes off, the body blinking.
    bool spawnProtected() const { return protected_; }

    const StateBuffer& states() const { return states_; }

private:
    void Wire();
    void OnDamage(int sender, const std::vector<int>& slots, int killerID, Vec3 target, bool fromAI);
    void OnKill(bool senderWasMaster, int killerID);
    void PoolSpawnRPC();
    Routine KursunIslemez();
    /// "Body" for a soldier that may be hit, "Dost" for a friend's outside free-for-all, "Death".
    void TagHitBoxes(const char* tag);
    bool WriteState(net::Writer& out) const;
    void ReadState(net::Reader& in, double sendTime);
    int LocalActor() const;

    Ref<rooms::NetView> view_;
    Ref<FPSController> fpsController_;
    StateBuffer states_;
    bool protected_ = false;
};

}  // namespace fv
