/*
 * Turns hits on body parts into health loss, and health loss into death, rewards and a return to
 * life. A part checks the damage and raises a deduct event on Enemy_Master, which Enemy_Health
 * hears. In single player the health falls and the death is settled on the spot. A networked bot
 * instead sends the hit to all clients; each lowers its own copy, but only the master announces
 * the death, and Kill_RPC then plays it everywhere while the master books the score. After
 * `deathSeconds` the object is switched off, and a bot is switched on again for its next life.
 */
#include "game/ai/enemy_health.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "game/ai/ai_rules.h"
#include "game/ai/bot_calls.h"
#include "game/ai/bot_ids.h"
#include "game/ai/bot_match.h"
#include "game/ai/campaign/level_player.h"
#include "game/ai/campaign/pickups.h"
#include "game/ai/enemy_dismemberment.h"
#include "game/ai/enemy_reset.h"
#include "game/core/save_manager.h"
#include "game/match/player_network_info.h"
#include "game/match/session/combo_manager.h"
#include "game/player/hit_box.h"
#include "game/player/network/local_soldier.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"

#include <cmath>

namespace fv::RilvexAI {

namespace {

int LocalActor() {
    auto* me = rooms::Rooms::client().localPlayer();
    return me ? me->actor : -1;
}

/// A float off the wire as a whole number, or nothing when it is not a sane one.
bool WholeDamage(float value, int& out) {
    // The range is checked before the cast, because converting NaN or a float beyond int's range
    // is undefined. The cast drops the fraction: 12.9 becomes 12.
    if (!std::isfinite(value) || value < 0 || value > static_cast<float>(kMaxBotDamage)) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

// ---- Body parts --------------------------------------------------------------------------------

void Enemy_TakeDamage::Awake() {
    Receive<std::array<float, 2>>("ProcessDamage", [this](std::array<float, 2> m) { ProcessDamage(m); });
}

void Enemy_TakeDamage::OnEnable() {
    enemyMaster = gameObject().GetInParent<Enemy_Master>();
    if (!enemyMaster) return;
    listen_.Listen(*this, enemyMaster->EventEnemyDie, [this] { RemoveThis(); });
    if (!enemyMaster->networked) {
        // Undoes what RemoveThis did at the last death, so a single-player enemy that is enabled
        // again can be hit.
        if (auto c = Get<Collider>()) c->SetEnabled(true);
        if (auto body = Get<Rigidbody>(); body && body->IsSleeping()) body->WakeUp();
    }
}

void Enemy_TakeDamage::OnDisable() {
    listen_.DropAll();
}

void Enemy_TakeDamage::RemoveThis() {
    if (!shouldRemoveCollider) return;
    if (auto c = Get<Collider>()) c->SetEnabled(false);
    if (enemyMaster && !enemyMaster->networked)
        if (auto body = Get<Rigidbody>()) body->Sleep();
}

// The message holds the damage first and the shooter's team second. The part's factor is applied
// before the limit is checked: 20 on a part with factor 2.5 counts as 50, and a product over the
// limit drops the whole hit instead of being capped.
void Enemy_TakeDamage::ProcessDamage(const std::array<float, 2>& messages) {
    if (!enemyMaster) return;
    int damage = 0;
    if (!WholeDamage(messages[0] * partFactor, damage)) return;
    // The weapon in the local soldier's hand names the kill feed's icon; without one, no hit.
    auto soldier = LocalSoldier();
    auto weapons = soldier ? soldier->playerWeapons : Ref<PlayerWeapons>();
    if (!weapons || !weapons->currentSelectedWeapon || !weapons->currentSelectedWeapon->wSettings) return;
    int gunID = weapons->currentSelectedWeapon->wSettings->gunID;
    int team = std::isfinite(messages[1]) ? static_cast<int>(messages[1]) : 0;
    // damageMultiplier is not multiplied in here; it travels in the slot that Enemy_Health reads
    // as the body part.
    enemyMaster->CallEventEnemyDeductHealth(damage, LocalActor(), team, gunID, damageMultiplier);
}

// Unlike ProcessDamage this leaves partFactor out and takes the killer from the caller, not from
// the local player. The weapon index goes out shifted by 5, so index 0 is sent as 5.
void Enemy_TakeDamage::ProcessDamageAI(float damage, int killerID, int killerTeamID, int weaponIndex) {
    if (!enemyMaster) return;
    int whole = 0;
    if (!WholeDamage(damage, whole)) return;
    enemyMaster->CallEventEnemyDeductHealth(whole, killerID, killerTeamID, weaponIndex + 5, damageMultiplier);
}

// ---- Health ------------------------------------------------------------------------------------

Drop DropFor(bool dropRandom, int chanceInt, int secondRoll) {
    // Without random drops it is always the money box. Otherwise chanceInt picks the kind, and 0
    // and 1 also need secondRoll to be at least 1: chanceInt 1 with a roll of 0 leaves nothing.
    // Values of 16 and up leave nothing too, so a larger dropChance makes empty drops more
    // frequent.
    if (!dropRandom) return Drop::MoneyBox;
    if (chanceInt == 0) return secondRoll >= 1 ? Drop::MoneyBagVideo : Drop::None;
    if (chanceInt == 1) return secondRoll >= 1 ? Drop::HealthKit : Drop::None;
    if (chanceInt >= 2 && chanceInt <= 4) return Drop::MoneyBox;
    if (chanceInt >= 5 && chanceInt <= 8) return Drop::AmmoBox;
    if (chanceInt >= 9 && chanceInt <= 11) return Drop::ArmorBox;
    if (chanceInt >= 12 && chanceInt <= 15) return Drop::HealthBox;
    return Drop::None;
}

void Enemy_Health::Awake() {
    enemyMaster = Get<Enemy_Master>();
    auto view = gameObject().Get<rooms::NetView>();
    if (!view) return;
    // Both calls are bound in Awake, not OnEnable, because a bot's death switches the object off
    // and on and would bind them again each time.
    view->On<int, int, int, int, int>(
        calls::kApplyDamageRemote, [this](const rooms::CallInfo& info, int d, int k, int t, int w, int p) {
            if (!BelieveBotHit(info.sender, info.senderWasMaster, k))
                return log::Warn("dropped a hit on {} that {} sent as {}", name(), info.sender, k);
            ApplyDamageRemote(d, k, t, w, p);
        });
    view->On<int, int, int, int>(calls::kKillRPC, [this](const rooms::CallInfo& info, int k, int t, int w, int p) {
        Kill_RPC(info.senderWasMaster, k, t, w, p);
    });
}

void Enemy_Health::OnEnable() {
    isLive = true;
    chanceInt = Random::Range(0, dropChance);
    enemyMaster = Get<Enemy_Master>();
    dismemberment = Get<Enemy_Dismemberment>();
    _playerNetworkInfo = Get<PlayerNetworkInfo>();
    enemyReset = Get<Enemy_Reset>();
    // Must come before the health is filled, so that the first life already starts with the scaled
    // maximum.
    if (enemyMaster && !enemyMaster->networked) Difficulty();
    enemyHealth = maxHealth;
    if (enemyMaster)
        listen_.Listen(*this, enemyMaster->EventEnemyDeductHealth,
                       [this](int h, int k, int t, int w, int p) { DeductHealth(h, k, t, w, p); });
}

void Enemy_Health::OnDisable() {
    listen_.DropAll();
}

void Enemy_Health::Difficulty() {
    // maxHealth is overwritten by its scaled value, so scaling on each enable would compound: with
    // a factor of 1.5, 100 would become 150 and then 225.
    if (difficultReady) return;
    zorlukLevel = SaveManager::GetInt("zorlukLevel", 0);
    maxHealth = Scaled(maxHealth, HealthFactor(zorlukLevel));
    difficultReady = true;
}

void Enemy_Health::DeductHealth(int healthChange, int killerID, int killerTeamID, int killerWeaponID, int bodyPart) {
    if (!SaneBotDamage(healthChange)) return;
    if (enemyMaster && enemyMaster->networked) {
        // Nothing is subtracted here; the bot's health changes only when the call arrives in
        // ApplyDamageRemote.
        SendToAll(enemyMaster->pv, calls::kApplyDamageRemote, false, healthChange, killerID, killerTeamID,
                  killerWeaponID, bodyPart);
        return;
    }
    enemyHealth -= healthChange;
    if (enemyHealth > 0 || !isLive) return;
    // Later hits during the death delay stop at the test above, so prize, kill, drop and XP are
    // given once per life.
    isLive = false;
    level::OdulVerOyunIci(prize);
    level::CountKill();
    StartRoutine(DeactiveGameobject(), "DeactiveGameobject");
    DropItem();
    if (dismemberment) dismemberment->DismemberObject();
    AddXp();
    enemyHealth = 0;
    // Raised after the drop and the dismemberment have begun. Body parts switch their colliders
    // off at this event, while the loose parts' colliders come on 0.15 s after the start.
    if (enemyMaster) enemyMaster->CallEventEnemyDie();
}

void Enemy_Health::ApplyDamageRemote(int damage, int killerID, int killerTeamID, int killerWeaponID, int bodyPart) {
    // A damage no weapon deals would heal the bot or end it at once: it changes nothing.
    if (!SaneBotDamage(damage)) return log::Warn("dropped a damage of {} on {}", damage, name());
    if (!isLive) return;
    enemyHealth -= damage;
    if (enemyHealth > 0) return;
    // Other clients leave here with isLive still true and wait for the master's word. With 100
    // health, hits of 60 and 50 leave 40 and then -10 everywhere, but one client sends the death.
    // Should the master change before that, the next hit on the new one can still send it.
    if (!IsMaster(enemyMaster ? enemyMaster->pv : Ref<rooms::NetView>())) return;
    // Cleared before the call goes out, so a hit that arrives meanwhile cannot send a second one.
    isLive = false;
    SendToAll(enemyMaster->pv, calls::kKillRPC, false, killerID, killerTeamID, killerWeaponID, bodyPart);
}

void Enemy_Health::Kill_RPC(bool senderWasMaster, int killerID, int killerTeamID, int killerWeaponID, int bodyPart) {
    if (!senderWasMaster) return log::Warn("ignored a death of {} not sent by the master", name());
    // Every client marks the life as over, so a new master can neither wake it nor count it again.
    bool counted = IsRunning(deathRoutine_);
    if (counted) return;
    isLive = false;
    bool master = IsMaster(enemyMaster ? enemyMaster->pv : Ref<rooms::NetView>());
    // More than a lookup: it also books the killer's kill, team score and strike, so it must run
    // once per death and on the master alone.
    if (master) killerName = FindKiller(killerID, killerTeamID, bodyPart);
    if (dismemberment) dismemberment->DismemberObject();
    enemyHealth = 0;
    if (enemyMaster) enemyMaster->CallEventEnemyDie();
    deathRoutine_ = StartRoutine(DeactiveGameobject(), "DeactiveGameobject");
    if (!master || !_playerNetworkInfo) return;
    if (BotMatch* match = BotMatch::Current()) {
        match->GhostReportKill(killerName, _playerNetworkInfo->playerName, KillIcon(killerWeaponID, bodyPart),
                               _playerNetworkInfo->teamID, killerTeamID, killerStrike);
        // Raised before the match is told, so AddAIDeath receives the total with this death
        // included.
        _playerNetworkInfo->deathCount += 1;
        match->AddAIDeath(_playerNetworkInfo->playerID, _playerNetworkInfo->deathCount);
    } else {
        _playerNetworkInfo->deathCount += 1;
    }
    botKilled.Raise(Ref<Enemy_Health>(this), killerID);
}

std::string Enemy_Health::FindKiller(int killerID, int killerTeamID, int bodyPart) {
    // A killer that is not found (an impact, a player who left) is named by no one, not by whoever
    // killed this bot last time.
    killerName.clear();
    killerStrike = 0;
    BotMatch* match = BotMatch::Current();
    if (!match) return killerName;
    // Shared by the listed soldiers and the late arrival below. XP is added only when the killer
    // is this client's own player.
    auto creditSoldier = [&](PlayerNetwork& soldier, const Ref<PlayerNetworkInfo>& info) {
        if (killerID == LocalActor()) AddXp();
        match->AddTeamScoreAI(killerTeamID);
        soldier.AddKillAI(killerID, bodyPart);
        killerName = PlayerFeedName(killerID);
        if (killerName.empty()) killerName = soldier.name();
        killerStrike = info ? info->strike : 0;
    };
    bool foundBot = false;
    for (auto& entry : match->PlayersAI()) {
        if (!entry) continue;
        auto info = entry->Get<PlayerNetworkInfo>();
        if (auto soldier = entry->Get<PlayerNetwork>()) {
            if (soldier->playerID != killerID) continue;
            creditSoldier(*soldier, info);
            return killerName;
        }
        if (!info || info->playerID != killerID) continue;
        match->AddAIKill(info->playerID, info->killCount);
        match->AddTeamScoreAI(killerTeamID);
        match->UpdateStrikeForAI(info->playerID, info->strike);
        killerName = info->playerName;
        // Read after UpdateStrikeForAI, so a change that call makes to the strike reaches the kill
        // feed.
        killerStrike = info->strike;
        foundBot = true;
    }
    // A soldier that came in after the match last listed its players is still the killer.
    if (!foundBot && !IsBotId(killerID))
        if (auto soldier = PlayerNetwork::FindByActor(killerID))
            creditSoldier(*soldier, soldier->Get<PlayerNetworkInfo>());
    return killerName;
}

void Enemy_Health::AddXp() {
    // Into the match's counters, which its end books; straight into the saved total without them.
    if (MatchSession::Static) return MatchSession::Static->AddEXP(unitXp);
    // Read, added and written back at once: a saved total of 250 and a unitXp of 20 store 270.
    toplananXP = SaveManager::GetInt("ToplananEXP", 0) + unitXp;
    SaveManager::SetInt("ToplananEXP", toplananXP);
}

void Enemy_Health::DropItem() {
    int second = 0;
    // The second roll is drawn only for the two kinds that need it; for the others `second` stays
    // 0 and DropFor ignores it.
    if (dropRandom && chanceInt == 0) second = moneyBagChance = Random::Range(0, 3);
    if (dropRandom && chanceInt == 1) second = healthKitChance = Random::Range(0, 3);
    auto pool = ProbsPoolManager::Instance;
    if (!pool) return;
    Vec3 at = transform().position();
    switch (DropFor(dropRandom, chanceInt, second)) {
        case Drop::MoneyBox: pool->DropMoneyBox(at); break;
        case Drop::MoneyBagVideo: pool->DropMoneyBagVideo(at); break;
        case Drop::HealthKit: pool->DropHealthKit(at); break;
        case Drop::AmmoBox: pool->DropAmmoBox(at); break;
        case Drop::ArmorBox: pool->DropArmorBox(at); break;
        case Drop::HealthBox: pool->DropHealthBox(at); break;
        case Drop::None: break;
    }
}

Routine Enemy_Health::DeactiveGameobject() {
    co_await Seconds{deathSeconds};
    bool bot = enemyMaster && enemyMaster->networked;
    Ref<Enemy_Reset> reset = enemyReset;
    // Off and on again: every component runs its disable and enable, which restores the health,
    // the life, the subscriptions and the spawn protection. This routine ends with the switch-off,
    // so the rest happens in this one step.
    gameObject().SetActive(false);
    // A single-player enemy stays switched off from here; only a bot returns.
    if (!bot) co_return;
    // OnEnable refills the health and sets isLive, so the reset that follows finds the bot alive
    // again.
    gameObject().SetActive(true);
    if (reset) reset->CallEnemyReset();
}

}  // namespace fv::RilvexAI
