#pragma once
// Hits into health, and health into a death.
//
// `Enemy_TakeDamage` sits on each body-part collider and turns a weapon's "ProcessDamage" message
// or a bot's shot into the hub's damage event. `Enemy_Health` holds the health. A single-player
// monster loses it here and now. A bot's hit goes to every client as "ApplyDamageRemote"; each
// deducts it, and the master alone decides the death, once per life, with "Kill_RPC". Every client
// then plays the death, clears `isLive` and, 5 s later, puts the bot back at a spawn point of its
// team. "Kill_RPC" is believed only from the master; damage only within sane bounds, and only
// from the client it names as the killer, or from the master.
#include "engine/scene/event.h"
#include "game/ai/enemy_master.h"
#include "game/player/hit_box.h"

#include <array>
#include <string>

namespace fv {
class PlayerNetworkInfo;
class PlayerNetwork;
namespace rooms {
struct CallInfo;
}
}  // namespace fv

namespace fv::RilvexAI {

class Enemy_Dismemberment;
class Enemy_Reset;

class Enemy_TakeDamage : public EnemyBodyPart {
public:
    Ref<Enemy_Master> enemyMaster;
    /// How much of a weapon's hit this part takes: a monster's head more, its limbs less.
    float partFactor = 1;
    bool shouldRemoveCollider = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// A weapon's hit: [0] damage, [1] the shooter's team.
    void ProcessDamage(const std::array<float, 2>& messages);
    /// A bot's hit.
    void ProcessDamageAI(float damage, int killerID, int killerTeamID, int weaponIndex);

private:
    void RemoveThis();
    HubListener listen_;
};

/// What a single-player monster leaves behind when it dies.
enum class Drop { None, MoneyBox, MoneyBagVideo, HealthKit, AmmoBox, ArmorBox, HealthBox };
/// The drop for a roll `chanceInt` and, for rolls 0 and 1, a second roll of 0 to 2.
Drop DropFor(bool dropRandom, int chanceInt, int secondRoll);

class Enemy_Health : public Component {
public:
    Ref<Enemy_Master> enemyMaster;
    Ref<Enemy_Dismemberment> dismemberment;
    Ref<PlayerNetworkInfo> _playerNetworkInfo;
    Ref<Enemy_Reset> enemyReset;
    int enemyHealth = 1000;
    int maxHealth = 1000;
    bool difficultReady = false;
    int prize = 0;
    bool dropRandom = false;
    int dropChance = 0;
    int chanceInt = 0;
    int moneyBagChance = 0;
    int healthKitChance = 0;
    int unitXp = 0;
    int toplananXP = 0;
    bool isLive = true;
    std::string killerName;
    int killerStrike = 0;
    int zorlukLevel = 0;
    /// Seconds between a death and the object going off (and, for a bot, coming back).
    float deathSeconds = 5;

    /// Raised on the master when a bot's death has been counted, with the killer's id.
    static inline Event<Ref<Enemy_Health>, int> botKilled;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void DeductHealth(int healthChange, int killerID, int killerTeamID, int killerWeaponID, int bodyPart);
    void ApplyDamageRemote(int damage, int killerID, int killerTeamID, int killerWeaponID, int bodyPart);
    void Kill_RPC(bool senderWasMaster, int killerID, int killerTeamID, int killerWeaponID, int bodyPart);

private:
    void Difficulty();
    std::string FindKiller(int killerID, int killerTeamID, int bodyPart);
    void AddXp();
    void DropItem();
    Routine DeactiveGameobject();
    HubListener listen_;
    RoutineHandle deathRoutine_;
};

}  // namespace fv::RilvexAI
