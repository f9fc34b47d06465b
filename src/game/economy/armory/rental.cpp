// Renting by video: a weapon that is neither bought nor rented can be carried for a few games by
// watching one rewarded video. A rental is its count of games left; renting again starts the count
// afresh rather than adding to it. Also the screen's hooks into the ad facade.
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/armory/armory_rules.h"
#include "game/economy/armory/silah_secim.h"
#include "game/economy/spin_wheel/timed_rewards.h"
#include "game/player/weapon_keys.h"

namespace fv {

namespace wk = weapon_keys;
using armory::Hide;
using armory::OpenPopup;
using armory::Show;

void SilahSecim::HookAds() {
    Ref<SilahSecim> self(this);
    auto call = [self](void (SilahSecim::*method)()) {
        return [self, method] {
            if (self) (self.Get()->*method)();
        };
    };
    GameAds::targets.rent = call(&SilahSecim::Rent);
    GameAds::targets.increaseChance = call(&SilahSecim::IncreaseChance);
    GameAds::targets.increaseChance_1 = call(&SilahSecim::IncreaseChance_1);
    GameAds::targets.freeUpgrade = call(&SilahSecim::FreeUpgrade);
}

void SilahSecim::UnhookAds() {
    if (Static.Get() != this) return;  // a newer screen holds the hooks
    GameAds::targets.rent = nullptr;
    GameAds::targets.increaseChance = nullptr;
    GameAds::targets.increaseChance_1 = nullptr;
    GameAds::targets.freeUpgrade = nullptr;
}

void SilahSecim::VideoIzle_Rent() {
    armory::ClickSound();
    if (GameAds::Static && GameAds::Static->gostermeyeHazir) {
        GameAds::Static->VideoReklami_Rent();
        Show({silahEkrani});
    } else {
        OpenPopup(videoYokEkrani);
        Hide({yetersizParaEkrani});
    }
}

void SilahSecim::Rent() {
    Guard("SilahSecim::Rent", [&] {
        Show({equipBildirimGo});
        int g = gunIndex;
        if (g < 0 || g >= static_cast<int>(weaopanStats.size())) return;
        int n = armory::RentGames(weaopanStats[static_cast<size_t>(g)].rentCount);
        if (g < WeaponTable::kPistols) {
            SaveManager::SetInt(wk::Indexed(wk::kSilahKiraliPistol, g), n);
        } else {
            rentIndex = g - WeaponTable::kPistols;
            SaveManager::SetInt(wk::Indexed(wk::kSilahKiralandi, rentIndex), n);
        }
        SaveManager::Save();
        SilahUpgradeBuyControl();
    });
}

void SilahSecim::VideoIzle() {
    armory::ClickSound();
    if (GameAds::Static && GameAds::Static->gostermeyeHazir) {
        Show({silahEkrani});
    } else {
        OpenPopup(videoYokEkrani);
        Hide({yetersizParaEkrani});
    }
}

void SilahSecim::RentTimer() {
    StartRoutine(RentTimeLabel(), "RentTimeLabel");
}

Routine SilahSecim::RentTimeLabel() {
    for (;;) {
        Ref<IntegrationTimedRewards> timers = IntegrationTimedRewards::Static;
        if (rentTimeText && timers && !timers->timeString_Weapon.empty())
            rentTimeText->SetText(timers->timeString_Weapon);
        co_await Seconds(0.1f);
    }
}

}  // namespace fv
