/*
 * Acts as an ad provider by answering calls from a queue or with a card on screen. A load or a
 * scripted show leaves its answer in the queue through Later; HouseHost calls Tick each frame,
 * which runs what is due and then refreshes an open card. A show without a script opens the card
 * directly, and the player's close button ends it. Each format has one Unit, whose flags decide
 * what Load and Show accept, and ad events reach the listener through Raise.
 */
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/builder.h"
#include "engine/ui/localization.h"
#include "services/ads/ad_client.h"

#include <fmt/format.h>

#include <deque>

namespace fv::ads {

const char* ErrorName(AdError error) {
    switch (error) {
        case AdError::None: return "None";
        case AdError::NoFill: return "NoFill";
        case AdError::NetworkError: return "NetworkError";
        case AdError::Timeout: return "Timeout";
        case AdError::AlreadyShowing: return "AlreadyShowing";
        case AdError::NotReady: return "NotReady";
        case AdError::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // about a missing case.
    return "Unknown";
}

std::string AdReward::ToString() const {
    return fmt::format("Reward: {} {}", amount, label);
}

namespace {

using namespace ui::build;

constexpr const char* kNetwork = "House";
constexpr int kCardOrder = 950;  // above the menu and the dialogs: a video covers everything

/// The game's own features, one per card, in turn.
constexpr const char* kFeatures[][2] = {
    {"ads.feature.rent.title", "ads.feature.rent.body"},
    {"ads.feature.wheel.title", "ads.feature.wheel.body"},
    {"ads.feature.quests.title", "ads.feature.quests.body"},
    {"ads.feature.campaign.title", "ads.feature.campaign.body"},
    {"ads.feature.upgrade.title", "ads.feature.upgrade.body"},
};

class House;

/// Keeps the stand-in's clock and its card: it lives on a kept object, and runs on real time so
/// that a card counts down while the game is paused.
class HouseHost : public Component {
public:
    // Null once the House is gone; Update then does nothing.
    House* house = nullptr;
    void Update() override;
};

class House : public HouseAds {
public:
    explicit House(float countdown) : countdown_(countdown) {}
    ~House() override {
        if (host_) {
            // Cleared before the object is destroyed, so that an Update still to come finds null
            // and not a dead House.
            host_->house = nullptr;
            Object::Destroy(Ref<Object>(&host_->gameObject()));
        }
    }

    void SetSdkKey(const std::string&) override {}
    void Initialize(std::function<void()> initialized) override {
        // The flag turns on in a later frame, and Load drops a call made before that without an
        // event. It is set ahead of the callback, so the callback can load at once.
        Later(0, [this, initialized = std::move(initialized)] {
            initialized_ = true;
            if (initialized) initialized();
        });
    }
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& id) override { Load(inter_, id, "INTER"); }
    // The id is not looked at: one slot serves the format, so the answer is the same for any id.
    bool IsInterstitialReady(const std::string&) const override { return initialized_ && inter_.ready; }
    void ShowInterstitial(const std::string& id) override { Show(inter_, id, false); }
    void LoadRewarded(const std::string& id) override { Load(rewarded_, id, "REWARDED"); }
    bool IsRewardedReady(const std::string&) const override { return initialized_ && rewarded_.ready; }
    void ShowRewarded(const std::string& id) override { Show(rewarded_, id, true); }

    void Listen(std::function<void(const AdEvent&)> listener) override { listener_ = std::move(listener); }
    void Script(HouseScript script) override { script_ = std::move(script); }
    bool CardShown() const override { return static_cast<bool>(card_) && card_->activeSelf(); }

    void Tick(double now) {
        now_ = now;
        while (!due_.empty() && due_.front().at <= now) {
            // Moved out and popped before it runs, because the action may call Later, and
            // inserting into the deque would invalidate a reference to its front.
            auto run = std::move(due_.front().run);
            due_.pop_front();
            run();
        }
        if (CardShown()) UpdateCard();
    }

private:
    // At most one of the three flags is set: Load refuses while any is, and Show clears ready
    // before OpenCard sets showing.
    struct Unit {
        bool ready = false;
        bool loading = false;
        bool showing = false;
        std::string format;
    };
    struct Due {
        double at;
        std::function<void()> run;
    };

    HouseHost& Host() {
        if (!host_) {
            Ref<Object> object = Object::Create("HouseAds");
            Object::DontDestroyOnLoad(*object);
            host_ = object->AddWith<HouseHost>([this](HouseHost& h) { h.house = this; });
            // No Tick has run yet, so the clock is set by hand. Left at 0, a half-second load
            // asked 20 seconds into the run would be due at 0.5 and so count as long overdue.
            now_ = Time::realtimeSinceStartup();
        }
        return *host_;
    }

    /// Runs `run` `seconds` of real time from now, at the earliest on the next frame.
    void Later(float seconds, std::function<void()> run) {
        Host();
        // The small extra keeps a zero delay asked from inside Tick out of the loop that is
        // running: it lands just after this frame's time. Without it, an action that queues itself
        // again could hold Tick forever.
        double at = now_ + std::max(seconds, 0.0f) + 1e-6;
        // Goes in after entries with the same or an earlier time, so equal delays asked in one
        // frame run in the order asked.
        auto it = due_.begin();
        while (it != due_.end() && it->at <= at) ++it;
        due_.insert(it, Due{at, std::move(run)});
    }

    void Raise(AdEventKind kind, const std::string& id, const std::string& format, AdError error = AdError::None) {
        AdEvent e;
        e.kind = kind;
        e.adUnitId = id;
        e.error = error;
        e.info = AdInfo{kNetwork, id, format, 0.0};
        if (kind == AdEventKind::RewardReceived) e.reward = AdReward{"coins", 1};
        if (listener_) listener_(e);
    }

    template <typename T>
    static T Take(std::vector<T>& queue, T otherwise) {
        if (queue.empty()) return otherwise;
        T first = queue.front();
        queue.erase(queue.begin());
        return first;
    }

    void Load(Unit& unit, const std::string& id, const char* format) {
        unit.format = format;
        // Checked before the script is read, so a refused load uses up no answer. The refusal
        // raises no event.
        if (!initialized_ || unit.ready || unit.loading || unit.showing) return;
        auto answer = Take(script_.loads, HouseScript::Load::Succeed);
        // Returns before loading is set, so the unit is not stuck and a later call can load it.
        if (answer == HouseScript::Load::Never) return;
        unit.loading = true;
        // The unit is captured by reference, which holds because it is a member of the House that
        // also owns the queue. The id is copied, as the caller's string may be gone by then.
        Later(script_.loadSeconds, [this, &unit, id, answer] {
            unit.loading = false;
            if (answer == HouseScript::Load::Fail)
                return Raise(AdEventKind::LoadFailed, id, unit.format, AdError::NoFill);
            // Flags are settled before the event, so a listener may show the unit from inside
            // Loaded, or load again from inside LoadFailed.
            unit.ready = true;
            Raise(AdEventKind::Loaded, id, unit.format);
            if (answer == HouseScript::Load::Twice) Raise(AdEventKind::Loaded, id, unit.format);
        });
    }

    void Show(Unit& unit, const std::string& id, bool rewarded) {
        // Takes no script answer either; the failure is queued for a later frame.
        if (!unit.ready || unit.showing) {
            Later(0, [this, &unit, id] { Raise(AdEventKind::DisplayFailed, id, unit.format, AdError::NotReady); });
            return;
        }
        // Even a show that never answers uses up the load, so the unit has to be loaded again.
        unit.ready = false;
        auto answer = Take(script_.shows, HouseScript::Show::Player);
        if (answer == HouseScript::Show::Never) return;
        if (answer == HouseScript::Show::Player) return OpenCard(unit, id, rewarded);
        // With WrongUnit, a show of "rv" reports each of its events under "rv-other".
        std::string named = answer == HouseScript::Show::WrongUnit ? id + "-other" : id;
        Later(script_.answerSeconds, [this, &unit, named, rewarded, answer] {
            using S = HouseScript::Show;
            const std::string& f = unit.format;
            if (answer == S::FailDisplay) return Raise(AdEventKind::DisplayFailed, named, f, AdError::Unknown);
            Raise(AdEventKind::Displayed, named, f);
            Raise(AdEventKind::RevenuePaid, named, f);
            // An interstitial gets no reward whatever the script says. RewardTwice on a rewarded
            // unit gives Displayed, RevenuePaid, two RewardReceived and Hidden; on an interstitial
            // it gives Displayed, RevenuePaid and Hidden.
            bool reward = rewarded && answer != S::CloseEarly;
            if (reward) Raise(AdEventKind::RewardReceived, named, f);
            if (reward && answer == S::RewardTwice) Raise(AdEventKind::RewardReceived, named, f);
            Raise(AdEventKind::Hidden, named, f);
            if (answer == S::HiddenTwice) Raise(AdEventKind::Hidden, named, f);
        });
    }

    // ---- the card ----

    void OpenCard(Unit& unit, const std::string& id, bool rewarded) {
        Host();
        if (!card_) BuildCard();
        unit.showing = true;
        showing_ = &unit;
        showingId_ = id;
        showingRewarded_ = rewarded;
        cardEnds_ = now_ + countdown_;
        rewardGiven_ = false;
        // The counter only grows and the remainder wraps it: with five features, the sixth card
        // shows the first one again.
        const auto& feature = kFeatures[featureIndex_++ % std::size(kFeatures)];
        title_->SetKey(feature[0]);
        body_->SetKey(feature[1]);
        card_->SetActive(true);
        // Fills in the label and bar now; otherwise a reused card would show the end of its last
        // countdown until the next Tick.
        UpdateCard();
        Raise(AdEventKind::Displayed, id, unit.format);
        Raise(AdEventKind::RevenuePaid, id, unit.format);
    }

    void UpdateCard() {
        double left = cardEnds_ - now_;
        // This runs each frame while the card stays open, so the flag keeps the reward to one per
        // card. Closing before the countdown ends gives none, since CloseCard raises only Hidden.
        if (left <= 0 && showingRewarded_ && !rewardGiven_) {
            rewardGiven_ = true;
            Raise(AdEventKind::RewardReceived, showingId_, showing_->format);
        }
        if (left > 0) {
            // Rounded up, so the label reads 1 until the end and not 0. With a countdown of 5 and
            // 1.2 seconds gone, 3.8 are left: the label says 4 and the bar stands at 0.24.
            int seconds = static_cast<int>(std::ceil(left));
            std::string text = ui::Localization::Text(showingRewarded_ ? "ads.reward_in" : "ads.continue_in");
            // A translation is data: it fills its one "{}" and is never read as a format.
            if (auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, std::to_string(seconds));
            countdown_label_->SetText(text);
        } else {
            countdown_label_->SetText(ui::Localization::Text(showingRewarded_ ? "ads.reward_earned" : "ads.continue"));
        }
        // A countdown of zero or less would break the division, so the bar is simply full.
        // Clamping the time left at 0 holds the bar at 1 while the card waits to be closed.
        progress_->value = countdown_ > 0 ? static_cast<float>(1.0 - std::max(left, 0.0) / countdown_) : 1.0f;
    }

    void CloseCard() {
        // A second press on the close button finds null and raises nothing.
        if (!showing_) return;
        Unit& unit = *showing_;
        showing_ = nullptr;
        // Cleared before Hidden is raised, because Load refuses a unit that is showing and a
        // listener may want the next ad right away.
        unit.showing = false;
        card_->SetActive(false);
        Raise(AdEventKind::Hidden, showingId_, unit.format);
    }

    void ClickCard() {
        // Only reports the click; the card stays open and its countdown goes on.
        if (showing_) Raise(AdEventKind::Clicked, showingId_, showing_->format);
    }

    // Builds the card once, on the first show; later shows reuse it and change its texts. It
    // survives scene loads and stays inactive until OpenCard.
    void BuildCard() {
        Ref<ui::Label> countdownLabel;
        Ref<ui::ProgressBar> progress;
        // A full-screen card: two dimmers, so that the screen behind does not read through it. The
        // foot of the card is one row, the countdown on the left and the button on the right, under
        // the bar that fills as the countdown runs.
        constexpr float kFootY = 76;
        card_ =
            Screen("HouseAd")
                .Order(kCardOrder)
                .Children(
                    Panel("HouseAdBlocker")
                        .Blocker()
                        .Children(
                            Panel("HouseAdShade")
                                .Blocker()
                                .Children(
                                    Panel("HouseAdCard")
                                        .Card()
                                        .Size(900, 560)
                                        .Close(ui::Handler{"CloseAd", [this] { CloseCard(); }})
                                        .Children(
                                            Label("HouseAdTag")
                                                .Key("ads.house")
                                                .Dim()
                                                .At({0, 1}, {32, -40})
                                                .Pivot({0, 0.5f})
                                                .Size(700, 40),
                                            Icon("ondemand_video", "HouseAdIcon").At({0.5f, 1}, {0, -120}).Size(96, 96),
                                            Label("HouseAdTitle")
                                                .Title()
                                                .Centered()
                                                .At({0.5f, 0.5f}, {0, 34})
                                                .Size(800, 56)
                                                .Into(title_),
                                            Label("HouseAdBody")
                                                .Centered()
                                                .Wrap()
                                                .At({0.5f, 0.5f}, {0, -44})
                                                .Size(780, 90)
                                                .Into(body_),
                                            Progress("HouseAdProgress")
                                                .Fill(ui::theme::kAccent)
                                                .At({0.5f, 0}, {0, 168})
                                                .Size(780, 16)
                                                .Into(progress),
                                            Label("HouseAdCountdown")
                                                .At({0, 0}, {60, kFootY})
                                                .Pivot({0, 0.5f})
                                                .Size(420, 56)
                                                .Into(countdownLabel),
                                            Button("HouseAdMore")
                                                .Key("ads.show_me")
                                                .Primary()
                                                .At({1, 0}, {-60, kFootY})
                                                .Pivot({1, 0.5f})
                                                .Size(300, ui::theme::kTarget)
                                                .OnClick(ui::Handler{"HouseAdMore", [this] { ClickCard(); }})))))
                .Build();
        Object::DontDestroyOnLoad(*card_);
        countdown_label_ = countdownLabel;
        progress_ = progress;
        card_->SetActive(false);
    }

    float countdown_;
    bool initialized_ = false;
    Unit inter_, rewarded_;
    HouseScript script_;
    std::function<void(const AdEvent&)> listener_;
    // Sorted by time, earliest first; Tick relies on this when it looks only at the front.
    std::deque<Due> due_;
    // The time of the last Tick, not of the moment; delays and the card's end are both counted
    // from it.
    double now_ = 0;
    Ref<HouseHost> host_;

    Ref<Object> card_;
    Ref<ui::Label> title_, body_, countdown_label_;
    Ref<ui::ProgressBar> progress_;
    // The unit whose card is up, or null when no card is.
    Unit* showing_ = nullptr;
    std::string showingId_;
    bool showingRewarded_ = false;
    bool rewardGiven_ = false;
    double cardEnds_ = 0;
    size_t featureIndex_ = 0;
};

void HouseHost::Update() {
    if (house) house->Tick(Time::realtimeSinceStartup());
}

// Never destroyed: the client may hold engine objects, which are gone by the time statics die.
std::unique_ptr<AdClient>& Slot() {
    static auto* client = new std::unique_ptr<AdClient>();
    return *client;
}

}  // namespace

std::unique_ptr<AdClient> MakeHouseAds(float countdown) {
    return std::make_unique<House>(countdown);
}

HouseAds* CurrentHouseAds() {
    // Does not create a client, unlike Current: before the first Current or Use this gives null.
    return dynamic_cast<HouseAds*>(Slot().get());
}

AdClient& AdClient::Current() {
    if (!Slot()) Slot() = MakeHouseAds();
    return *Slot();
}

void AdClient::Use(std::unique_ptr<AdClient> client) {
    // Destroys the previous client, so a reference kept from Current is no longer valid. Passing
    // null makes the next Current build a new house client.
    Slot() = std::move(client);
}

}  // namespace fv::ads
