#pragma once
// SilahSecim ("weapon choice"): the menu's weapon screen. The player browses the 21 firearms and the
// armor, buys a firearm with cash, rents one for a few games by a video, raises it by chance up to
// level 50, equips it as the primary or the pistol for the next matches and dresses it with a skin
// (SkinSistemi, skin_sistemi.h). What it decides lives in the save store only (weapon_keys.h); the
// match reads the same keys to arm the soldier.
//
// One file per concern: catalogue.cpp (start, tabs, buying, equipping and the card's refresh),
// upgrades.cpp (weapon and armor upgrades, chance boosts, the free upgrade), rental.cpp (renting by
// video, the rent-time label), presentation.cpp (statistics, stars, skill icons), weapon_screen.cpp
// (the widgets). Every action ends in the refresh, SilahUpgradeBuyControl.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "game/player/weapon_table.h"

#include <array>
#include <vector>

namespace fv {

class WeaponStage;

class SilahSecim : public Component {
public:
    // What other screens read.
    static inline Ref<SilahSecim> Static;
    static inline int gunIndex = 5;  // weapon number on the card
    static inline int pistolIndex = 0, smgIndex = 0, rifleIndex = 0, sniperIndex = 0;
    static inline int totalCoin = 0;  // cash as last read by the screen
    static inline int totalGold = 0;  // gold as last read by the upgrade panels

    // Data.
    std::vector<WeaponStats> weaopanStats;  // by weapon number
    WeaponStats armorStat;
    std::vector<int> gunPrices;  // cash, by weapon number
    bool sil = false;            // empties the whole save store at start (a designer's reset)

    // The shown weapon.
    int playerLvl = 1;
    bool silahAlindi = false, silahKiralik = false;
    int silahSeviye = 0;
    int maxUpgrade = 50;
    int rentIndex = 0, rentCount = 0;
    int equippedPrimaryIndex = 5, equippedSecondaryIndex = 0;
    bool primaryBolumu = true;  // the open tab is a primary class

    // Upgrades.
    int armorSeviye = 0;
    int armorValue = 150;
    int upgradeChance = 0, upgradeChance_extra = 0, totalUpgradeChance = 0, randomUpgrade = 0;
    int upgradeCostFinal = 0;
    bool gunUpdate = true;  // the pending attempt is a weapon's, not the armor's
    int lastSelectedGun = 0;
    float maxDamage = 0;

    // Panels and popups.
    Ref<Object> silahEkrani, satisEkrani, yetersizParaEkrani, satisEkraniUpgrade, yetersizGoldEkrani, videoYokEkrani,
        odulAldinEkrani, upgradeSuccessEkrani, upgradeFailedEkrani;
    Ref<Object> silahSahnesi, upgradeMuzzle;  // the 3D weapon's stage and its upgrade sparks
    Ref<WeaponStage> stage;
    Ref<ui::Sprite> stagePicture, skinStagePicture, hammerPicture;  // the stage on the panels, and while hammered

    // Class tabs, their weapon lists and toggles.
    Ref<Object> pistolTable, smgTable, rifleTable, sniperTable, armorTable;
    std::vector<Ref<ui::Toggle>> pistolToggles, smgToggles, rifleToggles, sniperToggles;
    Ref<Object> gunStatButtons, armorStatButtons;
    std::vector<Ref<ui::Label>> gunLevelText;      // per weapon number: "LEVEL n" while locked
    std::vector<Ref<Object>> equippedTexts;        // per weapon number: the equipped mark
    std::vector<Ref<ui::Label>> weaponListLevels;  // per weapon number: "+n"

    // The card.
    Ref<Object> buyButtonGO, rentButtonGO, equipButtonGO, upgradeButtonGO, skinButtonGO, yetersizGunLvl, euippedButton;
    Ref<Object> gunActions;  // the card's buttons, which the armor tab replaces with its own
    Ref<ui::Button> buyButton;
    Ref<ui::Label> yetersizGunLvlText;
    Ref<ui::Label> totalCoinText, totalGoldText, buyPriceText, odemeText, rentCountLabel, rentedText, upgradePriceText,
        upgradeChanceText, rentTimeText;
    Ref<Object> upgradeIconPara, upgradeIconAltin;
    Ref<Object> equipBildirimGo;

    // The inventory: what is equipped.
    Ref<ui::Label> invertoryPistol_text, invertoryPrimary_text, pistolLevel_text, primaryLevel_text;

