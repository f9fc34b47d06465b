// Upgrades by chance, for weapons and the armor: the price of the next level (cash below level 30,
// gold from 30), the confirmation, the attempt with its hammering, the chance boosts for the next
// attempt and the free upgrade a video pays.
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/armory/armory_rules.h"
#include "game/economy/armory/silah_secim.h"
#include "game/economy/armory/weapon_stage.h"
#include "game/economy/wallet.h"
#include "game/lobby/menu_hints.h"
#include "game/player/weapon_keys.h"

namespace fv {

namespace wk = weapon_keys;
using armory::Hide;
using armory::OpenPopup;
using armory::Show;
using armory::Text;

namespace {

// Takes a pointer to one of SoundController's play methods and calls it on the live instance.
// Without an instance the call is skipped, so callers need no check of their own.
void Sound(void (SoundController::*play)()) {
    if (SoundController::Static) (SoundController::Static.Get()->*play)();
}

// Asks the live wallet first and falls back to the saved total when there is no CoinController.
int Gold() {
    return CoinController::Static ? CoinController::Static->GetGold() : SaveManager::GetInt(wk::kTotalGold, 0);
}

/// Pays in the money of the level; the wallet saves.
void Pay(int level, int price) {
    // The level being upgraded picks the currency, so callers pass the level before the upgrade:
    // 29 is paid in cash and 30 in gold.
    bool gold = armory::UpgradeMoney(level) == armory::Money::Gold;
    if (CoinController::Static) {
        if (gold)
            CoinController::Static->DecreaseGold(price);
        else
            CoinController::Static->DecreaseCoin(price);
        // Returning here keeps the price from being taken a second time by the fallback below,
        // which edits the saved total itself and therefore has to call Save.
        return;
    }
    const char* key = gold ? wk::kTotalGold : wk::kTotalCoin;
    SaveManager::SetInt(key, CoinController::Changed(SaveManager::GetInt(key, 0), -price));
    SaveManager::Save();
}

// Returns a pointer into a static string, which stays valid after the call; a local string would
// leave it dangling. k has to be 0, 1 or 2, as nothing checks it, so raising kBoosts also needs
// more entries here.
const char* BoostKey(int k) {
    static const std::string keys[] = {wk::Indexed(wk::kIncreaseChance, 0), wk::Indexed(wk::kIncreaseChance, 1),
                                       wk::Indexed(wk::kIncreaseChance, 2)};
    return keys[k].c_str();
}

}  // namespace

// Checks and prices a weapon upgrade without paying. It leaves gunUpdate and upgradeCostFinal
// behind for TryUpgrade, which picks its branch and its payment from them. Boost calls it again to
// redraw the chance while the popup is open.
void SilahSecim::UpgradeEkraniAc() {
    if (upgrading_) return;
    gunUpdate = true;
    armory::ClickSound();
    int level = armory::ClampLevel(silahSeviye);
    if (!silahAlindi || level >= maxUpgrade) return;  // only a bought weapon below the cap is upgraded
    int price = armory::UpgradePrice(Record(gunIndex), level);
    log::Info(" weaopanStats[gunIndex].upgradeCost[silahSeviye] :{}", price);
    int balance;
    bool gold = armory::UpgradeMoney(level) == armory::Money::Gold;
    if (gold)
        balance = totalGold = Gold();
    else
        balance = totalCoin = SaveManager::GetInt(wk::kTotalCoin, 0);
    upgradeCostFinal = price;
    // A balance equal to the price is enough. The confirmation is hidden along with the weapon
    // panel because this can run from Boost with that popup already showing.
    if (balance < price) {
        OpenPopup(gold ? yetersizGoldEkrani : yetersizParaEkrani);
        Hide({silahEkrani, satisEkraniUpgrade});
        return;
    }
    // A base of 60 with two boosts of 10 reads 60% +20%. The second part carries DB06F9FF, the
    // same colour as the held mark drawn in BoostSlot.
    std::string chance = "[7AE52CFF]" + std::to_string(upgradeChance) + "[-]%";
    if (upgradeChance_extra != 0) chance += "[DB06F9FF] +" + std::to_string(upgradeChance_extra) + "[-]%";
    Text(upgradeOdemeText_Chance, chance);
    Text(upgradeOdemeText_Cost, armory::Grouped(price));
    OpenPopup(satisEkraniUpgrade);
    Hide({silahEkrani});
}

// Needs the confirmation to be on screen. TryUpgrade hides it when it starts, so a second press is
// stopped by both conditions.
void SilahSecim::Upgrade() {
    if (upgrading_ || !satisEkraniUpgrade || !satisEkraniUpgrade->activeSelf()) return;
    StartRoutine(TryUpgrade(), "TryUpgrade");
}

// Runs the whole attempt: payment, hammering for a weapon, the roll, spending the boosts, then the
// result. upgrading_ stays set throughout and makes the methods that open or start an upgrade
// return early, so each path out has to clear it. The armor branch contains no wait.
Routine SilahSecim::TryUpgrade() {
    upgrading_ = true;
    // The slots go back to showing offers at once, while the points already held stay in
    // upgradeChance_extra until the roll.
    Show({chanceVideoGO, chanceVideoGO_1, chanceVideoGO_2});
    Hide({chanceActiveGO, chanceActiveGO_1, chanceActiveGO_2, satisEkraniUpgrade});
    Sound(&SoundController::PlayRegisterCash);
    bool weapon = gunUpdate;
    // Weapon, level and base chance are copied before the first wait. Selecting another weapon
    // during the hammering then changes neither the price's currency nor which weapon gains the
    // level.
    int g = armory::WeaponOr(gunIndex, 5);
    int level = weapon ? armory::ClampLevel(silahSeviye) : armory::ClampLevel(armorSeviye);
    int base = upgradeChance;
    if (UI_Tutorial::Static) UI_Tutorial::Static->UpgradeTutorCompleted();  // the menu's hint is done
    if (weapon) {
        // The price is taken before the first wait, and a failed roll does not return it.
        Pay(level, upgradeCostFinal);
        Hide({silahEkrani});
        co_await Seconds(0.3f);
        if (stage) stage->Hammer(true);
        Show({upgradeMuzzle});
        // Ten hits 0.1 s apart after the 0.3 s pause make a weapon attempt last about 1.3 s.
        // Hammer(true) above and Hammer(false) below belong together.
        for (int i = 0; i < 10; ++i) {
            co_await Seconds(0.1f);
            Sound(&SoundController::PlayMetalHit);
            if (stage) stage->Spark();
        }
        if (stage) stage->Hammer(false);
        Hide({upgradeMuzzle});
    } else {
        Pay(level, upgradeCostFinal);
        OpenPopup(silahEkrani);
    }

    randomUpgrade = Random::Range(0, 100);
    // The total is stored before the extra is zeroed, so the check below can recover the extra by
    // subtraction: base 60 and extra 20 give 80, and 80 - 60 is 20 again.
    totalUpgradeChance = base + upgradeChance_extra;
    upgradeChance_extra = 0;
    // Boosts are spent whether the roll succeeds or fails. The saved flags are cleared too,
    // otherwise ChanceLoad would bring the points back.
    for (int k = 0; k < armory::kBoosts; ++k) SaveManager::SetInt(BoostKey(k), 0);
    log::Info("randomUpgrade: {}", randomUpgrade);
    log::Info("upgradeChance: {}", base);

    if (!armory::UpgradeSucceeds(randomUpgrade, base, totalUpgradeChance - base)) {
        Sound(&SoundController::PlayUpgradeFailed);
        OpenPopup(upgradeFailedEkrani);
        Hide({silahEkrani});
        log::Info("Upgrade Basarisiz");
        SaveManager::Save();  // the spent boosts
        // Cleared before the panel is refreshed, so the refresh already finds the attempt
        // finished.
        upgrading_ = false;
        if (weapon)
            SilahUpgradeBuyControl();
        else
            ArmorUpgradeCheck();
        co_return;
    }
    log::Info("Upgrade Basarili");
    Sound(&SoundController::PlayUpgrade);
    OpenPopup(upgradeSuccessEkrani);
    Hide({silahEkrani});
    if (weapon) {
        std::string key = wk::Indexed(wk::kSilahSeviye, g);
        // The new level is counted from the saved one under the key of g, not from silahSeviye,
        // which follows the selected weapon.
        silahSeviye = armory::ClampLevel(SaveManager::GetInt(key, 0) + 1);
        SaveManager::SetInt(key, silahSeviye);
        SaveManager::Save();
        if (stage) stage->Replay();  // the level's rim shows at once
        upgrading_ = false;
        SilahUpgradeBuyControl();
    } else {
        armorSeviye = armory::ClampLevel(SaveManager::GetInt(wk::kArmorSeviye, 0) + 1);
        // The value is worked out from the new level and both are stored before the single Save,
        // so they stay in step.
        armorValue = armory::ArmorValueAt(armorStat, armorSeviye);
        SaveManager::SetInt(wk::kArmorSeviye, armorSeviye);
        SaveManager::SetInt(wk::kArmorValue, armorValue);
        SaveManager::Save();
        upgrading_ = false;
        ArmorUpgradeCheck();
    }
}

void SilahSecim::UpgradeSuccec_OK() {
    armory::ClickSound();
    OpenPopup(silahEkrani);
    Hide({upgradeSuccessEkrani});
}

void SilahSecim::UpgradeFailed_OK() {
    armory::ClickSound();
    OpenPopup(silahEkrani);
    Hide({upgradeFailedEkrani});
}

// Boosts: +10 points each for the next attempt, weapon or armor, two by video and one for gold.
void SilahSecim::ChanceLoad() {
    const Ref<Object>* videos[] = {&chanceVideoGO, &chanceVideoGO_1, &chanceVideoGO_2};
    const Ref<Object>* marks[] = {&chanceActiveGO, &chanceActiveGO_1, &chanceActiveGO_2};
    // Starts from zero so that loading twice does not count the boosts twice. With flags 0 and 2
    // set, the sum is 20.
    upgradeChance_extra = 0;
    for (int k = 0; k < armory::kBoosts; ++k) {
        bool held = SaveManager::GetInt(BoostKey(k), 0) == 1;
        if (held) upgradeChance_extra += armory::kBoostPoints;
        if (*videos[k]) (*videos[k])->SetActive(!held);
        if (*marks[k]) (*marks[k])->SetActive(held);
    }
}

// Grants boost k without charging for it; a gold payment has to be made by the caller beforehand.
void SilahSecim::Boost(int k) {
    if (SaveManager::GetInt(BoostKey(k), 0) == 1) return;  // each boost is held once
    const Ref<Object>* videos[] = {&chanceVideoGO, &chanceVideoGO_1, &chanceVideoGO_2};
    const Ref<Object>* marks[] = {&chanceActiveGO, &chanceActiveGO_1, &chanceActiveGO_2};
    // The points are added before UpgradeEkraniAc runs, because that method writes
    // upgradeChance_extra into the popup.
    upgradeChance_extra += armory::kBoostPoints;
    Hide({*videos[k]});
    Show({*marks[k]});
    SaveManager::SetInt(BoostKey(k), 1);
    if (gunUpdate) UpgradeEkraniAc();
    SilahUpgradeBuyControl();
}

// Asks for the video and adds no points itself; the first slot's points come through
// IncreaseChance.
void SilahSecim::VideoIzle_Chance() {
    armory::ClickSound();
    if (GameAds::Static && GameAds::Static->gostermeyeHazir) GameAds::Static->VideoReklami_Chance();
}

void SilahSecim::VideoIzle_Chance_1() {
    armory::ClickSound();
    if (GameAds::Static && GameAds::Static->gostermeyeHazir) GameAds::Static->VideoReklami_Chance_1();
}

void SilahSecim::IncreaseChance() {
    Boost(0);
}
void SilahSecim::IncreaseChance_1() {
    Boost(1);
}

void SilahSecim::IncreaseChance_2_GOLD() {
    int price = armory::Armory().boostPrice;
    // Checked before the gold is taken. Boost makes the same check, but by then the price would
    // already be gone.
    if (SaveManager::GetInt(BoostKey(2), 0) == 1) return;
    if (Gold() < price) {
        OpenPopup(yetersizGoldEkrani);
        Hide({satisEkraniUpgrade});
        return;
    }
    // Pay is not used here because it chooses the currency by level, while this boost costs gold
    // at every level.
    if (CoinController::Static)
        CoinController::Static->DecreaseGold(price);
    else
        SaveManager::SetInt(wk::kTotalGold, CoinController::Changed(Gold(), -price));
    Boost(2);
}

// The armor.
void SilahSecim::ArmorPanel() {
    // Swaps the gun parts of the screen for the armor ones. The gun actions go as one column,
    // since the armor has its own upgrade button inside the statistics card.
    Hide({gunStatButtons, gunActions, skillGrid, equipBildirimGo});
    Show({armorStatButtons});
    primaryBolumu = false;
    armory::ClickSound();
    Hide({pistolTable, smgTable, rifleTable, sniperTable});
    Show({armorTable});
    if (stage) stage->ShowArmor();
    ArmorUpgradeCheck();
}

// Rebuilds the armor view from the saved level rather than from armorSeviye, so a new level has to
// be stored before this is called.
void SilahSecim::ArmorUpgradeCheck() {
    int level = armory::ClampLevel(SaveManager::GetInt(wk::kArmorSeviye, 0));
    armorSeviye = level;
    Text(gunName, armorStat.name);
    log::Info("armorSeviye {}", level);
    upgradeChance = armory::ArmorChance(armorStat, level);
    armorValue = armory::ArmorValueAt(armorStat, level);
    bool gold = armory::UpgradeMoney(level) == armory::Money::Gold;
    if (upgradeIconAltinArmor) upgradeIconAltinArmor->SetActive(gold);
    if (upgradeIconParaArmor) upgradeIconParaArmor->SetActive(!gold);
    Text(armorText, std::to_string(armorValue));
    // The bar is full at 1000: a value of 250 fills a quarter, and 1200 is held at 1.
    if (armorSlider) armorSlider->value = std::clamp(armorValue / 1000.f, 0.f, 1.f);
    if (level >= armory::kMaxUpgrade) {
        Text(armorPlusText, "");
        Text(armorPriceText, "");
        Hide({armorUpgradeButtonGO});
    } else {
        Show({armorUpgradeButtonGO});
        // The gain comes from the entry at the current level, so level 7 reads entry 7. At the cap
        // this branch is skipped and no entry is looked up.
        Text(armorPlusText,
             "+" + std::to_string(static_cast<int>(armorStat.upgradeDamage.at(static_cast<size_t>(level)))));
        Text(armorPriceText, armory::Grouped(armory::UpgradePrice(armorStat, level)));
    }
    log::Info("armorValue {}", armorValue);
    Text(gunLvlText, "+" + std::to_string(level));
    Text(gunLvlText_Upgrade, "+" + std::to_string(level));
    // Star i is lit while i is below the level: level 3 lights stars 0, 1 and 2. An empty row is
    // simply passed over.
    for (auto* row : {&stars, &starsUpgrade})
        for (size_t i = 0; i < row->size(); ++i)
            if ((*row)[i]) (*row)[i]->SetActive(static_cast<int>(i) < level);
    Text(totalCoinText, std::to_string(SaveManager::GetInt(wk::kTotalCoin, 0)));
    Text(totalGoldText, std::to_string(SaveManager::GetInt(wk::kTotalGold, 0)));
}

// Unlike the weapon path, this starts the attempt directly, with no confirmation. Clearing
// gunUpdate is what sends TryUpgrade down its armor branch.
void SilahSecim::ArmorUpgradeEkraniAc() {
    if (upgrading_) return;
    gunUpdate = false;
    armory::ClickSound();
    armorSeviye = armory::ClampLevel(SaveManager::GetInt(wk::kArmorSeviye, 0));
    if (armorSeviye >= armory::kMaxUpgrade) return;
    upgradeChance = armory::ArmorChance(armorStat, armorSeviye);
    upgradeCostFinal = armory::UpgradePrice(armorStat, armorSeviye);
    bool gold = armory::UpgradeMoney(armorSeviye) == armory::Money::Gold;
    if (upgradeIconAltinArmor) upgradeIconAltinArmor->SetActive(gold);
    if (upgradeIconParaArmor) upgradeIconParaArmor->SetActive(!gold);
    int balance = gold ? (totalGold = Gold()) : (totalCoin = SaveManager::GetInt(wk::kTotalCoin, 0));
    if (balance >= upgradeCostFinal) {
        StartRoutine(TryUpgrade(), "TryUpgrade");
    } else {
        OpenPopup(gold ? yetersizGoldEkrani : yetersizParaEkrani);
        Hide({silahEkrani});
    }
}

// The free upgrade: one certain level on the equipped primary.
void SilahSecim::FreeUpgrade() {
    // Goes through neither Pay nor a roll, and leaves the held boosts untouched.
    StartRoutine(StartFreeUpgrade(), "StartFreeUpgrade");
}

Routine SilahSecim::StartFreeUpgrade() {
    lastSelectedGun = armory::PrimaryOr(SaveManager::GetInt(wk::kAnaSilah, 0), 0);
    // The saved primary counts from the first primary weapon, while the stage and the level keys
    // count from the first pistol, hence the offset.
    int g = lastSelectedGun + WeaponTable::kPistols;
    Hide({freeUpgradeOffer});
    Show({silahSahnesi, upgradeMuzzle});
    if (stage) {
        stage->ShowWeapon(g);
        stage->Hammer(true);
    }
    co_await Seconds(0.3f);
    for (int i = 0; i < 10; ++i) {
        co_await Seconds(0.1f);
        Sound(&SoundController::PlayMetalHit);
        if (stage) stage->Spark();
    }
    if (stage) stage->Hammer(false);
    Sound(&SoundController::PlayUpgrade);
    Hide({upgradeMuzzle});
    Show({freeUpgradeComplated});
    std::string key = wk::Indexed(wk::kSilahSeviye, g);
    int level = armory::ClampLevel(SaveManager::GetInt(key, 0) + 1);
    SaveManager::SetInt(key, level);
    SaveManager::Save();
    // The field in memory belongs to the selected weapon, so it is updated just when that is the
    // one upgraded.
    if (gunIndex == g) silahSeviye = level;
    SilahUpgradeBuyControl();
}

}  // namespace fv
