/*
 * Keeps one interstitial and one rewarded ad loaded and reports the result of a rewarded show to
 * its caller. Start initializes the ad client, whose answer registers the event listener and
 * begins the first loads after an optional delay. From then on events drive the cycle: a failed
 * load is retried with a growing delay, and a closed or failed show loads the next ad. Loads
 * requested before the client is initialized do nothing.
 */
#include "game/economy/ads/ads_manager.h"

#include "engine/base/failures.h"
#include "engine/os/settings.h"
#include "game/core/login/splash_scene.h"
#include "game/economy/ads/analytics_manager.h"
#include "services/ads/ad_client.h"

#include <algorithm>
#include <cmath>

namespace fv {

using ads::AdClient;
using ads::AdEvent;
using ads::AdEventKind;

namespace {

// A null result means that the event is not logged; it is still handled.
const char* Tag(const AdEvent& e, bool rewarded) {
    switch (e.kind) {
        case AdEventKind::Loaded: return rewarded ? "OnRewardedAdLoadedEvent : " : "OnInterstitialLoadedEvent : ";
        case AdEventKind::LoadFailed: return rewarded ? "OnRewardedAdFailedEvent : " : "OnInterstitialFailedEvent : ";
        case AdEventKind::DisplayFailed:
            return rewarded ? "OnRewardedAdFailedToDisplayEvent : " : "InterstitialFailedToDisplayEvent : ";
        case AdEventKind::Hidden: return rewarded ? "OnRewardedAdDismissedEvent : " : "OnInterstitialDismissedEvent : ";
        case AdEventKind::Displayed: return rewarded ? "OnRewardedAdDisplayedEvent : " : nullptr;
        case AdEventKind::Clicked: return rewarded ? "OnRewardedAdClickedEvent : " : nullptr;
        case AdEventKind::RewardReceived: return rewarded ? "OnRewardedAdReceivedRewardEvent : " : nullptr;
        case AdEventKind::RevenuePaid: return nullptr;
    }
    return nullptr;
}

}  // namespace

// Doubles with each failure and stops at 64 seconds: attempt 1 waits 2, attempt 3 waits 8, and
// attempt 6 or later waits 64. The clamp also turns a negative attempt into 0, which gives 1
// second.
float ADSManager::RetryDelay(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::min(6, std::max(attempt, 0))));
}

void ADSManager::Awake() {
    IsDontDestroyOnLoad = true;
    // A manager that does not become the instance stops here, before it can replace the splash
    // hook or register the load messages.
    if (!SetInstance()) return;
    SplashScene::rewardedReady = [] {
        // The instance is looked up at each call, so the hook answers false once the manager is
        // gone.
        Ref<ADSManager> ads = Instance();
        return ads && ads->IsRewardedLoaded();
    };
    const Settings& settings = Settings::Current();
    if (interstitialAdUnitId.empty()) interstitialAdUnitId = settings.Text("keys.ads_interstitial");
    if (rewardedAdUnitId.empty()) rewardedAdUnitId = settings.Text("keys.ads_rewarded");
    // These names must match the ones the retries pass to Invoke.
    Receive("LoadInterstitial", [this] { LoadInterstitial(); });
    Receive("LoadRewarded", [this] { LoadRewarded(); });
}

void ADSManager::Start() {
    // The local analytics clients have no dependencies to resolve; they are ready at once.
    AnalyticsManager::Init();
    AdClient& client = AdClient::Current();
    client.SetSdkKey(Settings::Current().Text("keys.ads"));
    // The client may answer later, so the callback holds a Ref and tests it instead of relying on
    // this.
    Ref<ADSManager> self(this);
    client.Initialize([self] {
        if (self) self->OnSdkInitialized();
    });
}

void ADSManager::OnSdkInitialized() {
    Ref<ADSManager> self(this);
    // Listening starts before the first loads, so their events have a receiver.
    AdClient::Current().Listen([self](const AdEvent& e) {
        if (self) self->OnAdEvent(e);
    });
    sdkInitialized_ = true;
    StartRoutine(FirstLoads(), "FirstLoads");
}

Routine ADSManager::FirstLoads() {
    if (delayBeforeFirstAdLoad > 0) co_await Seconds(delayBeforeFirstAdLoad);
    LoadInterstitial();
    LoadRewarded();
}

bool ADSManager::IsInterstitialLoaded() {
    return AdClient::Current().IsInterstitialReady(interstitialAdUnitId);
}

