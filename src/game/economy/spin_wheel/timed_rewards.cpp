/*
 * Keeps two countdowns, one for the spin and one for the weapon rent, and turns them into the
 * texts and flags the menu shows. InitialLoad works out both from the save store, then Tick
 * recomputes the time left each frame until a countdown reaches zero, sets its claim flag and
 * calls its callback. The spin takes its progress from the play-time runner or from a stored start
 * time, depending on `useGameplayTimeForSpin`; the rent uses a stored start time.
 * TimedRewardsInterface copies the results to the screen holder and passes a claim back. The
 * runner and TimedRewards are single kept objects reached through Get, which makes them on first
 * use.
 */
#include "game/economy/spin_wheel/timed_rewards.h"

#include "engine/base/log.h"
#include "game/core/save_manager.h"
#include "game/economy/spin_wheel/round_trip_time.h"
#include "game/economy/spin_wheel/spin_reward.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace fv {

using namespace timed;

// ---- play time ----

namespace {
Ref<TimedRewardsPlayTimeRunner> runner;
}  // namespace

TimedRewardsPlayTimeRunner& TimedRewardsPlayTimeRunner::Get() {
    // Published at once: a runner made while a scene is built wakes only with that scene.
    if (!runner) {
        // The new component is stored in `runner` here, so an Awake that comes later finds itself
        // already registered and skips its own Load. That is why Load is called explicitly next.
        runner = Object::Create("TimedRewardsPlayTimeRunner")->Add<TimedRewardsPlayTimeRunner>();
        runner->Load();
    }
    return *runner;
}

// Lets a caller ask for the runner without creating it, which Get would do.
bool TimedRewardsPlayTimeRunner::Exists() {
    return static_cast<bool>(runner);
}

std::string TimedRewardsPlayTimeRunner::CurrentAccount() {
    auto sm = SaveManager::Instance();
    return sm && sm->Logined() ? SM::profileName() : std::string();
}

// The whole text must be a finite number of zero or more. "12.5" gives 12.5, while "12.5s", "-3"
// and an empty text give 0. from_chars also accepts "inf" and "nan", so the finite test is needed:
// an infinite play time would make the spin permanently ready.
float TimedRewardsPlayTimeRunner::ParseSeconds(const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return 0;
    return value;
}

void TimedRewardsPlayTimeRunner::Awake() {
    // A second runner removes its whole object and leaves the registered one, with its accumulated
    // time, in charge.
    if (runner && runner.Get() != this) {
        Object::Destroy(Ref<Object>(&gameObject()));
        return;
    }
    // Load runs only if this Awake registers the runner. Loading again after Get has done so would
    // throw away time counted since then.
    bool fresh = !runner;
    runner = Ref<TimedRewardsPlayTimeRunner>(this);
    Object::DontDestroyOnLoad(gameObject());
    if (fresh) Load();
}

void TimedRewardsPlayTimeRunner::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the runner that stays.
    if (runner.Get() == this) runner = {};
}

void TimedRewardsPlayTimeRunner::Load() {
    account = CurrentAccount();
    _accumulated = ParseSeconds(SaveManager::GetString(keys::kTimedRewardsPlayTime, "0"));
    _saveCooldown = SAVE_INTERVAL;
}

void TimedRewardsPlayTimeRunner::Store() {
    SaveManager::SetString(keys::kTimedRewardsPlayTime, fmt::format("{}", _accumulated));
}

bool TimedRewardsPlayTimeRunner::Refresh() {
    // Store writes under a key that does not name the account. When the account has changed, the
    // time in memory is therefore replaced by Load and not written first.
    if (CurrentAccount() == account) {
        Store();
        return false;
    }
    Load();
    return true;
}

void TimedRewardsPlayTimeRunner::Update() {
    _accumulated += Time::unscaledDeltaTime();
    _saveCooldown -= Time::unscaledDeltaTime();
    // Between two saves up to 300 s of play exist only in memory; Refresh also saves them at a
    // menu start.
    if (_saveCooldown <= 0) {
        _saveCooldown = SAVE_INTERVAL;
        Store();
    }
}

