// The owner's own raises of health and armor: health kits in pulses, regeneration and life-steal;
// and the equipped primary's skills turned into the match's flags, saved keys, speed and kits.
// Every raise reads "PlayerHP" or "PlayerArmor" at the moment it writes, so damage that landed
// in between is counted, not overwritten.
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/match/hud/hud_widgets.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/rules/save_keys.h"
#include "game/player/fps_controller.h"
#include "game/player/network/player_network.h"
#include "game/player/network/soldier_rules.h"
#include "game/player/weapon_table.h"

namespace fv {

using hud::SetShown;
using hud::SetText;

namespace {

/// An overlay flashed over the screen while a raise lands.
void Flash(const Ref<ui::Widget>& overlay) {
    // The fade leaves the overlay transparent but still shown, so hiding it is up to the caller. A
    // flash during an earlier one starts again from full strength.
    if (!overlay) return;
    ui::Tweens::Kill(*overlay);
    overlay->alpha = 1;
    SetShown(overlay, true);
    ui::Play(ui::Fade(overlay, 0, 0.7f));
}

}  // namespace

// Carries the saved weapon choice through to its effects: index, table row, skills, then saved
// flags, speeds and kits. It can be called again after a weapon change, since each result is set
// afresh and not added to the previous one.
void NGUI_Control::SkillUpdate() {
    // The saved choice counts primaries from 0, while the weapon table lists the pistols first.
    // Adding their number turns one index into the other.
    equippedPrimaryIndex = SaveManager::GetInt(match::keys::kAnaSilah, 0) + WeaponTable::kPistols;
    const WeaponTable& table = Weapons();
    const WeaponStats* primary =
        equippedPrimaryIndex >= 0 && equippedPrimaryIndex < static_cast<int>(table.weapons.size())
            ? &table.weapons[static_cast<size_t>(equippedPrimaryIndex)]
            : nullptr;
    // An index outside the table arrives here as null.
    skills = match::SkillsOf(primary);
    for (const match::SkillKey& k : match::SkillKeys(skills)) {
        int value = k.value ? 1 : 0;
        // The default of -1 differs from both 0 and 1, so a missing key is written the first time.
        // After that, only a changed flag is.
        if (SaveManager::GetInt(k.key, -1) != value) SaveManager::SetInt(k.key, value);
    }
    Ref<PlayerNetwork> soldier = Soldier();
    if (soldier) {
        if (auto controller = soldier->gameObject().Get<FPSController>()) {
            // The speeds the soldier came with, taken before any bonus is added to them.
            if (speedController_ != controller) {
                speedController_ = controller;
                originWalkSpeed_ = controller->walkSpeed;
                originRunSpeed_ = controller->runSpeed;
            }
            float bonus = skills.speedMoveSkill ? match::kSpeedSkillBonus : 0;
            // The bonus is added to the original speed, not the current one. A walk speed of 5
            // with the skill on stays at 5 plus one bonus however often this runs, and returns to
            // 5 when the skill is gone.
            controller->walkSpeed = originWalkSpeed_ + bonus;
            controller->runSpeed = originRunSpeed_ + bonus;
        }
    }
    // Each call sets the kits to the full number the skills give, so kits spent since the last
    // call come back.
    toplamCanKutusu = skills.HealthKits();
    // The button is hidden only while the tutorial is active and its health step is already done.
    SetShown(healthButtonGO, !tutorActive || !healthTutorEnded);
    CanKutusuReset();
}

void NGUI_Control::CanKutusuReset() {
    SetText(healthKalanLabel, "+" + std::to_string(toplamCanKutusu));
}

void NGUI_Control::CanVer(bool spendKit) {
    Guard("NGUI_Control.CanVer", [&] {
        if (tutorActive && !healthTutorEnded) healthTutorEnded = true;
        // The other clients see the kit's glow on this soldier.
        if (rc && rc->ourPlayer) rc->ourPlayer->RecoveryParticleRemote();
        // The count drops before the healing starts because CanVerStart hides the button at zero.
        // Using the last kit takes it from 1 to 0, and the button goes.
        if (spendKit) {
            toplamCanKutusu -= 1;
            CanKutusuReset();
        }
        StartRoutine(CanVerStart());
    });
}

// Heals in steps one second apart. It stops after kKitPulses steps, or sooner when a step reports
// itself as the last; in that case the overlay and the particles are switched off without a
// further wait.
Routine NGUI_Control::CanVerStart() {
    hud::PlayOver(hpSlider, &ParticleManager::recoveryParticle, &ParticleManager::PlayRecoveryParticles);
    if (toplamCanKutusu <= 0) SetShown(healthButtonGO, false);
    for (int pulse = 0; pulse < match::kKitPulses; ++pulse) {
        Flash(hpEffect);
        if (SoundController::Static) SoundController::Static->PlayHealth();
        match::KitPulse p = match::KitPulseOn(ReadOwn(keys::kPlayerHP));
        HP = p.health;
        WriteOwn(keys::kPlayerHP, HP);
        if (p.last) break;
        co_await Seconds{1};
    }
    SetShown(hpEffect, false);
    if (ParticleManager::Static && ParticleManager::Static->recoveryGO)
        ParticleManager::Static->recoveryGO->SetActive(false);
}

// A round lasts one second whether or not health is raised: 0.7 + 0.15 + 0.15 with a raise, 0.7 +
// 0.3 without. The skill flag is checked every round, so a change made by SkillUpdate takes effect
// without restarting the routine.
Routine NGUI_Control::HealthRegeneretion() {
    while (true) {
        co_await Seconds{0.7f};
        if (!skills.healGenerationAktif) continue;
        // This first call only asks whether there is anything to raise; its result is dropped.
        if (match::HealthRegenerationStep(ReadOwn(keys::kPlayerHP))) {
            SetShown(canDoldurEffect, true);
            co_await Seconds{0.15f};
            // Read again at the write: a hit during the wait stays counted.
            if (auto raised = match::HealthRegenerationStep(ReadOwn(keys::kPlayerHP))) {
                HP = *raised;
                WriteOwn(keys::kPlayerHP, HP);
            }
            SetShown(canDoldurEffect, false);
            co_await Seconds{0.15f};
        } else {
            co_await Seconds{0.3f};
        }
    }
}

// Works like the health routine, except that a round with nothing to raise goes straight back to
// the 0.7 second wait.
Routine NGUI_Control::ArmorRegeneretion() {
    while (true) {
        co_await Seconds{0.7f};
        if (!skills.armorRegenenerationAktif || !match::ArmorRegenerationStep(ReadOwn(keys::kPlayerArmor), maxArmor))
            continue;
        SetShown(armorRegeneretionEffect, true);
        co_await Seconds{0.15f};
        // Armor may have filled up during the wait, for example through VampireArmorVer. The step
        // then gives no value and nothing is written.
        if (auto raised = match::ArmorRegenerationStep(ReadOwn(keys::kPlayerArmor), maxArmor)) {
            ARMOR = *raised;
            WriteOwn(keys::kPlayerArmor, ARMOR);
        }
        SetShown(armorRegeneretionEffect, false);
        co_await Seconds{0.15f};
    }
}

void NGUI_Control::Vampire(int gelenCan) {
    StartRoutine(VampireCanVer(gelenCan));
}

void NGUI_Control::VampireArmor(int gelenArmor) {
    StartRoutine(VampireArmorVer(gelenArmor));
}

// The gain is written before any waiting, so the effect's timing cannot delay it. When the step
// gives no value, neither health nor the overlay changes.
Routine NGUI_Control::VampireCanVer(int gelenCan) {
    auto raised = match::LifeStealStep(ReadOwn(keys::kPlayerHP), gelenCan, match::kMaxHealth);
    if (!raised) co_return;
    HP = *raised;
    WriteOwn(keys::kPlayerHP, HP);
    Flash(hpVampireEffect);
    // The wait matches the 0.7 second fade in Flash. When the gain brings health to its maximum,
    // the wait is skipped and the overlay disappears at once.
    if (HP < match::kMaxHealth) co_await Seconds{0.7f};
    SetShown(hpVampireEffect, false);
}

Routine NGUI_Control::VampireArmorVer(int gelenArmor) {
    // The ceiling here is the member maxArmor, where health uses a fixed constant.
    auto raised = match::LifeStealStep(ReadOwn(keys::kPlayerArmor), gelenArmor, maxArmor);
    if (!raised) co_return;
    ARMOR = *raised;
    WriteOwn(keys::kPlayerArmor, ARMOR);
    Flash(armorVampireEffect);
    if (ARMOR < maxArmor) co_await Seconds{0.7f};
    SetShown(armorVampireEffect, false);
}

}  // namespace fv
