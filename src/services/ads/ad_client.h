#pragma once
// Video ads as the game sees them: one interstitial unit and one rewarded unit, each loaded, asked
// whether it is ready, and shown; everything that happens after a call comes back as an AdEvent to
// the one listener. A mediation provider would fill this interface. The game ships the house
// stand-in: its "ads" are full-screen cards for the game's own features, drawn with the engine's UI,
// with a short countdown and a close button; nothing is fetched and nothing leaves the device.
//
// Contract: events arrive on the main loop, never inside the call that caused them. A unit that is
// shown is no longer ready; it must be loaded again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fv::ads {

enum class AdEventKind {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    RewardReceived,
    RevenuePaid,
};

enum class AdError { None, NoFill, NetworkError, Timeout, AlreadyShowing, NotReady, Unknown };
const char* ErrorName(AdError error);

/// What is known of one impression; house cards earn nothing, so their revenue is 0.
struct AdInfo {
    std::string networkName;
    std::string adUnitId;
    std::string adFormat;  // "INTER" or "REWARDED"
    double revenue = 0;
};

struct AdReward {
    std::string label;
    int amount = 0;
    std::string ToString() const;  // "Reward: 1 coins"
};

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    std::string adUnitId;
    AdError error = AdError::None;
    AdReward reward;
    AdInfo info;
};

class AdClient {
public:
    virtual ~AdClient() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    /// Starts the client; `initialized` runs once it can load.
    virtual void Initialize(std::function<void()> initialized) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewarded(const std::string& adUnitId) = 0;

    /// The one listener of every unit's events; replaces the last.
    virtual void Listen(std::function<void(const AdEvent&)> listener) = 0;

    /// The client of this run: the house stand-in unless another was put in place.
    static AdClient& Current();
    static void Use(std::unique_ptr<AdClient> client);
};

/// How the house stand-in answers, for tests: each call takes the next answer of its queue, and an
/// empty queue means the ordinary behaviour (a load succeeds after `loadSeconds`; a show puts up
/// the card and waits for the player).
struct HouseScript {
    enum class Load { Succeed, Fail, Never, Twice };
    enum class Show {
        Player,       // the card waits for the player's close button
        Watch,        // watched to the end: displayed, reward, hidden
        CloseEarly,   // displayed, hidden, no reward
        FailDisplay,  // display failed
        Never,        // nothing at all comes back
        RewardTwice,  // displayed, reward, reward, hidden
        HiddenTwice,  // displayed, reward, hidden, hidden
        WrongUnit,    // watched, but every event names another unit
    };
    float loadSeconds = 0.5f;  // real seconds before a load answers
    float answerSeconds = 0;   // real seconds before a scripted show answers
    std::vector<Load> loads;   // taken front first
    std::vector<Show> shows;
};

class HouseAds;

/// The house stand-in. `countdown` is the card's seconds before its reward (rewarded) or before the
/// close button reads "Continue" (interstitial).
std::unique_ptr<AdClient> MakeHouseAds(float countdown = 5);
/// The running house stand-in, when it is the current client; null otherwise.
HouseAds* CurrentHouseAds();

class HouseAds : public AdClient {
public:
    /// Replaces the script; answers already under way are kept.
    virtual void Script(HouseScript script) = 0;
    /// Whether a card is on screen.
    virtual bool CardShown() const = 0;
};

}  // namespace fv::ads
