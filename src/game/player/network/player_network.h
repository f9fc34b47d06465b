#pragma once
// The networked soldier, at the root of the soldier template. Every client holds a copy of every
// soldier: the owner's copy is driven by touch input and streams its state; every other copy is a
// puppet that plays that stream back 0.37 s late, so it glides between the updates it heard.
//
// Damage travels as remote calls through the soldier's own NetView. The client where a hit
// happened sends "DamageRemote"; every copy gives feedback; only the master computes the damage
// and writes the owner's "PlayerHP" and "PlayerArmor", and only the master announces a death. A
// player's hit is believed only from the client that fired it, and a death only from the master.
#include "engine/audio/clip.h"
#include "engine/scene/event.h"
#include "engine/scene/scene.h"
#include "game/player/damage_rule.h"
#include "game/player/network/kill_credit.h"
#include "game/player/network/soldier_rules.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
class AudioSource;
class WorldLabel;
class SoldierAnimation;
class ParticleSystem;

/// What the victim's kill cam shows of its killer.
struct KillCamInfo {
    int killerID = 0;
    std::string killerName;
    std::string gunLevel, armorLevel;
    int gunID = 0;
    int damage = 0;  // the killer's weapon damage
    int enemyHealth = 0, enemyArmor = 0;
    bool byBot = false;
};

/// One line of the kill feed, posted by the killer's client.
struct KillFeedLine {
    std::string killedName;
    int killedActor = 0;
    int weaponID = 0;  // 22 for a head shot
    int killedTeam = 0;
    bool nation = false;
};

/// What a death tells the match: the match controller subscribes and keeps its tables, its
/// feed and its respawn. Raised on the client named for each.
struct SoldierNews {
    static inline Event<const KillCamInfo&> killCam;        // the victim's own client
    static inline Event<int> respawnPrepared;               // the victim's: minus its killer's id
    static inline Event<int, int> killCounted;              // the master: killer, its new kill count
    static inline Event<int, int> strikeCounted;            // a killer and its new streak
    static inline Event<const KillFeedLine&> killReported;  // the killer's client
    static inline Event<const KillReward&> killRewarded;    // the killer's client
    static inline Event<int> killCash;                      // the killer's client: the body part hit
    static inline Event<> comboCheck;                       // the killer's client, after each kill
    static inline Event<int, int> killedByBot;              // the master: victim, the bot's id
    static inline Event<int> deathCounted;                  // the master: each death, by victim
    static inline Event<> setUp;                            // every copy, at the end of its set-up
    /// What the kill cam shows of a bot, by its id; the bots fill it in. Nothing for a trap.
    static inline std::function<std::optional<KillCamInfo>(int botID)> botKillCam;
    /// The match's own tally of the local player's kill experience, head shots and deaths, which
    /// reaches the profile when the round's rewards are settled. With none set, the soldier adds
    /// them to the saved totals at once.
    static inline std::function<void(const KillReward&)> bookKill;
    static inline std::function<void()> bookDeath;
};

class PlayerNetwork : public Component {
public:
    Ref<PlayerWeapons> playerWeapons;
    Ref<Object> firstPersonView;  // the arms and weapons the owner sees
    Ref<Object> soldierBody;      // the third-person body the others see
    Ref<Object> hitBoxForAI;      // what bots aim at
    Ref<WorldLabel> nameLabel;    // over a remote soldier
    Ref<AudioSource> walkingAudio;
    std::vector<ClipRef> walkingSounds, walkingSoundsWater, ladderSounds;
    Ref<AudioSource> playerAudio;  // what the owner hears of a hit on itself
    Ref<Object> recoveryGO;        // the health-kit glow seen by others, made on first use
    Ref<ParticleSystem> recoveryParticle;
    std::vector<ClipRef> hitSound;

