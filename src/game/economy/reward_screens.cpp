/*
 * Helpers for screens that pay and pop up. PayCash and PayGold both go through Pay, which prefers
 * the live wallet and otherwise changes the static total and the saved value itself. RewardPanel
 * only describes a panel, hidden until something such as Pop activates it.
 */
#include "game/economy/reward_screens.h"

#include "engine/ui/tween.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/saved_values.h"
#include "game/economy/wallet.h"

namespace fv::economy {

namespace {

void Pay(const char* key, int amount, bool gold) {
    if (Ref<CoinController> wallet = CoinController::Static) {
        gold ? wallet->AddGold(amount) : wallet->AddCoin(amount);
        return;
    }
    // Starts from the saved balance, not the static total, and stops at the int limit instead of
    // wrapping.
    int n = saved::Sum(saved::Int(key, 0), amount);
    (gold ? CoinController::totalGold : CoinController::totalCoin) = n;
    SaveManager::SetInt(key, n);
    SaveManager::Save();
}

}  // namespace

void PayCash(int amount) {
    Pay("TotalCoin", amount, false);
}

void PayGold(int amount) {
    Pay("TotalGold", amount, true);
}

void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

ui::build::PanelSpec RewardPanel(std::string name, const std::string& titleKey, const std::string& icon,
                                 const ui::Handler& close, float width, float height) {
    return ui::build::Panel(std::move(name))
        .At({0.5f, 0.5f})
        .Size(width, height)
        .Title(titleKey, icon)
        .Close(close)
        .Hidden();
}

void Pop(const Ref<Object>& object) {
    if (!object) return;
    object->SetActive(true);
    auto widget = object->Get<ui::Widget>();
    if (!widget) return;
    // A pop still running would fight the new one over the scale, so it ends before the restart at
    // 0.9.
    ui::Tweens::Kill(*widget);
    object->transform().SetLocalScale(Vec3(0.9f, 0.9f, 1));
    ui::Play(ui::ScaleTo(widget, 1.0f, 0.18f, ui::Ease::OutBack));
}

}  // namespace fv::economy