void ADSManager::LoadInterstitial() {
    if (sdkInitialized_) AdClient::Current().LoadInterstitial(interstitialAdUnitId);
}

bool ADSManager::ShowInterstitial() {
    if (!IsInterstitialLoaded()) return false;
    AdClient::Current().ShowInterstitial(interstitialAdUnitId);
    return true;
}

bool ADSManager::IsRewardedLoaded() {
    return AdClient::Current().IsRewardedReady(rewardedAdUnitId);
}

void ADSManager::LoadRewarded() {
    if (sdkInitialized_) AdClient::Current().LoadRewarded(rewardedAdUnitId);
}

// When no ad is ready the callback gets false at once, before the return. Otherwise it is kept
// until an event settles the show.
bool ADSManager::ShowRewarded(std::function<void(bool)> callback) {
    if (!IsRewardedLoaded()) {
        if (callback) callback(false);
        return false;
    }
    // Both fields are set before the show begins, so an event raised during that call already
    // finds them.
    rewardedCallback_ = std::move(callback);
    rewarded_ = false;
    AdClient::Current().ShowRewarded(rewardedAdUnitId);
    return true;
}

void ADSManager::Answer(bool rewarded) {
    // Dropped before the call: the callback may start the next show.
    auto callback = std::move(rewardedCallback_);
    rewardedCallback_ = nullptr;
    if (callback) callback(rewarded);
}

void ADSManager::OnAdEvent(const AdEvent& e) {
    if (e.kind == AdEventKind::RevenuePaid) return AnalyticsManager::FireAdRevenueEvent(e.info);
    // An event of a unit we do not own is another placement's business.
    bool inter = e.adUnitId == interstitialAdUnitId;
    bool reward = e.adUnitId == rewardedAdUnitId;
    // With both ids unset, an event with an empty id matches both, and only its format tells
    // rewarded from interstitial.
    if (inter == reward) {
        // The ids are equal (both unset) or neither matches: the event's format tells the unit.
        if (!inter && !reward) {
            log::Warn("{}an event for the unknown ad unit '{}' was ignored", logPrefix, e.adUnitId);
            return;
        }
        reward = e.info.adFormat == "REWARDED";
        inter = !reward;
    }
    // Events without an id skip the log but still reach their handler.
    if (!e.adUnitId.empty()) {
        if (const char* tag = Tag(e, reward)) {
            std::string extra;
            if (e.kind == AdEventKind::LoadFailed || e.kind == AdEventKind::DisplayFailed)
                extra = std::string(" : ") + ads::ErrorName(e.error);
            if (e.kind == AdEventKind::RewardReceived) extra = " : " + e.reward.ToString();
            log::Info("{}{}{}{}", logPrefix, tag, e.adUnitId, extra);
        }
    }
    if (reward)
        OnRewardedEvent(e);
    else
        OnInterstitialEvent(e);
}

void ADSManager::OnInterstitialEvent(const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::Loaded: interstitialRetryAttempt_ = 0; break;
        case AdEventKind::LoadFailed:
            Guard("ADSManager interstitial retry", [this] {
                ++interstitialRetryAttempt_;
                Invoke("LoadInterstitial", RetryDelay(interstitialRetryAttempt_));
            });
            break;
        case AdEventKind::DisplayFailed:
        // A shown or failed interstitial is used up, so the next one is requested straight away.
        case AdEventKind::Hidden: LoadInterstitial(); break;
        default: break;
    }
}

void ADSManager::OnRewardedEvent(const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::Loaded: rewardedRetryAttempt_ = 0; break;
        case AdEventKind::LoadFailed:
            // Counted before the delay is computed, so the first retry comes after 2 seconds; a
            // successful load sets the count back to 0.
            ++rewardedRetryAttempt_;
            Invoke("LoadRewarded", RetryDelay(rewardedRetryAttempt_));
            break;
        case AdEventKind::DisplayFailed:
            Answer(false);
            LoadRewarded();
            break;
        case AdEventKind::Hidden:
            // Closing without a reward answers false. After a reward the callback has already had
            // its true, and rewarded_ prevents a second answer.
            if (!rewarded_) Answer(false);
            rewardedCallback_ = nullptr;
            LoadRewarded();
            break;
        case AdEventKind::RewardReceived:
            // The reward is answered when it arrives, without waiting for the ad to close.
            rewarded_ = true;
            Answer(true);
            break;
        default: break;
    }
}

}  // namespace fv