    int playerID = 0;
    int playerTeam = 0;
    bool playerKilled = false;
    int playerArmor = 150;
    int currentHP = kFreshHealth, currentArmor = 0;
    int currentHP_remote = kFreshHealth, currentArmor_remote = 0;
    int gelenDamage = 0;
    int lastWeaponID = 0, lastBodyPart = -1;
    int remoteMovementState = 0;
    int ulkeInt = 0, rakipUlkeInt = 0;  // own and, in nation matches, the opponents' country
    bool nationFight = false;
    std::vector<std::string> dostIsimler, rakipIsimler;  // a nation match's ally and enemy names
    bool onWater = false;                                // set by water zones
    int movementStateLocal = -1;
    float stepLength = 0;

    Vec3 playerPos{0}, aimPos{0}, smoothAimPos{0};
    float positionSmoother = 17.5f;
    double interpolationBackTime = 0.37;
    int currentWeaponIndex = -1, previousWeaponIndex = -1;
    bool isFiringRemote = false;

    /// Raised on every copy when the master announces this soldier's death, with the killer.
    Event<int> died;
    /// Raised on every copy when it comes back to life.
    Event<> respawned;
    /// Raised on the owner's copy with where a hit came from.
    Event<Vec3> damageIndicator;

    void Start() override;
    void Update() override;

    bool isMine() const;
    /// Sends a hit on this soldier to all clients (the hit boxes and the movement controller call it).
    void ApplyDamage(const DamageMessage& message, Vec3 target);
    void FireSingleRemote();
    /// Shows the other clients this soldier's health-kit glow (the owner's own copy shows its own).
    void RecoveryParticleRemote();
    /// The glow around this copy, played from the start.
    void RecoveryParticleRPC();
    /// One of the hit sounds, on the owner's own client.
    void PlayHitSound();
    void DoReload();
    /// A bot's or a trap's hit: the values' slot 0 is the damage, slot 2 the side. A damage that is
    /// no number or beyond any weapon's is dropped.
    void DamageAI(std::span<const float> values, int killerID, Vec3 target);
    /// Damage from what is no player (a trap, a monster, a ghost-mode bot), as killer 99.
    void DamageGhost(std::span<const float> values, Vec3 target);
    /// Credits this soldier's owner with a bot it killed (the master calls it).
    void AddKillAI(int killerID, int bodyPart);

    /// The soldier whose owner is `actor`, when one lives in the scene.
    static Ref<PlayerNetwork> FindByActor(int actor);

    /// Revives this soldier on every client, where the match controller has just placed it.
    void PoolSpawn();
    /// Five clip refills for the selected primary and secondary.
    void FillAmmo();
    /// Protected for 2.6 s: hit boxes off, the body blinking.
    bool spawnProtected() const { return protected_; }

    const StateBuffer& states() const { return states_; }

private:
    void Wire();
    void WireCalls();
    void UpdateRemote();
    Ref<SoldierAnimation> soldierAnimation() const { return body_; }
    void SetUpLooks();
    void UpdateLooks();
    Routine DostDusmanIsimUpdate();
    void PlayWalkingSound();
    void PlayWalkingSoundInvoke();
    void KillPlayerYeni(bool senderWasMaster, int killerID);
    void AddKillAI_Remote(bool senderWasMaster, int killerID, int bodyPart);
    void LayDown();
    void ShowOwnDeath(int killerID, const KillCamInfo* cam);
    void CountPlayerDeath(int killerID);
    void PayKiller(int killerID);
    void PayReward(bool headShot);
    void OnDamage(int sender, const std::vector<int>& slots, int killerID, Vec3 target, bool fromAI);
    void OnKill(bool senderWasMaster, int killerID);
    void PoolSpawnRPC();
    Routine KursunIslemez();
    /// The owner's weapon set-up at spawn: the switch index stepped six times within 0.25 s.
    Routine WeaponSetup();
    /// "Body" for a soldier that may be hit, "Dost" for a friend's outside free-for-all, "Death".
    void TagHitBoxes(const char* tag);
    bool WriteState(net::Writer& out) const;
    void ReadState(net::Reader& in, double sendTime);
    int LocalActor() const;

    Ref<rooms::NetView> view_;
    Ref<FPSController> fpsController_;
    StateBuffer states_;
    bool protected_ = false;
    RoutineHandle steps_;
    Ref<SoldierAnimation> body_;
};

}  // namespace fv
