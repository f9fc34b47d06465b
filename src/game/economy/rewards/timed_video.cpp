/*
 * Cools a rewarded video button down and passes the turn along a chain. Refresh polls every tenth
 * of a second and, while the button is disabled, lets IsChestReady decide readiness and whose turn
 * it is; WatchVideo hands the tap to GameAds, and OnRewardedClosed starts the next cooldown. The
 * turn lives in the `siradaki` flags, which neighbours write on each other and which
 * FreeMoneyManager clears on the later buttons while the first one holds it.
 */
#include "game/economy/rewards/timed_video.h"

#include "engine/base/log.h"
#include "game/core/save_manager.h"
#include "game/economy/ads/game_ads.h"
#include "game/lobby/menu_hints.h"

#include <fmt/format.h>

#include <charconv>

namespace fv {

namespace {

constexpr const char* kWatch = "WATCH!";
// Milliseconds from the start of year 1 to 1970-01-01.
constexpr uint64_t kEpochMs = 62135596800000ull;

}  // namespace

uint64_t TimedVideo::NowTicks() {
    int64_t ms = Time::UtcMilliseconds();
    // A clock before 1970 counts as 1970, since a negative value would wrap when made unsigned.
    // One millisecond is 10000 ticks, so 1970 itself is 621355968000000000.
    return (kEpochMs + static_cast<uint64_t>(ms < 0 ? 0 : ms)) * 10000ull;
}

std::optional<uint64_t> TimedVideo::ParseTicks(const std::string& text) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12a", "-1" and an empty text all give none.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string TimedVideo::ClockText(float remaining) {
    int s = static_cast<int>(remaining);
    int hours = s / 3600;
    int r = static_cast<int>(remaining - static_cast<float>(hours) * 3600);
    int minutes = r / 60;
    int seconds = r - minutes * 60;
    return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds);
}

std::string TimedVideo::SaveKey() const {
    const char* prefix = isMoney ? "LastVideoSaveMoney" : isGold ? "LastVideoSaveGold" : "LastVideoSaveBox";
    return prefix + std::to_string(id);
}

float TimedVideo::RemainingSeconds() const {
    // Unsigned on purpose: a saved time in the future (the clock was set back) wraps to a huge
    // elapsed time, so the button counts as ready.
    uint64_t elapsedMs = (NowTicks() - lastVideoOpen) / 10000ull;
    // With msToWait 5000 and 2000 ms gone, 3 is left; below zero means ready. A saved 0 counts
    // from year 1, so a button never used is ready at once.
    return (msToWait - static_cast<float>(elapsedMs)) / 1000.0f;
}

void TimedVideo::SetButtonEnabled(bool enabled) {
    if (videoButton) videoButton->interactable = enabled;
}

bool TimedVideo::ButtonEnabled() const {
    return videoButton && videoButton->interactable;
}

void TimedVideo::Start() {
    std::string saved = SaveManager::GetString(SaveKey(), "0");
    auto ticks = ParseTicks(saved);
    if (!ticks) log::Warn("[TimedVideo] the saved time of {} is unreadable ('{}'); it counts as 0", SaveKey(), saved);
    lastVideoOpen = ticks.value_or(0);
    SetButtonEnabled(false);
}

void TimedVideo::OnEnable() {
    StartRoutine(Refresh(), "Refresh");
}

Routine TimedVideo::Refresh() {
    for (;;) {
        Ref<GameAds> ads = GameAds::Static;
        if (!ads || !ads->gostermeyeHazir) {
            SetButtonEnabled(false);
        } else if (!ButtonEnabled()) {
            if (IsChestReady()) {
                // A button that has cooled down but is out of turn stays disabled and is asked
                // again on the next pass.
                SetButtonEnabled(siradaki);
                co_await NextFrame{};
            } else if (videoTimer) {
                videoTimer->SetText(ClockText(RemainingSeconds()));
            }
        }
        co_await Seconds(0.1f);
    }
}

// Asking also moves the turn: a ready button takes it from the next one, a cooling one gives it to
// the next and drops its own. Only the button with id 0 claims the turn for itself; the others
// wait to be given it.
bool TimedVideo::IsChestReady() {
    if (RemainingSeconds() < 0) {
        if (videoTimer) videoTimer->SetText(kWatch);
        if (id == 0) siradaki = true;
        if (sonrakiTimedVideo) sonrakiTimedVideo->siradaki = false;
        return true;
    }
    if (sonrakiTimedVideo) sonrakiTimedVideo->siradaki = true;
    siradaki = false;
    return false;
}

void TimedVideo::UpdateTimerTextImmediate() {
    if (!videoTimer) return;
    float remaining = RemainingSeconds();
    videoTimer->SetText(remaining <= 0 ? kWatch : ClockText(remaining));
}

void TimedVideo::WatchVideo() {
    if (UI_Tutorial::Static) UI_Tutorial::Static->FreeCoinTutorCompleted();
    // Disabled before the ad is asked for, so a second tap cannot start another. A missing or
    // unrewarded ad enables it again through OnRewardedClosed.
    SetButtonEnabled(false);
    siradaki = false;
    Ref<GameAds> ads = GameAds::Static;
    Ref<TimedVideo> self(this);
    auto done = [self](bool isRewarded) {
        if (self) self->OnRewardedClosed(isRewarded);
    };
    if (!ads) return done(false);
    if (isMoney)
        ads->ShowForMoney(id, done);
    else if (isGold)
        ads->ShowForGold(id, done);
    else
        ads->ShowForBox(id, done);
}

void TimedVideo::OnRewardedClosed(bool isRewarded) {
    if (!isRewarded) return SetButtonEnabled(true);
    // Must come before UpdateTimerTextImmediate, which counts from this value: with msToWait 5000
    // the label goes to 0:00:05.
    lastVideoOpen = NowTicks();
    SaveManager::SetString(SaveKey(), std::to_string(lastVideoOpen));
    SetButtonEnabled(false);
    UpdateTimerTextImmediate();
    if (sonrakiTimedVideo) sonrakiTimedVideo->siradaki = true;
}

Routine FreeMoneyManager::Watch() {
    for (;;) {
        co_await Seconds(0.1f);
        if (timedVideoScript_0 && timedVideoScript_0->siradaki) {
            for (Ref<TimedVideo>* other : {&timedVideoScript_1, &timedVideoScript_2, &timedVideoScript_3}) {
                if (!*other) continue;
                (*other)->siradaki = false;
                (*other)->SetButtonEnabled(false);
            }
        }
    }
}

}  // namespace fv
