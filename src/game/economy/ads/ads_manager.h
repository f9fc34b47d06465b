#pragma once
// The one component that talks to the ad client. It owns one interstitial and one rewarded unit,
// keeps both loaded (a failed load is tried again after 2, 4, 8 ... up to 64 seconds), shows them,
// and turns the rewarded unit's events into one callback with a success flag. It lives for the
// whole run; GameAds is the game's door to it.
//
// A rewarded show's caller hears exactly once: true when the reward arrived, false when the video
// was closed early, failed to show or was not ready. The callback is dropped as soon as it has been
// called, so a repeated reward or close event pays nothing more.
#include "game/core/singleton_component.h"

#include <functional>
#include <string>

namespace fv {

namespace ads {
struct AdEvent;
}

class ADSManager : public SingletonComponent<ADSManager> {
public:
    std::string logPrefix;
    float delayBeforeFirstAdLoad = 2;
    /// From the settings (keys.ads_interstitial, keys.ads_rewarded); empty by default.
    std::string interstitialAdUnitId, rewardedAdUnitId;

    void Awake() override;
    void Start() override;

    bool IsInterstitialLoaded();
    void LoadInterstitial();
    bool ShowInterstitial();
    bool IsRewardedLoaded();
    void LoadRewarded();
    bool ShowRewarded(std::function<void(bool)> callback);
    bool rewardedReady() { return IsRewardedLoaded(); }

    bool sdkInitialized() const { return sdkInitialized_; }
    int interstitialRetryAttempt() const { return interstitialRetryAttempt_; }
    int rewardedRetryAttempt() const { return rewardedRetryAttempt_; }

    /// The wait before the next load after `attempt` failures in a row: 2^min(6, attempt) s.
    static float RetryDelay(int attempt);

private:
    void OnSdkInitialized();
    Routine FirstLoads();
    void OnAdEvent(const ads::AdEvent& e);
    void OnInterstitialEvent(const ads::AdEvent& e);
    void OnRewardedEvent(const ads::AdEvent& e);
    void Answer(bool rewarded);

    std::function<void(bool)> rewardedCallback_;
    bool rewarded_ = false;
    int interstitialRetryAttempt_ = 0;
    int rewardedRetryAttempt_ = 0;
    bool sdkInitialized_ = false;
};

}  // namespace fv
