/*
 * Runs the spin screen's buttons, the extra-spin video and the payouts. StatusLoop looks at the
 * free spin and the wheel ten times a second and sets the spin and video buttons to match. Spin
 * hands the round to the wheel, or to the reel when there is no wheel. The wheel reports its
 * result through OduluVerNGUI or OduluVerNGUIGem and the reel ends in OduluVer; all three claim
 * first and pay second. A watched video only adds a free round to the wheel, which then goes
 * through Spin like the others.
 */
#include "game/economy/spin_wheel/spin_reward.h"

#include "engine/base/random.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/reward_screens.h"
#include "game/economy/spin_wheel/round_trip_time.h"
#include "game/economy/spin_wheel/timed_rewards.h"
#include "game/economy/spin_wheel/wheel.h"
#include "game/economy/wallet.h"

#include <algorithm>
#include <cmath>

namespace fv {

namespace {

// Takes a pointer to the member, not the clip, so the clip is read only after the controller is
// known to exist.
void PlayClip(ClipRef SoundController::* clip) {
    if (SoundController::Static) SoundController::Static->swithAudioSources((*SoundController::Static).*clip);
}

/// Claims the free spin: its countdown starts over and the spin button is held back.
void Claim() {
    // With the interface present, the whole claim is left to its SpinAl. Otherwise reward 0 is
    // claimed directly and the button is held back here.
    if (TimedRewardsInterface::Static) {
        TimedRewardsInterface::Static->SpinAl();
        return;
    }
    TimedRewards::Get().ClaimReward(0);
    if (SpinReward::Static) SpinReward::Static->SpinBekle();
}

const Color kWon = Color::Hex(0xFFEB04FF);

}  // namespace

void SpinReward::Awake() {
    Static = Ref<SpinReward>(this);
    if (spinBilgilendirmeText) spinBilgilendirmeText->SetText("");
}

// The button is held back first, so that it can't be pressed before StatusLoop has found a spin
// ready.
void SpinReward::Start() {
    SpinBekle();
    FillReel();
    StartRoutine(StatusLoop(), "StatusLoop");
    UpdateVideoButton();
}

// False until the timed rewards exist and have finished initializing, so no spin is offered on a
// countdown that isn't loaded yet.
bool SpinReward::FreeSpinReady() const {
    Ref<TimedRewards> rewards = TimedRewards::instance;
    return rewards && rewards->isInitialized && rewards->CanClaimSpin();
}

bool SpinReward::Ready() const {
    return FreeSpinReady() || (miniGameController && miniGameController->FreeRounds() > 0);
}

// Sets the button afresh on each pass, so a state set elsewhere lasts about 0.1 s unless Ready
// agrees with it. A turning wheel or reel keeps the button off even when another spin is waiting.
// An empty timeString leaves the label's last text in place.
Routine SpinReward::StatusLoop() {
    for (;;) {
        Ref<IntegrationTimedRewards> holder = IntegrationTimedRewards::Static;
        if (spinBilgilendirmeText && holder && !holder->timeString.empty())
            spinBilgilendirmeText->SetText(holder->timeString);
        bool turning = (miniGameController && miniGameController->spinning) || reelTurning;
        if (Ready() && !turning)
            SpinHazir();
        else
            SpinBekle();
        UpdateVideoButton();
        co_await Seconds(0.1f);
    }
}

void SpinReward::SpinHazir() {
    if (spinButtonGO)
        if (auto button = spinButtonGO->Get<ui::Button>()) button->interactable = true;
    Show(bildirimGO);
}

void SpinReward::SpinBekle() {
    if (spinButtonGO)
        if (auto button = spinButtonGO->Get<ui::Button>()) button->interactable = false;
    Hide(bildirimGO);
}

float SpinReward::CooldownLeft(const std::string& last, int64_t nowMs) {
    if (last.empty()) return 0;
    auto stamp = timed::ParseRoundTrip(last);
    if (!stamp) return 0;
    // Negative when the stamp lies ahead of the clock. A stamp 20 s old leaves 40; one 30 s ahead
    // gives 60 + 30 = 90, which the minimum below cuts to 60.
    double elapsed = static_cast<double>(nowMs - *stamp) / 1000.0;
    if (elapsed >= AD_SPIN_COOLDOWN_SECONDS) return 0;
    return static_cast<float>(std::min<double>(AD_SPIN_COOLDOWN_SECONDS, AD_SPIN_COOLDOWN_SECONDS - elapsed));
}

// The video is offered only when no spin is waiting, whether free or earned. Otherwise the button
// is shown, but can be pressed only with a video loaded and the cooldown over. The seconds are
// rounded up, so 0.2 s left reads 1 and the label never shows 0 while the button is still held.
void SpinReward::UpdateVideoButton() {
    if (!watchAdButtonGO) return;
    bool videoReady = GameAds::Static && GameAds::Static->gostermeyeHazir;
    float left = CooldownLeft(SaveManager::GetString(AD_SPIN_SAVE_KEY, ""), Time::UtcMilliseconds());
    bool free = miniGameController && miniGameController->FreeRounds() > 0;
    if (free || FreeSpinReady()) {
        Hide(watchAdButtonGO);
        if (watchAdCooldownLabel) watchAdCooldownLabel->SetText("");
        return;
    }
    Show(watchAdButtonGO);
    if (auto button = watchAdButtonGO->Get<ui::Button>()) button->interactable = videoReady && left <= 0;
    if (watchAdCooldownLabel)
        watchAdCooldownLabel->SetText(left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : std::string());
}

// Checks the cooldown again, because the button's state is only as fresh as the last
// UpdateVideoButton.
void SpinReward::WatchAdForExtraSpin() {
    if (CooldownLeft(SaveManager::GetString(AD_SPIN_SAVE_KEY, ""), Time::UtcMilliseconds()) > 0) return;
    if (!GameAds::Static) return;
    // The video may end after this component is gone, so the callback tests `self` before using
    // it.
    Ref<SpinReward> self(this);
    GameAds::Static->ShowRewarded(
        [self](bool watched) {
            if (!watched || !self) return;
            // The cooldown starts only here, after a video watched to its end; a broken-off one
            // can be tried again at once.
            SaveManager::SetString(AD_SPIN_SAVE_KEY, timed::RoundTrip(Time::UtcMilliseconds()));
            if (self->miniGameController) self->miniGameController->AddFreeRound();
            self->UpdateVideoButton();
            self->StartRoutine(self->EnableSpinLater(), "EnableSpinLater");
        },
        "extra_spin");
}

// Turns the spin button on at the next frame, 0.2 s later and 0.3 s after that. It doesn't ask
// Ready itself; StatusLoop may switch the button off in between, and Spin checks again before it
// starts.
Routine SpinReward::EnableSpinLater() {
    co_await NextFrame();
    SpinHazir();
    co_await RealSeconds{0.2f};
    SpinHazir();
    co_await RealSeconds{0.3f};
    SpinHazir();
}

void SpinReward::Spin() {
    if (!Ready()) return;
    if (miniGameController) {
        // The countdown's spin is taken first; a video's round waits for a later spin.
        if (miniGameController->PlayRound(!FreeSpinReady())) {
            // Only when the wheel has accepted the round. A refused one leaves the button and the
            // last result as they were.
            SpinBekle();
            PlayClip(&SoundController::casino);
            if (odulText) odulText->SetText("");
        }
        return;
    }
    if (reelTurning) return;
    PlaySpinAnimation();
}

void SpinReward::OduluVerNGUI(int amount) {
    Claim();
    economy::PayCash(amount);
    if (odulText) {
        odulText->SetText("You Won " + std::to_string(amount) + " Coins !");
        odulText->caption.color = kWon;
    }
}

void SpinReward::OduluVerNGUIGem(int amount) {
    Claim();
    economy::PayGold(amount);
    if (odulText) {
        odulText->SetText("You Won " + std::to_string(amount) + " Gold !");
        odulText->caption.color = kWon;
    }
}

// ---- the reel fallback ----

void SpinReward::FillReel() {
    // The label at index 28 is the one the reel stops on, so its draw becomes the prize. That
    // takes at least 29 labels; with fewer, kazanilanOdul keeps its earlier value. Prizes are
    // weighted by how often they stand in the table: 3 has 10 of the 31 places, 10 has 3.
    for (size_t i = 0; i < odulTexts.size(); ++i) {
        gelenOdul = oduller[static_cast<size_t>(Random::Range(0, static_cast<int>(oduller.size())))];
        if (odulTexts[i]) odulTexts[i]->SetText(std::to_string(gelenOdul));
        if (i == 28) kazanilanOdul = gelenOdul;
    }
}

// The prize is settled by FillReel before anything moves; the movement only shows it. reelTurning
// is set before the routine starts, so a second press of Spin is ignored.
void SpinReward::PlaySpinAnimation() {
    FillReel();
    PlayClip(&SoundController::clickSound);
    reelTurning = true;
    SpinBekle();
    StartRoutine(ReelMovement(), "ReelMovement");
}

Routine SpinReward::ReelMovement() {
    // The strip runs from its first label to the 29th, which stops under the marker.
    constexpr float kSeconds = 3.0f;
    Vec2 start = reel ? reel->position : Vec2{0, 0};
    // 28 steps of 80 make 2240, which brings the 29th label to the marker.
    float distance = 28 * 80.0f;
    for (float t = 0; t < kSeconds; t += Time::unscaledDeltaTime()) {
        float k = t / kSeconds;
        // Slows towards the end: at half time k is 0.5 and the strip has already covered 0.75 of
        // the way, 1680.
        if (reel) reel->position = {start.x - distance * (1 - (1 - k) * (1 - k)), start.y};
        co_await NextFrame();
    }
    // Puts the strip back, so that the next run starts from the same place and the offsets don't
    // add up.
    if (reel) reel->position = start;
    reelTurning = false;
    OduluVer();
}

// The claim of the free spin and the cash are written before the wallet saves them together.
void SpinReward::OduluVer() {
    Claim();
    economy::PayCash(kazanilanOdul);
    totalCoin = CoinController::totalCoin;
    StartRoutine(Flash(kazanilanOdul), "Flash");
    if (odulText) {
        odulText->SetText("You Won " + std::to_string(kazanilanOdul) + " Coins !");
        odulText->caption.color = kWon;
    }
}

// Flashes once per coin won, about 0.1 s each, so a prize of 10 takes about a second.
Routine SpinReward::Flash(int times) {
    for (int i = 0; i < times; ++i) {
        co_await Seconds(0.05f);
        SetShown(odulEffectSprite, true);
        PlayClip(&SoundController::odul);
        co_await Seconds(0.05f);
        SetShown(odulEffectSprite, false);
    }
}

// The counterpart of SpinEkraniKapa: what one hides the other brings back, so a screen added to
// one belongs in the other too.
void SpinReward::SpinEkraniAc() {
    economy::Click();
    if (SoundController::Static) SoundController::Static->PlayCasino();
    Hide(girisEkrani);
    Show(perde);
    economy::Pop(spinEkrani);
}

void SpinReward::SpinEkraniKapa() {
    economy::Click();
    Hide(spinEkrani, perde);
    economy::Pop(girisEkrani);
}

}  // namespace fv