void TimedRewardsPlayTimeRunner::Reset() {
    _accumulated = 0;
    // Written at once and not at the next interval, so a restart cannot bring back play time that
    // a claim has already used.
    SaveManager::SetString(keys::kTimedRewardsPlayTime, "0");
}

// ---- the countdowns ----

TimedRewards& TimedRewards::Get() {
    if (!instance) instance = Object::Create("TimedRewardsManager")->Add<TimedRewards>();
    return *instance;
}

void TimedRewards::Awake() {
    if (instance && instance.Get() != this) {
        Object::Destroy(Ref<Object>(&gameObject()));
        return;
    }
    instance = Ref<TimedRewards>(this);
    Object::DontDestroyOnLoad(gameObject());
}

void TimedRewards::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

void TimedRewards::Start() {
    InitialLoad();
}

double TimedRewards::Remaining(int64_t start) const {
    // Times are in milliseconds, the result in seconds. A start 60,000 ms ago gives -60 + 600 =
    // 540 s left. The result can be negative once the time is up; the cap holds a start in the
    // future to a full countdown.
    double left = static_cast<double>(start - now) / 1000.0 + maxTime;
    return std::min(left, static_cast<double>(maxTime));
}

namespace {

/// A stored start time; an unreadable one is the earliest time, so its countdown is ready at once.
int64_t StoredStart(const char* key, int64_t now, const char* logTag) {
    std::string text = SaveManager::GetString(key, "");
    // With nothing stored, the countdown begins now and runs its full length.
    if (text.empty()) return now;
    // A start after now means the clock was set back: the countdown starts again from now.
    if (auto parsed = ParseRoundTrip(text)) return std::min(*parsed, now);
    log::Error("{}'{}' is not a round-trip time", logTag, text);
    // Half of the minimum is still far in the past, but leaves room for Remaining to subtract
    // `now` without overflowing.
    return std::numeric_limits<int64_t>::min() / 2;
}

}  // namespace

void TimedRewards::InitialLoad() {
    now = Time::UtcMilliseconds();
    isInitialized = true;
    if (useGameplayTimeForSpin) {
        // With 250 s played, 350 s are left. Play time keeps growing past `maxTime`, so the result
        // is held at zero.
        double remaining = std::max(0.0, double(maxTime) - TimedRewardsPlayTimeRunner::Get().GetAccumulatedTime());
        timer = remaining;
        canClaim = remaining <= 0;
        // Tick skips the spin once `canClaim` is true, so the callback must be called here. In the
        // clock branch the flag is left to the next Tick, which sees that no time is left.
        if (canClaim && onCanClaim) onCanClaim();
    } else {
        lastRewardTime = StoredStart(keys::kTimedRewardsTime, now, "TimedRewards parse: ");
        timer = Remaining(lastRewardTime);
    }
    lastRewardTime_Weapon = StoredStart(keys::kTimedRewardsTimeWeapon, now, "bbb : ");
    timer_Weapon = Remaining(lastRewardTime_Weapon);
    // The first start time is stored straight away, so the next launch continues this countdown
    // and does not begin a new one.
    if (!SaveManager::HasKey(keys::kTimedRewardsTimeWeapon))
        SaveManager::SetString(keys::kTimedRewardsTimeWeapon, RoundTrip(lastRewardTime_Weapon));
}

void TimedRewards::Update() {
    if (isInitialized) Tick(Time::unscaledDeltaTime());
}

