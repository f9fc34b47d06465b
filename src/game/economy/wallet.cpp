/*
 * Changes the player's cash and gold and shows the result. A change reads the saved balance,
 * applies it through Changed, then updates the static mirror and the stored value before any
 * widget is touched. Display work runs inside Guard, apart from the bookkeeping. Adding also
 * starts a particle burst and the OdulSes blink, while spending only refreshes the label.
 */
#include "game/economy/wallet.h"

#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/saved_values.h"

#include <limits>

namespace fv {

namespace {

// One opening wait, 26 lit waits and 25 dark ones make 52 steps of 0.025 s, so a blink lasts about
// 1.3 s, or longer at low frame rates.
constexpr int kFlashes = 26;
constexpr float kBlink = 0.025f;

// The holder is switched on before the system plays. Stop and Clear come first so that a second
// reward restarts the burst from empty while an earlier one is still running.
void Burst(const Ref<Object>& holder, const Ref<ParticleSystem>& system) {
    if (holder) holder->SetActive(true);
    if (system) {
        system->Stop();
        system->Clear();
        system->Play();
    }
}

void ShowBalance(const Ref<ui::Label>& label, int balance) {
    if (label) label->SetText(std::to_string(balance));
}

}  // namespace

// The sum is made in 64 bits and then clamped: 2147483000 + 1000 stays at 2147483647 instead of
// wrapping to a negative balance. The lower limit is the int minimum, not zero, so 50 less 80
// gives -30.
int CoinController::Changed(int balance, int64_t change) {
    int64_t result = static_cast<int64_t>(balance) + change;
    result = std::clamp<int64_t>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(result);
}

void CoinController::Start() {
    totalGold = saved::Int("TotalGold", 0);
    ShowBalance(totalGemText, totalGold);
}

void CoinController::PlayCashParticle() {
    Burst(cashGO, cash);
}

// Each change is stored first and saved last; the burst, label and blink in between may fail
// (a missing widget, say) without costing the player the change or its save.
void CoinController::AddCoin(int gelenCoin) {
    // Starts from the stored balance and not from `totalCoin`, which is only a mirror.
    int n = Changed(saved::Int("TotalCoin", 0), gelenCoin);
    totalCoin = n;
    SaveManager::SetInt("TotalCoin", n);
    Guard("CoinController::AddCoin", [&] {
        PlayCashParticle();
        ShowBalance(totalCoinText, n);
        if (gameObject().activeInHierarchy()) StartRoutine(OdulSes(false), "OdulSes");
    });
    SaveManager::Save();
}

// Does everything for a gold gain except the final Save, which AddGold adds after it.
void CoinController::AddGoldQuietly(int gelenGem) {
    int n = Changed(saved::Int("TotalGold", 0), gelenGem);
    totalGold = n;
    SaveManager::SetInt("TotalGold", n);
    Guard("CoinController::AddGold", [&] {
        Burst(goldGO, gold);
        ShowBalance(totalGemText, n);
        if (gameObject().activeInHierarchy()) StartRoutine(OdulSes(true), "OdulSesGem");  // hidden: no blink
    });
}

void CoinController::AddGold(int gelenGem) {
    AddGoldQuietly(gelenGem);
    SaveManager::Save();
}

void CoinController::AddFacebookLoginGold(int gelenGem) {
    AddGoldQuietly(gelenGem);
}

void CoinController::DecreaseCoin(int gelenCoin) {
    // Widened before the sign is flipped, because negating the smallest int would overflow.
    int n = Changed(saved::Int("TotalCoin", 0), -static_cast<int64_t>(gelenCoin));
    totalCoin = n;
    SaveManager::SetInt("TotalCoin", n);
    Guard("CoinController::DecreaseCoin", [&] { ShowBalance(totalCoinText, n); });
    SaveManager::Save();
}

void CoinController::DecreaseGold(int gidenGold) {
    int n = Changed(saved::Int("TotalGold", 0), -static_cast<int64_t>(gidenGold));
    totalGold = n;
    SaveManager::SetInt("TotalGold", n);
    Guard("CoinController::DecreaseGold", [&] { ShowBalance(totalGemText, n); });
    SaveManager::Save();
}

// Reading also refreshes the mirror, so code that uses `totalCoin` sees the stored value
// afterwards.
int CoinController::GetCoin() {
    return totalCoin = saved::Int("TotalCoin", 0);
}
int CoinController::GetGold() {
    return totalGold = saved::Int("TotalGold", 0);
}

// Replaces the balance and does not add to it: the stored value is zeroed first, so 300 stored and
// 120 loaded ends at 120. Going through AddCoin brings the label, burst and save along.
void CoinController::LoadDataFromWeb(int money) {
    SaveManager::SetInt("TotalCoin", 0);
    AddCoin(money);
}

void CoinController::LoadDataFromWebGold(int goldAmount) {
    SaveManager::SetInt("TotalGold", 0);
    AddGold(goldAmount);
}

Routine CoinController::OdulSes(bool gem) {
    Ref<ui::Sprite> sprite = gem ? odulEffectSpriteGem : odulEffectSprite;
    co_await Seconds(kBlink);
    for (int flash = 1;; ++flash) {
        SetShown(sprite, true);
        if (SoundController::Static) gem ? SoundController::Static->PlayOdul() : SoundController::Static->PlayGem();
        co_await Seconds(kBlink);
        SetShown(sprite, false);
        // The exit comes after the sprite is hidden, so a finished blink does not leave it on
        // screen.
        if (flash >= kFlashes) co_return;
        co_await Seconds(kBlink);
    }
}

}  // namespace fv
