// The catalogue: the screen's start, the weapon buttons and class tabs, buying, equipping, the
// published skill keys and the card's refresh.
#include <utility>

#include "engine/base/log.h"
#include "engine/ui/tween.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/armory/armory_rules.h"
#include "game/economy/armory/silah_secim.h"
#include "game/economy/armory/weapon_stage.h"
#include "game/economy/wallet.h"
#include "game/player/weapon_keys.h"

namespace fv {

namespace wk = weapon_keys;

namespace armory {

// Only the child named "Window" is scaled, so whatever else the popup holds, such as a backdrop,
// appears at full size at once. A popup without such a child is scaled as a whole.
void OpenPopup(const Ref<Object>& popup) {
    if (!popup) return;
    popup->SetActive(true);
    Ref<Object> window = popup;
    for (int i = 0; i < popup->transform().childCount(); ++i)
        if (popup->transform().GetChild(i).gameObject().name() == "Window")
            window = Ref<Object>(&popup->transform().GetChild(i).gameObject());
    // Starts at 85% and grows to 100% in 0.18 s; OutBack overshoots a little before it settles. A
    // window without a widget simply appears.
    if (auto widget = window->Get<ui::Widget>()) {
        widget->transform().SetLocalScale(Vec3(0.85f, 0.85f, 1));
        ui::Play(ui::ScaleTo(widget, 1.f, 0.18f, ui::Ease::OutBack));
    }
}

// Empty references are skipped, here and in Hide, so callers can pass panels that were never
// built.
void Show(std::initializer_list<Ref<Object>> objects) {
    for (auto& o : objects)
        if (o) o->SetActive(true);
}

void Hide(std::initializer_list<Ref<Object>> objects) {
    for (auto& o : objects)
        if (o) o->SetActive(false);
}

void ClickSound() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

void Text(const Ref<ui::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace armory

using armory::Hide;
using armory::OpenPopup;
using armory::Show;
using armory::Text;

namespace {

// Per-weapon values live under a prefix joined with an index. A key never written reads as 0,
// which the callers take as not bought, not rented or level 0.
int Saved(const char* prefix, int index, int fallback = 0) {
    return SaveManager::GetInt(wk::Indexed(prefix, index), fallback);
}

void Toggle(const Ref<Object>& o, bool on) {
    if (o) o->SetActive(on);
}

/// Which class a weapon number belongs to.
armory::WeaponClassRange ClassOf(int g) {
    // Each class covers base to base + count - 1: weapon 12 is no pistol (0..4) or SMG (5..9) but
    // falls in the rifles (10..16).
    for (auto c : {armory::kPistols, armory::kSmgs, armory::kRifles, armory::kSnipers})
        if (g >= c.base && g < c.base + c.count) return c;
    // A number outside 0..20 counts as an SMG, in step with weapon 5 being the fallback elsewhere
    // in this file.
    return armory::kSmgs;
}

}  // namespace

void SilahSecim::Awake() {
    Static = Ref<SilahSecim>(this);
    // The tables are filled only when empty, so values set on the component beforehand win.
    if (weaopanStats.empty()) weaopanStats = Weapons().weapons;
    // Prices are pushed in the order of the records, so both vectors share the weapon number as
    // index.
    if (gunPrices.empty())
        for (auto& w : weaopanStats) gunPrices.push_back(w.price);
    if (armorStat.upgradeCost.empty()) armorStat = armory::Armory().armor;
}

void SilahSecim::OnDestroy() {
    UnhookAds();
}

const WeaponStats& SilahSecim::Record(int g) const {
    // A bad number gives the record of weapon 5 instead of failing, but at() still throws if the
    // table itself holds fewer records than the number needs.
    return weaopanStats.at(static_cast<size_t>(armory::WeaponOr(g, 5)));
}

void SilahSecim::Start() {
    playerLvl = SaveManager::GetInt(wk::kPlayerLVL, 1);
    totalCoin = SaveManager::GetInt(wk::kTotalCoin, 0);
    // The wipe has to come before the two ownership writes below, or it would erase them as well.
    if (sil) SaveManager::DeleteAll();
    HookAds();
    SilahUpgradeBuyControl();
    // Weapons 0 and 5 are owned by everyone. Writing this at each start gives the pistol slot and
    // the primary slot something to fall back to.
    SaveManager::SetInt(wk::Indexed(wk::kSilahAlindi, 0), 1);
    SaveManager::SetInt(wk::Indexed(wk::kSilahAlindi, 5), 1);
    silahSeviye = armory::ClampLevel(Saved(wk::kSilahSeviye, gunIndex));
    // While this is set, OpenTab and SelectWeapon leave out their click sound.
    starting_ = true;  // the screen opens on the Mac10 without a click
    OpenTab(smgTable, true);
    Mac10();
    starting_ = false;
    // Repairs the equipped keys first, because the labels and skill keys written next are derived
    // from them.
    RentalCheck();
    EquippedTextUpdate();
    InvertoryUpdate();
    GunLvlTextUpdate();
    SkillUpdate();
    RentTimer();
    ChanceLoad();
    // Refreshes once more because RentalCheck may have changed what is equipped, and it leaves
    // silahKiralik describing the equipped primary rather than the weapon on the card.
    SilahUpgradeBuyControl();
}

// The weapon buttons.
void SilahSecim::SelectWeapon(int g) {
    g = armory::WeaponOr(g, 5);
    Hide({equipBildirimGo});
    if (!starting_) armory::ClickSound();
    // Must be set before the refresh at the end, which takes the weapon to show from gunIndex.
    gunIndex = g;
    auto c = ClassOf(g);
    // The place inside the class: weapon 12 is a rifle with base 10, so its position is 2.
    int position = g - c.base;
    if (c.base == armory::kPistols.base) {
        pistolIndex = position;
        // A pistol's position goes to the save store as soon as it is selected; the other classes
        // keep theirs only in a static field.
        SaveManager::SetInt(wk::kYedekSilah, position);
    } else if (c.base == armory::kSmgs.base) {
        smgIndex = position;
    } else if (c.base == armory::kRifles.base) {
        rifleIndex = position;
    } else {
        sniperIndex = position;
    }
    if (stage) stage->ShowWeapon(g);
    SilahUpgradeBuyControl();
}

void SilahSecim::Glock() {
    SelectWeapon(0);
}
void SilahSecim::USP() {
    SelectWeapon(1);
}
void SilahSecim::P228() {
    SelectWeapon(2);
}
void SilahSecim::DesertEagle() {
    SelectWeapon(3);
}
void SilahSecim::Five_Seven() {
    SelectWeapon(4);
}
void SilahSecim::Mac10() {
    SelectWeapon(5);
}
void SilahSecim::TMP() {
    SelectWeapon(6);
}
void SilahSecim::MP5() {
    SelectWeapon(7);
}
void SilahSecim::UMP() {
    SelectWeapon(8);
}
void SilahSecim::P90() {
    SelectWeapon(9);
}
void SilahSecim::Famas() {
    SelectWeapon(10);
}
void SilahSecim::Galil() {
    SelectWeapon(11);
}
void SilahSecim::AK47() {
    SelectWeapon(12);
}
void SilahSecim::m4A1() {
    SelectWeapon(13);
}
void SilahSecim::SG552() {
    SelectWeapon(14);
}
void SilahSecim::AUG() {
    SelectWeapon(15);
}
void SilahSecim::M249() {
    SelectWeapon(16);
}
void SilahSecim::Scout() {
    SelectWeapon(17);
}
void SilahSecim::G3() {
    SelectWeapon(18);
}
void SilahSecim::SG550() {
    SelectWeapon(19);
}
void SilahSecim::AWP() {
    SelectWeapon(20);
}

// The tabs. A tab puts the class's chosen weapon (the last toggle that is on) on the card.
void SilahSecim::ScanToggles(const std::vector<Ref<ui::Toggle>>& toggles, int base) {
    // There is no break, so a later toggle overrides an earlier one: with the fourth rifle toggle
    // on, gunIndex becomes 10 + 3 = 13. When none is on, gunIndex keeps the weapon it had.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i] && toggles[i]->isOn()) gunIndex = base + static_cast<int>(i);
    if (stage) stage->ShowWeapon(gunIndex);
}

void SilahSecim::UITogglePistol() {
    // The four toggle handlers change the chosen weapon and the stage only; the card's texts and
    // buttons wait for the next SilahUpgradeBuyControl.
    ScanToggles(pistolToggles, armory::kPistols.base);
}
void SilahSecim::UIToggleSMG() {
    ScanToggles(smgToggles, armory::kSmgs.base);
}
void SilahSecim::UIToggleRIFLE() {
    ScanToggles(rifleToggles, armory::kRifles.base);
}
void SilahSecim::UIToggleSNIPER() {
    ScanToggles(sniperToggles, armory::kSnipers.base);
}

void SilahSecim::OpenTab(Ref<Object> table, bool primary) {
    Show({gunStatButtons, gunActions, skillGrid});
    Hide({armorStatButtons});
    // Set before the refresh, which uses it to decide whether the card is compared with the
    // equipped primary or the equipped pistol.
    primaryBolumu = primary;
    if (!starting_) armory::ClickSound();
    // Hides all five lists before showing one, since the requested table is itself among those
    // hidden.
    Hide({pistolTable, smgTable, rifleTable, sniperTable, armorTable});
    Show({std::move(table)});
    SilahUpgradeBuyControl();
}

void SilahSecim::PistolPanel() {
    // The toggles are scanned first so that the refresh inside OpenTab already finds this class's
    // weapon in gunIndex. The other class panels follow the same order.
    UITogglePistol();
    OpenTab(pistolTable, false);
}

void SilahSecim::SmgPanel() {
    UIToggleSMG();
    OpenTab(smgTable, true);
}

void SilahSecim::RiflePanel() {
    UIToggleRIFLE();
    OpenTab(rifleTable, true);
}

void SilahSecim::SniperPanel() {
    UIToggleSNIPER();
    OpenTab(sniperTable, true);
}

// Buying.
void SilahSecim::SatisEkraniAcBuy() {
    // Only asks the question; nothing is charged or granted until Buy.
    armory::ClickSound();
    totalCoin = SaveManager::GetInt(wk::kTotalCoin, 0);
    int price = gunPrices.at(static_cast<size_t>(armory::WeaponOr(gunIndex, 5)));
    // A balance equal to the price is enough.
    if (totalCoin < price) {
        OpenPopup(yetersizParaEkrani);
    } else {
        Text(odemeText, "ARE YOU SURE TO BUY ? \nCOST : [FFF700FF] " + armory::Grouped(price) + "[-] CASH !");
        OpenPopup(satisEkrani);
    }
    // The popup takes the place of the weapon panel, which Buy or SatisEkraniKapa brings back.
    Hide({silahEkrani});
}

void SilahSecim::Buy() {
    if (!satisEkrani || !satisEkrani->activeSelf()) return;  // a second tap of the confirmation buys nothing
    int g = armory::WeaponOr(gunIndex, 5);
    int price = gunPrices.at(static_cast<size_t>(g));
    // The balance is read again: a reward that arrived or was spent meanwhile cannot push it below 0.
    if (SaveManager::GetInt(wk::kTotalCoin, 0) < price) {
        // Closing the confirmation here also makes further calls of Buy return at the first check
        // until the player asks again.
        Hide({satisEkrani});
        OpenPopup(yetersizParaEkrani);
        return;
    }
    if (SoundController::Static) SoundController::Static->PlayRegisterCash();
    Show({equipBildirimGo});
    SaveManager::SetInt(wk::Indexed(wk::kSilahAlindi, g), 1);
    // With a coin controller the charge goes through it; without one the new balance is written
    // and saved here.
    if (CoinController::Static) {
        CoinController::Static->DecreaseCoin(price);
    } else {
        SaveManager::SetInt(wk::kTotalCoin, CoinController::Changed(SaveManager::GetInt(wk::kTotalCoin, 0), -price));
        SaveManager::Save();
    }
    OpenPopup(silahEkrani);
    Hide({satisEkrani, yetersizParaEkrani});
    // A weapon just bought loses its "LEVEL n" label, which the card refresh does not touch.
    GunLvlTextUpdate();
    SilahUpgradeBuyControl();
}

void SilahSecim::SatisEkraniKapa() {
    armory::ClickSound();
    OpenPopup(silahEkrani);
    // One closing handler serves all of these popups, so it hides each of them whichever was open.
    Hide({satisEkrani, satisEkraniUpgrade, yetersizParaEkrani, yetersizGoldEkrani, videoYokEkrani, odulAldinEkrani});
}

void SilahSecim::Back() {
    armory::ClickSound();
    if (onBack) onBack();
}

// Equipping.
void SilahSecim::Equip() {
    if (SoundController::Static) SoundController::Static->PlayEquip();
    Hide({equipBildirimGo});
    int g = armory::WeaponOr(gunIndex, 5);
    if (g >= WeaponTable::kPistols) {
        // Primaries are stored in two numberings: kEquipPrimary holds the weapon number, kAnaSilah
        // the number without the pistols. Weapon 12 is saved as 12 and as 12 - 5 = 7.
        int p = g - WeaponTable::kPistols;
        SaveManager::SetInt(wk::kEquipPrimary, g);
        // Remembers only bought primaries, so that RentalCheck has a lasting weapon to return to
        // when a rental has run out.
        if (Saved(wk::kSilahAlindi, g) != 0) SaveManager::SetInt(wk::kAnaSilahSonsuz, p);
        SaveManager::SetInt(wk::kAnaSilah, p);
    } else {
        SaveManager::SetInt(wk::kEquipSecondary, g);
    }
    log::Info("EquipPrimary :{}", SaveManager::GetInt(wk::kEquipPrimary, 5));
    log::Info("AnaSilah :{}", SaveManager::GetInt(wk::kAnaSilah, 0));
    log::Info("AnaSilahSonsuz :{}", SaveManager::GetInt(wk::kAnaSilahSonsuz, 0));
    // Has to follow the writes above, because it reads the primary from kAnaSilah.
    SkillUpdate();
    SaveManager::Save();
    SilahUpgradeBuyControl();
}

// At start the screen trusts the primary the match armed ("AnaSilah") while it is still bought or
// rented: after a rental offered in a match the two keys disagree. Otherwise it falls back to the
// last bought primary.
void SilahSecim::RentalCheck() {
    int p = armory::PrimaryOr(SaveManager::GetInt(wk::kEquipPrimary, 5) - WeaponTable::kPistols, 0);
    int ana = armory::PrimaryOr(SaveManager::GetInt(wk::kAnaSilah, 0), 0);
    auto carried = [](int primary) {
        int g = primary + WeaponTable::kPistols;
        // Purchases are keyed by weapon number but primary rentals by primary number, hence the
        // two indexes. Weapon 5 always counts as carried.
        return g == 5 || Saved(wk::kSilahAlindi, g) != 0 || Saved(wk::kSilahKiralandi, primary) > 0;
    };
    // With kEquipPrimary 12 (primary 7) and kAnaSilah 3 with two rented games left, primary 3 wins
    // and kEquipPrimary is rewritten as 8.
    if (ana != p && carried(ana)) p = ana;
    log::Info("equippedPrimaryIndex: {}", p);
    silahKiralik = Saved(wk::kSilahKiralandi, p) > 0;
    if (!carried(p)) {
        p = armory::PrimaryOr(SaveManager::GetInt(wk::kAnaSilahSonsuz, 0), 0);
        // Primary 0 is weapon 5, which is always carried, so the fallback ends here.
        if (!carried(p)) p = 0;
        log::Info("Kiralik degil,ana silaha gec");
    }
    equippedPrimaryIndex = p + WeaponTable::kPistols;
    // Both keys are written from the same p, so they agree from here on.
    SaveManager::SetInt(wk::kEquipPrimary, equippedPrimaryIndex);
    SaveManager::SetInt(wk::kAnaSilah, p);
    int s = armory::WeaponOr(SaveManager::GetInt(wk::kEquipSecondary, 0), 0);
    // The secondary slot takes pistols only; a saved primary number turns into pistol 0.
    if (s >= WeaponTable::kPistols) s = 0;
    bool pistolCarried = s == 0 || Saved(wk::kSilahAlindi, s) != 0 || Saved(wk::kSilahKiraliPistol, s) > 0;
    SaveManager::SetInt(wk::kEquipSecondary, pistolCarried ? s : 0);
}

void SilahSecim::SkillUpdate() {
    // The published skills belong to the equipped primary, not to the weapon on the card. Primary
    // 0..15 plus 5 gives weapon 5..20.
    int e = armory::PrimaryOr(SaveManager::GetInt(wk::kAnaSilah, 0), 0) + WeaponTable::kPistols;
    const WeaponSkills& k = Record(e).skills;
    const bool flags[] = {k.vampireHitSkill,     k.healthRegenerationSkill, k.criticalStrikeChanceSkill,
                          k.criticalBulletSkill, k.armorHitSkill,           k.armorRegenenerationSkill,
                          k.zoomSkill,           k.headHunterSkill,         k.speedMoveSkill,
                          k.chargeShotSkill,     k.extraHeathKitSkill};
    // Checks only that the lengths match. The order must also follow kSkillKeys, since flag i is
    // written under key i.
    static_assert(std::size(flags) == std::size(wk::kSkillKeys));
    for (size_t i = 0; i < std::size(flags); ++i) {
        int value = flags[i] ? 1 : 0;
        // Writes only the flags that changed.
        if (SaveManager::GetInt(wk::kSkillKeys[i], 0) != value) SaveManager::SetInt(wk::kSkillKeys[i], value);
    }
    SkillInfoUpdate();
}

void SilahSecim::SpinUpdate() {
    totalCoin = SaveManager::GetInt(wk::kTotalCoin, 0);
    Text(totalCoinText, std::to_string(totalCoin));
}

// The card of the shown weapon.
void SilahSecim::SilahUpgradeBuyControl() {
    int g = armory::WeaponOr(gunIndex, 5);
    // The corrected number is written back because the presentation methods called next read
    // gunIndex themselves.
    gunIndex = g;
    const WeaponStats& record = Record(g);
    StatsPlusUpdate();
    StarDuzenle();
    StatDuzenle();
    totalCoin = SaveManager::GetInt(wk::kTotalCoin, 0);
    Text(totalCoinText, std::to_string(totalCoin));
    Text(totalGoldText, std::to_string(SaveManager::GetInt(wk::kTotalGold, 0)));

    // The two starting weapons count as bought whatever the store says.
    silahAlindi = Saved(wk::kSilahAlindi, g) != 0 || g == 0 || g == 5;
    // Pistol rentals have their own key, indexed by weapon number; primary rentals are indexed by
    // primary number, so weapon 12 looks up entry 7.
    if (g < WeaponTable::kPistols) {
        silahKiralik = Saved(wk::kSilahKiraliPistol, g) > 0;
    } else {
        rentIndex = g - WeaponTable::kPistols;
        silahKiralik = Saved(wk::kSilahKiralandi, rentIndex) > 0;
    }
    silahSeviye = armory::ClampLevel(Saved(wk::kSilahSeviye, g));

    if (silahAlindi || silahKiralik) {
        Hide({rentButtonGO, buyButtonGO, yetersizGunLvl});
        Show({equipButtonGO});
        // At the cap there is no next attempt, so the button, the price and the chance all go.
        if (silahSeviye >= maxUpgrade) {
            Hide({upgradeButtonGO});
            Text(upgradePriceText, "");
            Text(upgradeChanceText, "");
        } else {
            Show({upgradeButtonGO});
            Text(upgradePriceText, armory::Grouped(armory::UpgradePrice(record, silahSeviye)));
            upgradeChance = armory::UpgradeChance(record, silahSeviye);
            bool gold = armory::UpgradeMoney(silahSeviye) == armory::Money::Gold;
            Toggle(upgradeIconPara, !gold);
            Toggle(upgradeIconAltin, gold);
            std::string chance = "[7AE52CFF]" + std::to_string(upgradeChance) + "%[-]";
            // The boost is shown beside the base chance, not added into it: 40 with a boost of 10
            // reads "40% +10%".
            if (upgradeChance_extra != 0) chance += "[DB06F9FF] +" + std::to_string(upgradeChance_extra) + "%[-]";
            Text(upgradeChanceText, chance);
        }
        // A weapon that is only rented can be equipped but not upgraded or given a skin. This hide
        // has to come after the branch above, which may just have shown the upgrade button. A
        // bought weapon with rental games left is treated as bought.
        if (silahKiralik && !silahAlindi) {
            Hide({upgradeButtonGO, skinButtonGO});
            rentCount =
                g < WeaponTable::kPistols ? Saved(wk::kSilahKiraliPistol, g) : Saved(wk::kSilahKiralandi, rentIndex);
            Text(rentedText, "-RENTED- \nRemaining [7AE52CFF]" + std::to_string(rentCount) + "[-] Game[F3C344FF]s[-]");
        } else {
            Show({skinButtonGO});
            Text(rentedText, "");
        }
    } else {
        Text(rentCountLabel, "FOR [7AE52CFF]" + std::to_string(armory::RentGames(record.rentCount)) + "[-] TIMES");
        Show({rentButtonGO, buyButtonGO});
        // The level locks buying only: the buy button stays visible but inactive, and renting
        // stays open. A level 8 weapon is locked for a level 7 player and free at 8.
        bool locked = record.level > playerLvl;
        if (buyButton) buyButton->interactable = !locked;
        Toggle(yetersizGunLvl, locked);
        if (locked) Text(yetersizGunLvlText, "LVL " + std::to_string(record.level));
        Text(buyPriceText, armory::Grouped(gunPrices.at(static_cast<size_t>(g))));
        Hide({upgradeButtonGO, equipButtonGO, skinButtonGO});
        Text(rentedText, "");
    }

    int equipped;
    if (primaryBolumu) {
        equippedPrimaryIndex = armory::WeaponOr(SaveManager::GetInt(wk::kEquipPrimary, 5), 5);
        equipped = equippedPrimaryIndex;
    } else {
        equippedSecondaryIndex = armory::WeaponOr(SaveManager::GetInt(wk::kEquipSecondary, 0), 0);
        equipped = equippedSecondaryIndex;
    }
    bool isEquipped = equipped == g;
    // The equipped mark also requires that the weapon is still bought or rented, because the saved
    // key alone can outlive a rental.
    Toggle(euippedButton, isEquipped && (silahAlindi || silahKiralik));
    // Comes after the ownership branch, which shows the equip button for every carried weapon.
    if (isEquipped) Hide({equipButtonGO});
    EquippedTextUpdate();
    InvertoryUpdate();
    if (stage) stage->ShowWeapon(g);
}

void SilahSecim::EquippedTextUpdate() {
    int marked = primaryBolumu ? armory::WeaponOr(SaveManager::GetInt(wk::kEquipPrimary, 5), 5)
                               : armory::WeaponOr(SaveManager::GetInt(wk::kEquipSecondary, 0), 0);
    // The position in the list is the weapon number, so at most one mark is on, and it belongs to
    // the slot of the open tab.
    for (size_t i = 0; i < equippedTexts.size(); ++i) Toggle(equippedTexts[i], static_cast<int>(i) == marked);
}

void SilahSecim::InvertoryUpdate() {
    int s = armory::WeaponOr(SaveManager::GetInt(wk::kEquipSecondary, 0), 0);
    if (s >= WeaponTable::kPistols) s = 0;
    Text(invertoryPistol_text, Record(s).name);
    Text(pistolLevel_text, "+" + std::to_string(armory::ClampLevel(Saved(wk::kSilahSeviye, s))));
    int e = armory::PrimaryOr(SaveManager::GetInt(wk::kAnaSilah, 0), 0) + WeaponTable::kPistols;
    Text(invertoryPrimary_text, Record(e).name);
    Text(primaryLevel_text, "+" + std::to_string(armory::ClampLevel(Saved(wk::kSilahSeviye, e))));
    for (size_t i = 0; i < weaponListLevels.size(); ++i) {
        int level = armory::ClampLevel(Saved(wk::kSilahSeviye, static_cast<int>(i)));
        // Level 0 leaves the list entry blank, while the two inventory labels above do show "+0".
        Text(weaponListLevels[i], level > 0 ? "+" + std::to_string(level) : "");
    }
}

void SilahSecim::GunLvlTextUpdate() {
    // Re-reads the player's level, which the buy lock on the card also relies on.
    playerLvl = SaveManager::GetInt(wk::kPlayerLVL, 1);
    for (size_t i = 0; i < gunLevelText.size() && i < weaopanStats.size(); ++i) {
        int g = static_cast<int>(i);
        int level = weaopanStats[i].level;
        // Rentals do not count here: a rented weapon above the player's level keeps its "LEVEL n"
        // label.
        bool owned = g == 0 || g == 5 || Saved(wk::kSilahAlindi, g) != 0;
        Text(gunLevelText[i], !owned && playerLvl < level ? "LEVEL " + std::to_string(level) : "");
    }
}

}  // namespace fv
