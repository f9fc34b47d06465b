/*
 * Decides when ads may be shown and what a finished rewarded video pays. Update polls the ad
 * wrapper and runs two countdowns, which the show methods restart while zeroing a saved counter.
 * Each rewarded entry point takes one path: it builds a closure with Handler and hands it to
 * ShowRewarded with a label for the log. When the video ends, that closure pays, then resets, then
 * tells the caller.
 */
#include "game/economy/ads/game_ads.h"

#include "engine/base/log.h"
#include "game/core/save_manager.h"
#include "game/economy/ads/ads_manager.h"
#include "game/economy/wallet.h"

namespace fv {

namespace {

constexpr float kSettle = 5;
constexpr float kPacing = 100;
// Counted in frames, not seconds: at 60 frames a second, polls come about 0.58 s apart.
constexpr int kPollFrames = 35;
constexpr int kWarnFrames = 300;

/// Runs a target's hook when the screen is there to take it.
std::function<void()> Hook(std::function<void()> GameAds::Targets::* hook) {
    // Captures which hook to use, not the function in it. A screen that clears its hook during the
    // video is therefore skipped, and one that sets a new hook meanwhile gets the reward.
    return [hook] {
        if (auto& run = GameAds::targets.*hook) run();
    };
}

}  // namespace

int GameAds::MoneyFor(int gelenID) {
    constexpr int kCash[] = {100, 200, 400, 800};
    return gelenID >= 0 && gelenID < 4 ? kCash[gelenID] : 0;
}

int GameAds::GoldFor(int gelenID) {
    constexpr int kGold[] = {1, 2, 3, 10};
    return gelenID >= 0 && gelenID < 4 ? kGold[gelenID] : 0;
}

void GameAds::Keep() {
    if (!ADSManager::Exists()) Object::Create("ADSManager")->Add<ADSManager>();
    if (!Static) Object::Create("GameAds")->Add<GameAds>();
}

void GameAds::Awake() {
    // A second instance destroys its own object and returns before it touches Static, so the first
    // one keeps its place and its countdowns.
    if (Static && Static.Get() != this) {
        Object::Destroy(Ref<Object>(&gameObject()));
        return;
    }
    Static = Ref<GameAds>(this);
    Object::DontDestroyOnLoad(gameObject());
}

void GameAds::Start() {
    for (const char* key : {"FromNext", "ServisSordu"})
        if (SaveManager::GetInt(key, 0) != 0) SaveManager::SetInt(key, 0);
}

void GameAds::Update() {
    Ref<ADSManager> wrapper = ADSManager::Instance();
    if (!wrapper) {
        if (Time::frameCount() % kWarnFrames == 0) log::Warn("GameAds: ADSManager.Instance is null — ads unavailable");
        return;
    }
    // Between polls the countdowns below run on flags that may be up to 34 frames old.
    // ShowRewarded and ShowInterstitialNow therefore ask the wrapper again before they show
    // anything.
    if (Time::frameCount() % kPollFrames == 0) {
        isInterstitialLoaded = wrapper->IsInterstitialLoaded();
        isRewardedLoaded = wrapper->IsRewardedLoaded();
    }
    float dt = Time::deltaTime();
    // Falls only while an interstitial is loaded; a frame without one puts it back to 100. It may
    // run far below zero, as only its sign is tested.
    beklemeInsterstial = isInterstitialLoaded ? beklemeInsterstial - dt : kPacing;
    bool settled = false;
    if (isRewardedLoaded) {
        beklemeRewarded -= dt;
        settled = beklemeRewarded < 0;
    } else {
        beklemeRewarded = kSettle;
    }
    interstialYuklediHazir = isInterstitialLoaded && beklemeInsterstial < 0;
    reklamYuklendiRewarded = isRewardedLoaded;
    gostermeyeHazir = isRewardedLoaded && settled;
}

float GameAds::CaseRewardedAdCooldownRemaining() const {
    // Zero means that no case video has paid yet. With the last one at 50 s and the clock at 60 s,
    // 50 - 60 + 30 leaves 20 s; from 80 s on the result is 0.
    if (lastCaseRewardedAdTime <= 0) return 0;
    float left = lastCaseRewardedAdTime - Time::realtimeSinceStartup() + CaseRewardedAdCooldownSeconds;
    return left < 0 ? 0 : left;
}

void GameAds::ShowRewarded(std::function<void(bool)> onComplete, const std::string& placement) {
    Ref<ADSManager> wrapper = ADSManager::Instance();
    if (wrapper && wrapper->IsRewardedLoaded()) {
        log::Debug("[GameAds] rewarded video for '{}'", placement);
        wrapper->ShowRewarded(std::move(onComplete));
        return;
    }
    // With nothing loaded the callback runs before this call returns, so callers must be ready to
    // hear false while still inside their own request.
    if (onComplete) onComplete(false);
}

std::function<void(bool)> GameAds::Handler(unsigned resets, std::function<void()> reward,
                                           std::function<void(bool)> onClosed) {
    // The closure may outlive this component, so it tests the Ref before restarting the
    // countdowns. The reward, the saved counter and onClosed do not depend on it.
    Ref<GameAds> self(this);
    return [self, resets, reward = std::move(reward), onClosed = std::move(onClosed)](bool isRewarded) {
        // The reward comes first and onClosed last, so the caller's code already sees the new
        // balance and the restarted pacing. A false result still runs the resets, apart from
        // kROnlyWhenRewarded.
        if (isRewarded && reward) reward();
        if (resets & kCounter) SaveManager::SetInt(kGecisSayisi, 0);
        if (self) {
            if ((resets & kR) || ((resets & kROnlyWhenRewarded) && isRewarded)) self->beklemeRewarded = kSettle;
            if (resets & kI) self->beklemeInsterstial = kPacing;
        }
        if (onClosed) onClosed(isRewarded);
    };
}

// ---- interstitials ----

bool GameAds::ShowInterstitialNow() {
    Ref<ADSManager> wrapper = ADSManager::Instance();
    return wrapper && wrapper->IsInterstitialLoaded() && wrapper->ShowInterstitial();
}

void GameAds::GecisReklamiGoster() {
    // A show that did not happen leaves the counter and both countdowns as they were.
    if (!ShowInterstitialNow()) return;
    SaveManager::SetInt(kGecisSayisi, 0);
    beklemeRewarded = kSettle;
    beklemeInsterstial = kPacing;
}

void GameAds::VideoReklami_NonSkip() {
    GecisReklamiGoster();
}

void GameAds::OyunSonuVideo() {
    // Unlike GecisReklamiGoster, this leaves beklemeRewarded running.
    if (!ShowInterstitialNow()) return;
    SaveManager::SetInt(kGecisSayisi, 0);
    beklemeInsterstial = kPacing;
}

void GameAds::VideoSkipable() {
    // The countdown is tested first, so no show is tried until an interstitial has been loaded for
    // more than 100 s since the last restart.
    if (beklemeInsterstial >= 0 || !ShowInterstitialNow()) return;
    beklemeInsterstial = kPacing;
    SaveManager::SetInt(kGecisSayisi, 0);
}

void GameAds::GecisReklamiKontrol() {
    int n = SaveManager::GetInt(kGecisSayisi, 0);
    GecisSayisi = n;
    // Lets every other call through: a saved 0 becomes 1 and shows nothing, and the next call
    // finds 1 and tries an interstitial. A successful show saves 0 again; otherwise the 1 stays
    // and the next call tries once more.
    if (n > 0) return GecisReklamiGoster();
    GecisSayisi = n + 1;
    SaveManager::SetInt(kGecisSayisi, n + 1);
}

// ---- rewarded entry points ----

void GameAds::VideoReklami_RentInGame() {
    ShowRewarded(Handler(kCounter | kR | kI, Hook(&Targets::giveWeapon)), "rent_in_game");
}

void GameAds::PlayForFreeUpgrade() {
    ShowRewarded(Handler(kCounter | kR | kI, Hook(&Targets::freeUpgrade)), "free_upgrade");
}

void GameAds::ShowForMoney(int gelenID, std::function<void(bool)> onClosed) {
    auto pay = [gelenID] {
        // The wallet is looked up when the video pays, not when it is requested. Id 2 adds 400; an
        // id outside 0 to 3 adds nothing.
        if (CoinController::Static && MoneyFor(gelenID) > 0) CoinController::Static->AddCoin(MoneyFor(gelenID));
    };
    ShowRewarded(Handler(kCounter | kR | kI, pay, std::move(onClosed)), "money");
}

void GameAds::ShowForGold(int gelenID, std::function<void(bool)> onClosed) {
    auto pay = [gelenID] {
        if (CoinController::Static && GoldFor(gelenID) > 0) CoinController::Static->AddGold(GoldFor(gelenID));
    };
    ShowRewarded(Handler(kCounter | kR | kI, pay, std::move(onClosed)), "gold");
}

void GameAds::ShowForBox(int, std::function<void(bool)> onClosed) {
    // No reward is passed and the id is ignored, so whatever the box gives has to come from
    // onClosed. The saved counter is not touched.
    ShowRewarded(Handler(kR | kI, nullptr, std::move(onClosed)), "box");
}

void GameAds::VideoReklami_Rent() {
    ShowRewarded(Handler(kCounter | kR | kI, Hook(&Targets::rent)), "rent");
}

void GameAds::VideoReklami_Checkpoint() {
    ShowRewarded(Handler(kCounter | kR | kI, Hook(&Targets::checkpoint)), "checkpoint");
}

void GameAds::VideoReklami_MoneyBag() {
    ShowRewarded(Handler(kCounter | kR | kI, Hook(&Targets::moneyBag)), "money_bag");
}

void GameAds::VideoReklami_HealthKit() {
    ShowRewarded(Handler(kCounter | kR | kI, Hook(&Targets::healthKit)), "health_kit");
}

void GameAds::VideoReklami_Case() {
    if (CaseRewardedAdCooldownRemaining() > 0) return;
    Ref<GameAds> self(this);
    auto open = [self] {
        // The 30 s cooldown starts at the reward, not at the tap, so a video closed early does not
        // start it. It is set before the hook runs, so the screen already reads the new wait.
        if (self) self->lastCaseRewardedAdTime = Time::realtimeSinceStartup();
        Hook (&Targets::openCaseVideo)();
    };
    ShowRewarded(Handler(kCounter | kR | kI, open), "case");
}

void GameAds::VideoReklami_MoneyCase() {
    // Without kI the interstitial countdown carries on through this video.
    ShowRewarded(Handler(kCounter | kR, Hook(&Targets::openFreeCase)), "money_case");
}

void GameAds::VideoReklami_Chance() {
    ShowRewarded(Handler(kCounter | kR, Hook(&Targets::increaseChance)), "chance");
}

void GameAds::VideoReklami_Chance_1() {
    ShowRewarded(Handler(kCounter | kR, Hook(&Targets::increaseChance_1)), "chance_1");
}

void GameAds::VideoMultiSon() {
    // A video closed early zeroes the counter but leaves beklemeRewarded where it was.
    ShowRewarded(Handler(kCounter | kROnlyWhenRewarded, nullptr), "multi_son");
}

void GameAds::VideoGetDouble() {
    ShowRewarded(Handler(kCounter | kROnlyWhenRewarded, Hook(&Targets::doubleOdulVer)), "double_reward");
}

}  // namespace fv