    // Statistics.
    Ref<ui::Label> gunName, damageText, damageText_Max, damagePlusText, mobilityText, mobilityPlusText, fireRateText,
        capacityText, reloatTimeText, gunLvlText, gunLvlText_Upgrade;
    Ref<ui::ProgressBar> damageSlider, mobilitySlider, fireRateSlider;
    std::vector<Ref<Object>> stars, starsUpgrade;  // one per level
    std::vector<Ref<Object>> skillIcons;           // by skill flag, the charge shot's left empty
    Ref<Object> skillGrid;

    // The upgrade popup, the chance boosts, the armor panel and the free upgrade.
    Ref<ui::Label> upgradeOdemeText_Chance, upgradeOdemeText_Cost;
    Ref<ui::Label> rentInfoLabel;                    // why the rent video cannot play now
    std::array<Ref<ui::Label>, 3> chanceInfoLabels;  // the same for each boost
    Ref<Object> chanceVideoGO, chanceActiveGO, chanceVideoGO_1, chanceActiveGO_1, chanceVideoGO_2, chanceActiveGO_2;
    Ref<ui::Label> armorText, armorPlusText, armorPriceText;
    Ref<ui::ProgressBar> armorSlider;
    Ref<Object> armorUpgradeButtonGO, upgradeIconParaArmor, upgradeIconAltinArmor;
    Ref<Object> freeUpgradeOffer, freeUpgradeComplated;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The weapon buttons, in weapon-number order.
    void Glock();
    void USP();
    void P228();
    void DesertEagle();
    void Five_Seven();
    void Mac10();
    void TMP();
    void MP5();
    void UMP();
    void P90();
    void Famas();
    void Galil();
    void AK47();
    void m4A1();
    void SG552();
    void AUG();
    void M249();
    void Scout();
    void G3();
    void SG550();
    void AWP();
    /// Weapon g on the card; the buttons above call it.
    void SelectWeapon(int weaponNumber);

    // Tabs.
    void PistolPanel();
    void SmgPanel();
    void RiflePanel();
    void SniperPanel();
    void ArmorPanel();
    void UITogglePistol();
    void UIToggleSMG();
    void UIToggleRIFLE();
    void UIToggleSNIPER();

    // Buying and equipping.
    void SatisEkraniAcBuy();
    void Buy();
    void SatisEkraniKapa();
    void Equip();
    void SilahUpgradeBuyControl();
    void GunUpgradeReset() { SilahUpgradeBuyControl(); }
    void SpinUpdate();
    void EquippedTextUpdate();
    void InvertoryUpdate();
    void GunLvlTextUpdate();

    // Presentation.
    void StatsPlusUpdate();
    void StarDuzenle();
    void StatDuzenle();

    // Upgrades.
    void UpgradeEkraniAc();
    void Upgrade();
    void UpgradeSuccec_OK();
    void UpgradeFailed_OK();
    void ArmorUpgradeEkraniAc();
    void VideoIzle_Chance();
    void VideoIzle_Chance_1();
    void IncreaseChance();
    void IncreaseChance_1();
    void IncreaseChance_2_GOLD();
    void FreeUpgrade();

    // Renting.
    void VideoIzle_Rent();
    void Rent();
    void VideoIzle();
    void RentTimer();

    /// True while an upgrade attempt runs (its result is not known yet).
    bool upgrading() const { return upgrading_; }
    /// Leaves the screen for the menu's entry panel.
    std::function<void()> onBack;
    void Back();

private:
    void HookAds();
    void UnhookAds();
    void RentalCheck();
    void SkillUpdate();
    void SkillInfoUpdate();
    void ChanceLoad();
    void ArmorUpgradeCheck();
    void ScanToggles(const std::vector<Ref<ui::Toggle>>& toggles, int base);
    void OpenTab(Ref<Object> table, bool primary);
    void Boost(int which);
    Routine TryUpgrade();
    Routine StartFreeUpgrade();
    Routine RentTimeLabel();
    const WeaponStats& Record(int weaponNumber) const;
    bool upgrading_ = false;
    bool starting_ = false;
};

namespace armory {

/// Opens a popup: shows it and plays its scale from small to full.
void OpenPopup(const Ref<Object>& popup);
void Show(std::initializer_list<Ref<Object>> objects);
void Hide(std::initializer_list<Ref<Object>> objects);
void ClickSound();
/// Sets a label's text, when the label is there.
void Text(const Ref<ui::Label>& label, const std::string& text);

}  // namespace armory

}  // namespace fv
