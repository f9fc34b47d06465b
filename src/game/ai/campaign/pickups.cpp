/*
 * Turns a player's contact with a trigger into a reward or a video offer, and places pooled
 * objects as drops. Entering acts on the first kind whose flag is set; kinds taken at once then
 * switch their parent off, while leaving only withdraws an offer. Dropping reverses that step: it
 * switches an inactive object on and moves it, so a collected item can serve again.
 */
#include "game/ai/campaign/pickups.h"

#include "game/ai/campaign/level_player.h"
#include "game/ai/campaign/traps.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/player/fps_weapon.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"

namespace fv {

namespace {

template <typename Play>
void Sound(Play play) {
    if (SoundController::Static) (SoundController::Static.Get()->*play)();
}

// Calling an empty std::function throws, so an offer with no HUD handler set is skipped.
void Show(const std::function<void(bool)>& button, bool show) {
    if (button) button(show);
}

}  // namespace

void CollectAmmo::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    auto take = [this] {
        if (parent) parent->SetActive(false);
    };
    // One flag wins per contact: with health and ammo both true, count goes to health and no
    // refill starts.
    if (health) {
        level::Vampire(count);
        Sound(&SoundController::PlayHealth);
        take();
    } else if (armor) {
        level::VampireArmor(count);
        Sound(&SoundController::PlayPickUpArmor);
        take();
    } else if (ammo) {
        // The refill runs before the routine's first wait, so switching the pick-up off ends nothing.
        StartRoutine(RefillAmmo());
        Sound(&SoundController::PlayPickUpAmmo);
        take();
    } else if (money) {
        level::OdulVerOyunIci(count);
        Sound(&SoundController::PlayRegisterCash);
        take();
    } else if (healthKitVideo) {
        Show(healthKitButton, true);
    } else if (moneyBagVideo) {
        Show(moneyBagVideoButton, true);
    }
}

void CollectAmmo::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    if (moneyBagVideo)
        Show(moneyBagVideoButton, false);
    else if (healthKitVideo)
        Show(healthKitButton, false);
}

Routine CollectAmmo::RefillAmmo() {
    auto soldier = level::LocalSoldier();
    auto weapons = soldier ? soldier->playerWeapons : Ref<PlayerWeapons>();
    if (weapons && weapons->currentSelectedWeapon) {
        auto refill = [](auto& list, int selected) {
            // A negative index or an empty list leaves that slot without a refill.
            if (selected < 0 || selected >= static_cast<int>(list.size())) return;
            if (auto w = list[static_cast<size_t>(selected)]->firstPersonWeapon) w->RefillAmmo();
        };
        for (int i = 0; i < 3; ++i) {
            refill(weapons->primaryWeapons, weapons->selectedPrimary);
            refill(weapons->secondaryWeapons, weapons->selectedSecondary);
        }
    }
    co_await Seconds(1);
}

// Takes the first inactive item in pool order; when all are out, the drop is silently skipped and
// no active item moves.
void ProbsPoolManager::DropFrom(const std::vector<Ref<Object>>& pool, Vec3 pos) {
    for (const auto& item : pool) {
        if (!item || item->activeInHierarchy()) continue;
        item->SetActive(true);
        item->transform().SetPosition(pos);
        return;
    }
}

void ProbsPoolManager::DropVideo(const Ref<Object>& item, Vec3 pos) {
    if (!item || !GameAds::Static || !GameAds::Static->gostermeyeHazir) return;
    item->SetActive(true);
    item->transform().SetPosition(pos);
}

}  // namespace fv
