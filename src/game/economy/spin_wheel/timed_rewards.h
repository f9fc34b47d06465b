#pragma once
// The countdowns that decide when the menu offers something for free: the wheel's free spin and
// the weapon screen's rent. Both run for `maxTime` (600 s). The free spin counts play time by
// default (TimedRewardsPlayTimeRunner), the rent counts clock time; a claim of the free spin
// starts it over. Every time comes from the engine's one clock. A stored time that does not read,
// or one far in the future (the clock was set back), makes a countdown no longer than a full one.
//
// TimedRewards and the play-time runner are kept across scene loads; each menu scene has its
// IntegrationTimedRewards (what the screens read) and the TimedRewardsInterface that fills it.
#include "engine/scene/scene.h"

#include <functional>
#include <string>

namespace fv {

namespace timed::keys {
inline constexpr const char* kTimedRewardsTime = "TimedRewardsTime";
inline constexpr const char* kTimedRewardsTimeWeapon = "TimedRewardsTime_Weapon";
inline constexpr const char* kTimedRewardsPlayTime = "TimedRewardsPlayTime";
}  // namespace timed::keys

/// Play time for the free spin: kept across scenes, saved every 300 s and at each menu start.
/// The time belongs to the account that earned it: when another account is signed in at a menu
/// start, its own saved time is loaded in place.
class TimedRewardsPlayTimeRunner : public Component {
public:
    static constexpr float SAVE_INTERVAL = 300;
    float _accumulated = 0;
    float _saveCooldown = SAVE_INTERVAL;
    std::string account;  // whose time this is

    /// The kept runner, made on first use on the object "TimedRewardsPlayTimeRunner".
    static TimedRewardsPlayTimeRunner& Get();
    static bool Exists();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    float GetAccumulatedTime() const { return _accumulated; }
    void Reset();
    /// Saves the time of the account it belongs to, or loads the time of a newly signed-in one;
    /// true in the second case.
    bool Refresh();
    void Load();
    void Store();

    /// The signed-in account's name ("" before a sign-in).
    static std::string CurrentAccount();
    /// Seconds in invariant decimal text; a text that does not read is 0.
    static float ParseSeconds(const std::string& text);
};

class TimedRewards : public Component {
public:
    static inline Ref<TimedRewards> instance;
    static inline std::function<void()> onCanClaim, onCanClaimWeapon;
    static inline std::function<void(int)> onClaimPrize;

    static constexpr float TIMER_SAVE_INTERVAL = 60;

    float maxTime = 600;
    bool useGameplayTimeForSpin = true;
    bool isInitialized = false;
    int64_t now = 0;  // ms since 1970, the engine's clock
    int64_t lastRewardTime = 0, lastRewardTime_Weapon = 0;
    double timer = 0, timer_Weapon = 0;  // seconds left
    bool canClaim = false, canClaim_Weapon = false;
    float _spinSaveCooldown = 0, _weaponSaveCooldown = 0;

    /// The kept countdowns, made on first use on the object "TimedRewardsManager".
    static TimedRewards& Get();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void ClaimReward(int rewardIdx);
    void Reset();
    bool CanClaimSpin() const { return canClaim; }
    bool CanClaimWeapon() const { return canClaim_Weapon; }
    float EffectiveSpinMaxTime() const { return maxTime; }

    /// Seconds left of a clock countdown that started at `start`: at most a full one.
    double Remaining(int64_t start) const;
    /// Reads both countdowns from the store, as at the start and after another account signed in.
    void InitialLoad();

private:
    void Tick(float deltaTime);
};

/// What the menu's screens read of the countdowns: written every frame by TimedRewardsInterface.
class IntegrationTimedRewards : public Component {
public:
    static inline Ref<IntegrationTimedRewards> Static;
    bool spinHazir = false;
    std::string timeString;
    std::string timeString_Weapon;

    void Awake() override { Static = Ref<IntegrationTimedRewards>(this); }
};

/// Turns the countdowns into the holder's texts and flags each frame, from each menu start on.
class TimedRewardsInterface : public Component {
public:
    static inline Ref<TimedRewardsInterface> Static;

    void Awake() override { Static = Ref<TimedRewardsInterface>(this); }
    void Start() override;
    void Update() override;

    /// Claims the free spin and holds the spin button back.
    void SpinAl();
};

}  // namespace fv