void TimedRewards::Tick(float deltaTime) {
    now = Time::UtcMilliseconds();
    // If the clock is set back while the game runs, a start now in the future is pulled to the
    // present, and that countdown starts over.
    lastRewardTime = std::min(lastRewardTime, now);
    lastRewardTime_Weapon = std::min(lastRewardTime_Weapon, now);
    _spinSaveCooldown -= deltaTime;
    _weaponSaveCooldown -= deltaTime;
    // Once claimable, the spin stays so and its callback is not repeated; ClaimReward clears the
    // flag to let the countdown run again.
    if (!canClaim) {
        if (useGameplayTimeForSpin) {
            timer = std::max(0.0, double(maxTime) - TimedRewardsPlayTimeRunner::Get().GetAccumulatedTime());
        } else {
            timer = Remaining(lastRewardTime);
            // The cooldown starts at 0, so the first tick with time left saves the start, and
            // later saves come at least 60 s apart.
            if (timer > 0 && _spinSaveCooldown <= 0) {
                _spinSaveCooldown = TIMER_SAVE_INTERVAL;
                SaveManager::SetString(keys::kTimedRewardsTime, RoundTrip(lastRewardTime));
            }
        }
        if (timer <= 0) {
            timer = 0;
            canClaim = true;
            if (onCanClaim) onCanClaim();
        }
    }
    // The rent follows the same steps but goes by clock time whatever the spin uses.
    if (!canClaim_Weapon) {
        timer_Weapon = Remaining(lastRewardTime_Weapon);
        if (timer_Weapon > 0 && _weaponSaveCooldown <= 0) {
            _weaponSaveCooldown = TIMER_SAVE_INTERVAL;
            SaveManager::SetString(keys::kTimedRewardsTimeWeapon, RoundTrip(lastRewardTime_Weapon));
        }
        if (timer_Weapon <= 0) {
            timer_Weapon = 0;
            canClaim_Weapon = true;
            if (onCanClaimWeapon) onCanClaimWeapon();
        }
    }
}

void TimedRewards::ClaimReward(int rewardIdx) {
    now = Time::UtcMilliseconds();
    if (useGameplayTimeForSpin) {
        TimedRewardsPlayTimeRunner::Get().Reset();
    } else {
        lastRewardTime = now;
        SaveManager::SetString(keys::kTimedRewardsTime, RoundTrip(now));
    }
    // The timer and flag are set before the callback, so its handler already sees a new, full
    // countdown. `rewardIdx` is only handed on to it.
    timer = maxTime;
    canClaim = false;
    if (onClaimPrize) onClaimPrize(rewardIdx);
}

void TimedRewards::Reset() {
    SaveManager::DeleteKey(keys::kTimedRewardsTime);
    TimedRewardsPlayTimeRunner::Get().Reset();
    lastRewardTime = std::numeric_limits<int64_t>::min() / 2;
    timer = 0;
    // The flag must be set together with the timer. The play time is now 0, so with the flag clear
    // the next Tick would work out a full countdown again.
    canClaim = true;
    if (onCanClaim) onCanClaim();
}

// ---- the menu's side ----

void TimedRewardsInterface::Start() {
    // Each menu start: the play time is saved (or another account's loaded), and the new menu's
    // spin screen is let in on the countdowns.
    bool anotherAccount = TimedRewardsPlayTimeRunner::Get().Refresh();
    TimedRewards& rewards = TimedRewards::Get();
    // If TimedRewards has not started yet, nothing needs reloading: its own Start will read the
    // new account's values.
    if (anotherAccount && rewards.isInitialized) {
        // Both flags are cleared first because Tick does not recompute a countdown whose flag is
        // set, and InitialLoad does not touch the weapon flag.
        rewards.canClaim = rewards.canClaim_Weapon = false;
        rewards.InitialLoad();
    }
}

void TimedRewardsInterface::Update() {
    Ref<TimedRewards> rewards = TimedRewards::instance;
    Ref<IntegrationTimedRewards> holder = IntegrationTimedRewards::Static;
    Ref<SpinReward> spin = SpinReward::Static;
    // These objects may appear in different frames, so nothing is written until all of them exist
    // and the countdowns are loaded.
    if (!rewards || !rewards->isInitialized || !holder || !spin) return;
    if (!spin->internetDurum) spin->internetDurum = true;  // the countdowns have loaded
    if (rewards->timer > 0) {
        holder->timeString = Countdown(rewards->timer);
        holder->spinHazir = false;
    } else {
        holder->spinHazir = true;
        holder->timeString = "SPIN READY!";
    }
    holder->timeString_Weapon = rewards->timer_Weapon > 0 ? Countdown(rewards->timer_Weapon) : "RENT READY!";
}

void TimedRewardsInterface::SpinAl() {
    // The claim comes first, so the countdown is already running again when the spin screen is
    // told to wait.
    TimedRewards::Get().ClaimReward(0);
    if (SpinReward::Static) SpinReward::Static->SpinBekle();
}

}  // namespace fv
