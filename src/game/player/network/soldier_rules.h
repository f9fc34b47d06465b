#pragma once
// The networked soldier's rules, as plain functions: which damage messages and kill calls are
// believed, what the master makes of a hit, which streamed states are sane, and where a remote
// copy stands at a play-back time given the states it has heard.
#include "engine/base/math.h"
#include "game/player/damage_rule.h"

#include <array>
#include <optional>
#include <vector>

namespace fv {

namespace keys {
inline constexpr const char* kPlayerHP = "PlayerHP";
inline constexpr const char* kPlayerArmor = "PlayerArmor";
inline constexpr const char* kMatchReady = "MatchReady";
inline constexpr const char* kStrike = "Strike";
inline constexpr const char* kTeam = "Team";
inline constexpr const char* kUlkeInt = "UlkeInt";  // the owner's country
}  // namespace keys

namespace calls {
inline constexpr const char* kDamageRemote = "DamageRemote";
inline constexpr const char* kDamageRemoteFromAI = "DamageRemoteFromAI";
inline constexpr const char* kKillPlayer = "KillPlayer";
inline constexpr const char* kKillPlayerYeni = "KillPlayerYeni";
inline constexpr const char* kFireRemoteRPC = "FireRemoteRPC";
inline constexpr const char* kDoReloadRemote = "DoReloadRemote";
inline constexpr const char* kRecoveryParticleRPC = "RecoveryParticleRPC";
inline constexpr const char* kPoolSpawnRPC = "PoolSpawnRPC";
inline constexpr const char* kAddKillAI_Remote = "AddKillAI_Remote";
}  // namespace calls

inline constexpr int kFreshHealth = 1000;
inline constexpr int kKillerTrap = 99;
/// The largest damage a message may carry either way: the kill zone's 9999 with room to spare,
/// and small enough that no factor of the rule can overflow.
inline constexpr int kMaxMessageDamage = 100000;

/// A message as it came off the wire: four slots and a multiplier of 1 or 2, with a damage in
/// bounds; anything else is dropped.
std::optional<DamageMessage> CheckDamageMessage(const std::vector<int>& slots);

/// A player's shot is believed only from the client that fired it.
inline bool BelieveDamageFrom(int sender, int killerID) {
    return sender == killerID;
}

/// What the master writes after a hit: health may go below 0, armor never does.
Vitals MasterHit(Vitals before, const DamageMessage& message, int* computed = nullptr);

/// A streamed state worth playing: finite, and within the bounds of any map.
bool SaneState(Vec3 position, Vec3 aim);

/// The newest received states, newest first, and where they put a remote copy at time `t`.
class StateBuffer {
public:
    static constexpr int kSize = 20;
    struct State {
        double timestamp = 0;
        Vec3 pos{0};
    };
    /// Adds a state; false when it arrived out of order (it is kept in arrival order all the same).
    bool Add(double timestamp, Vec3 pos);
    /// Where the copy stands at play-back time `t`, or nothing before the first state.
    std::optional<Vec3> At(double t) const;
    int count() const { return count_; }
    const State& operator[](int i) const { return states_[static_cast<size_t>(i)]; }

private:
    std::array<State, kSize> states_{};
    int count_ = 0;
};

}  // namespace fv
