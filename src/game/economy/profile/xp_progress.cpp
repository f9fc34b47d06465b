/*
 * Shows the saved level and experience on a bar and plays a banner when the level has risen since
 * it was last shown.
 */
#include "game/economy/profile/xp_progress.h"

#include "engine/ui/tween.h"
#include "game/core/sound_controller.h"
#include "game/economy/saved_values.h"

#include <cmath>

namespace fv {

std::string XpProgress::ExpText(float gathered, int needed) {
    // Cuts the fraction instead of rounding, so 199.9 of 200 reads 199/200 and not a full bar.
    return std::to_string(static_cast<long long>(std::trunc(gathered))) + "/" + std::to_string(needed);
}

void XpProgress::Start() {
    Static = Ref<XpProgress>(this);
    gelenXp = saved::Float(ranks::keys::kPlayerXP, 0);
    playerLevel = saved::Int(ranks::keys::kPlayerLVL, 1);
    if (playerLevelTextNGUI) playerLevelTextNGUI->SetText(std::to_string(playerLevel));
    int need = ranks::XpNeeded(playerLevel, originXp, xpArtis);
    geciciDeger = need > 0 ? gelenXp / static_cast<float>(need) : 0;
    if (uiSliderNGUI) uiSliderNGUI->value = geciciDeger;
    if (expLevel) expLevel->SetText(ExpText(gelenXp, need));
    Hide(lvlUpLabel);
    // Compared before shownLevel is overwritten below; a shownLevel of 0 means no level was shown
    // yet, so no banner plays.
    if (shownLevel > 0 && playerLevel > shownLevel) LvlUP();
    shownLevel = playerLevel;
}

// Refreshes the fields and the level text only; the bar and its text keep what Start gave them.
void XpProgress::XpProgressUpdate(int /*popUpXP*/) {
    gelenXp = saved::Float(ranks::keys::kPlayerXP, 0);
    playerLevel = saved::Int(ranks::keys::kPlayerLVL, 1);
    if (playerLevelTextNGUI) playerLevelTextNGUI->SetText(std::to_string(playerLevel));
}

void XpProgress::LvlUP() {
    // Without the label the sound is skipped too.
    if (!lvlUpLabel) return;
    lvlUpLabel->SetText("LEVEL UP !\n LVL [00CAFFFF]" + std::to_string(saved::Int(ranks::keys::kPlayerLVL, 1)) + "[-]");
    Show(lvlUpLabel);
    // The fade and the growth start from these values, so they are set before the sequence plays.
    lvlUpLabel->alpha = 0;
    lvlUpLabel->transform().SetLocalScale(Vec3(0.6f, 0.6f, 1));
    ui::Sequence()
        .Append(ui::Fade(lvlUpLabel, 1, 0.3f))
        .Join(ui::ScaleTo(lvlUpLabel, 1.0f, 0.4f, ui::Ease::OutBack))
        .AppendInterval(1.6f)
        .Append(ui::Fade(lvlUpLabel, 0, 0.4f))
        .Play();
    if (SoundController::Static) SoundController::Static->PlayLvlUp();
}

}  // namespace fv
