#pragma once
// The game's one door to ads. Every frame it polls the ad wrapper and publishes whether a rewarded
// video may be offered (`gostermeyeHazir`: loaded, and seen loaded for 5 s without a break), paces
// interstitials, and offers every rewarded entry point of the game: each pairs a placement label
// with a handler that runs once when the video ends, pays only for a video watched to the end, and
// restarts the pacing. Money is paid through the wallet; the other rewards go to the screen that
// offered the video, which puts its hook in `targets` while it lives.
#include "engine/scene/scene.h"

#include <functional>
#include <string>

namespace fv {

class GameAds : public Component {
public:
    static inline Ref<GameAds> Static;

    bool reklamYuklendiRewarded = false;
    bool gostermeyeHazir = false;
    bool interstialYuklediHazir = false;
    float beklemeRewarded = 3;
    float beklemeInsterstial = 100;
    bool isInterstitialLoaded = false;
    bool isRewardedLoaded = false;
    static constexpr float CaseRewardedAdCooldownSeconds = 30;
    float lastCaseRewardedAdTime = 0;
    int GecisSayisi = 0;

    static constexpr const char* kGecisSayisi = "GecisSayisi";

    /// Where the rewards of the other screens go; a hook left empty skips its reward (the pacing
    /// steps still run). Each screen sets its own while it lives and clears it when it goes.
    struct Targets {
        std::function<void()> giveWeapon;        // match: the offered weapon is rented
        std::function<void()> freeUpgrade;       // weapon screen
        std::function<void()> rent;              // weapon screen
        std::function<void()> checkpoint;        // match: the offered checkpoint is saved
        std::function<void()> moneyBag;          // match: 200 in-match cash
        std::function<void()> healthKit;         // match: one health kit used
        std::function<void()> openCaseVideo;     // skin screen
        std::function<void()> openFreeCase;      // prize box
        std::function<void()> increaseChance;    // weapon screen
        std::function<void()> increaseChance_1;  // weapon screen
        std::function<void()> doubleOdulVer;     // match: cash and experience once more
    };
    static inline Targets targets;

    /// Makes the kept ad wrapper and facade when the run has none yet.
    static void Keep();

    void Awake() override;
    void Start() override;
    void Update() override;

    float CaseRewardedAdCooldownRemaining() const;

    bool IsBannerSupported() const { return false; }
    void ShowBanner(bool /*top*/, const std::string& /*placement*/) {}
    void HideBanner() {}

    void ShowRewarded(std::function<void(bool)> onComplete, const std::string& placement);

    void GecisReklamiGoster();
    void VideoReklami_NonSkip();
    void OyunSonuVideo();
    void VideoSkipable();
    void GecisReklamiKontrol();

    void VideoReklami_RentInGame();
    void PlayForFreeUpgrade();
    void ShowForMoney(int gelenID, std::function<void(bool)> onClosed);
    void ShowForGold(int gelenID, std::function<void(bool)> onClosed);
    void ShowForBox(int gelenID, std::function<void(bool)> onClosed);
    void VideoReklami_Rent();
    void VideoReklami_Checkpoint();
    void VideoReklami_MoneyBag();
    void VideoReklami_HealthKit();
    void VideoReklami_Case();
    void VideoReklami_MoneyCase();
    void VideoReklami_Chance();
    void VideoReklami_Chance_1();
    void VideoMultiSon();
    void VideoGetDouble();

    /// Cash and gold of the timed videos, by their id 0 to 3; 0 for any other id.
    static int MoneyFor(int gelenID);
    static int GoldFor(int gelenID);

private:
    enum Reset : unsigned { kCounter = 1, kR = 2, kI = 4, kROnlyWhenRewarded = 8 };
    /// A handler that pays `reward` for a watched video and runs the pacing steps either way.
    std::function<void(bool)> Handler(unsigned resets, std::function<void()> reward,
                                      std::function<void(bool)> onClosed = nullptr);
    bool ShowInterstitialNow();
};

}  // namespace fv
