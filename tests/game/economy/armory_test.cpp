// The weapon screen on a seeded random source: buying, upgrading, equipping and renting, with the
// keys it leaves in the save store.
#include "engine/base/random.h"
#include "engine/os/folders.h"
#include "engine/ui/tween.h"
#include "game/core/save_manager.h"
#include "game/economy/armory/armory_rules.h"
#include "game/economy/armory/silah_secim.h"
#include "game/economy/armory/skin_sistemi.h"
#include "game/economy/armory/weapon_stage.h"
#include "game/economy/wallet.h"
#include "game/player/loadout.h"
#include "game/player/weapon_looks.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

// A missing key reads as `fallback`, so with the default 0 a key that was never written looks the
// same as one that holds 0. Checks that must tell the two apart pass -1.
int Key(const std::string& key, int fallback = 0) {
    return SaveManager::GetInt(key, fallback);
}

// The constructor chooses the data folder before SaveManager exists, so keys go to this test's
// temporary folder. Looks and random source are reached through static calls, so each test resets
// the one and seeds the other; a new seed or an extra draw can change what later rolls give.
struct ArmoryTest : ::testing::Test {
    ArmoryTest() {
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        DataFolder::Choose(folder.path());
        WeaponLooks::Reset();
        Random::Seed(7);
        Object::Create("SaveManager")->Add<SaveManager>();
        Object::Create("Wallet")->Add<CoinController>();
        engine.Frame();
    }
    ~ArmoryTest() override { DataFolder::Forget(); }

    // Made inactive, so a later activeSelf() of true can only mean that the screen opened it.
    Ref<Object> Popup(const char* name) {
        Ref<Object> o = Object::Create(name);
        o->SetActive(false);
        return o;
    }

    /// Opens the screen as a start of the menu does.
    void Open() {
        // The old screen goes at once, not at the end of a frame, so two screens never work on the
        // same keys. The saved keys stay, which is what makes a second Open act as a restart.
        if (screen) Object::DestroyImmediate(Ref<Object>(&screen->gameObject()));
        Ref<Object> holder = Object::Create("SilahSecim");
        screen = Ref<SilahSecim>(&holder->AddWith<SilahSecim>([&](SilahSecim& s) {
            s.weaopanStats = Weapons().weapons;
            // Prices are pushed in the order of the weapons, so one index fits both lists.
            for (auto& w : s.weaopanStats) s.gunPrices.push_back(w.price);
            // Each level of each weapon gets the same chance. It is read here, so a test has to
            // set `chance` before it calls Open.
            for (auto& w : s.weaopanStats) std::fill(w.upgradeChance.begin(), w.upgradeChance.end(), chance);
            s.armorStat = armory::Armory().armor;
            s.silahEkrani = Popup("silahEkrani");
            s.satisEkrani = Popup("satisEkrani");
            s.yetersizParaEkrani = Popup("yetersizParaEkrani");
            s.yetersizGoldEkrani = Popup("yetersizGoldEkrani");
            s.satisEkraniUpgrade = Popup("satisEkraniUpgrade");
            s.upgradeSuccessEkrani = Popup("upgradeSuccessEkrani");
            s.upgradeFailedEkrani = Popup("upgradeFailedEkrani");
            s.upgradeButtonGO = Popup("upgradeButtonGO");
            s.equipButtonGO = Popup("equipButtonGO");
            s.gunLvlText = Object::Create("gunLvlText")->Add<ui::Label>();
            s.rentedText = Object::Create("rentedText")->Add<ui::Label>();
        }));
        engine.Frame();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }

    /// An upgrade of the shown weapon from its button to its result.
    void UpgradeShown() {
        // The confirmation is opened first, then accepted. The result comes some frames later, so
        // reading the level or the result popups straight after Upgrade would be too early.
        screen->UpgradeEkraniAc();
        screen->Upgrade();
        Frames(120);
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the engine
    // and the objects that may still use it.
    testing::TempFolder folder;
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<SilahSecim> screen;
    // Percent written into the weapons by Open: 100 makes an upgrade certain, and -1 is below
    // anything a roll without boosts can meet.
    int chance = 100;
};

// Two numberings meet here. The screen and the Equip keys count all weapons, with the primaries
// from 5 on, while the loadout counts primaries from 0. The Mac10 is therefore 5 in EquipPrimary
// and 0 in Loadout::primary; pistols have the same number in both.
TEST_F(ArmoryTest, AFreshProfileOwnsAndCarriesTheGlockAndTheMac10) {
    Open();
    EXPECT_EQ(Key("SilahAlindi0"), 1);
    EXPECT_EQ(Key("SilahAlindi5"), 1);
    EXPECT_EQ(Key("EquipPrimary"), 5);
    EXPECT_EQ(Key("EquipSecondary"), 0);
    EXPECT_EQ(SilahSecim::gunIndex, 5);
    EXPECT_TRUE(screen->silahAlindi);
    Loadout l = EquippedLoadout();
    EXPECT_EQ(l.primary, 0);
    EXPECT_EQ(l.secondary, 0);
    EXPECT_EQ(l.armor, 150);
}

// The cases for weapon 6 stand on both sides of its price: 450 buys it and leaves 0, while 449
// buys nothing and stays 449.
TEST_F(ArmoryTest, BuyingNeedsThePriceAndChargesItOnce) {
    struct Case {
        int weapon, cash;
        bool bought;
    } cases[] = {{6, 450, true}, {6, 449, false}, {1, 5000, true}, {20, 7499, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        // Without the wipe, the weapon 6 bought in the first case would still be owned in the
        // second, and the refusal could not be seen.
        SaveManager::DeleteAll();
        SaveManager::SetInt("TotalCoin", c.cash);
        Open();
        screen->SelectWeapon(c.weapon);
        int price = screen->gunPrices[static_cast<size_t>(c.weapon)];
        // This call only picks the popup: the sale when the cash covers the price, the shortage
        // when it does not. No money moves until Buy.
        screen->SatisEkraniAcBuy();
        EXPECT_EQ(screen->satisEkrani->activeSelf(), c.bought);
        EXPECT_EQ(screen->yetersizParaEkrani->activeSelf(), !c.bought) << "too little cash shows the shortage";
        // Buy is also called in the cases where the sale popup never opened, so it has to refuse
        // by itself and may not rely on the popup.
        screen->Buy();
        screen->Buy();  // a second tap of the confirmation
        EXPECT_EQ(Key("SilahAlindi" + std::to_string(c.weapon)), c.bought ? 1 : 0);
        EXPECT_EQ(Key("TotalCoin"), c.bought ? c.cash - price : c.cash);
    }
}

TEST_F(ArmoryTest, UpgradesPayInTheLevelsMoneyAndRollForSuccess) {
    // A cashAfter or goldAfter of -1 stands for the starting sum less the price of the level;
    // other values are compared as they are. The first case writes its price out, 500 - 80 = 420,
    // which also explains why 79 is too little in the fifth.
    struct Case {
        int level, chance, cash, gold;
        int levelAfter, cashAfter, goldAfter;
        bool failedShown;
    } cases[] = {
        {0, 100, 500, 0, 1, 500 - 80, 0, false},        // certain, in cash
        {29, 100, 5000, 0, 30, -1, 0, false},           // the last level paid in cash
        {30, 100, 0, 5000, 31, 0, -1, false},           // the first paid in gold
        {12, -1, 5000, 0, 12, -1, 0, true},             // a failed roll keeps the payment
        {0, 100, 79, 0, 0, 79, 0, false},               // too little cash: nothing happens
        {50, 100, 5000, 5000, 50, 5000, 5000, false},   // the cap
        {777, 100, 5000, 5000, 50, 5000, 5000, false},  // an unreadable level is held to the cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SaveManager::DeleteAll();
        SaveManager::SetInt("SilahSeviye5", c.level);
        SaveManager::SetInt("TotalCoin", c.cash);
        SaveManager::SetInt("TotalGold", c.gold);
        chance = c.chance;
        Open();
        const WeaponStats& mac10 = screen->weaopanStats[5];
        // upgradeCost[n] is the price of going from level n to n + 1, so the last usable index is
        // 49. From level 50 on there is nothing to pay and the list is not read.
        int price = c.level < 50 ? mac10.upgradeCost[static_cast<size_t>(std::min(c.level, 49))] : 0;
        UpgradeShown();
        // The saved number is clamped before it is compared, so the case with 777 holds whether
        // the key was rewritten or still has the old value.
        EXPECT_EQ(armory::ClampLevel(Key("SilahSeviye5")), c.levelAfter);
        EXPECT_EQ(Key("TotalCoin"), c.cashAfter < 0 ? c.cash - price : c.cashAfter);
        EXPECT_EQ(Key("TotalGold"), c.goldAfter < 0 ? c.gold - price : c.goldAfter);
        // The failure popup belongs to a lost roll only. Being short of cash or at the cap ends
        // the attempt before a roll, so it stays closed there.
        EXPECT_EQ(screen->upgradeFailedEkrani->activeSelf(), c.failedShown);
    }
}

// One boost is held from an earlier session and one is bought now for 50 gold. Each adds 10, so
// the attempt is made with -1 + 10 + 10 = 19, and afterwards the sum and all three keys are back
// at 0.
TEST_F(ArmoryTest, EveryAttemptUsesUpTheBoosts) {
    SaveManager::SetInt("TotalCoin", 1000);
    SaveManager::SetInt("TotalGold", 60);
    SaveManager::SetInt("IncreaseChance0", 1);
    chance = -1;  // fails however it rolls, boosts or not, unless they are counted
    Open();
    EXPECT_EQ(screen->upgradeChance_extra, 10) << "a held boost is rebuilt at start";
    screen->UpgradeEkraniAc();
    screen->IncreaseChance_2_GOLD();
    EXPECT_EQ(Key("TotalGold"), 10);
    EXPECT_EQ(screen->upgradeChance_extra, 20);
    screen->IncreaseChance_2_GOLD();
    EXPECT_EQ(Key("TotalGold"), 10) << "a boost is bought once per attempt";
    screen->Upgrade();
    Frames(120);
    // totalUpgradeChance keeps the value of the last attempt, so it can still be read after the
    // boosts are cleared.
    EXPECT_EQ(screen->totalUpgradeChance, 19);
    EXPECT_EQ(screen->upgradeChance_extra, 0);
    for (const char* k : {"IncreaseChance0", "IncreaseChance1", "IncreaseChance2"}) EXPECT_EQ(Key(k), 0) << k;
}

// Open writes `chance` only into the weapons; the armor is upgraded with the figures of its own
// data. There is no separate confirming call as there is for weapons.
TEST_F(ArmoryTest, AnArmorSuccessWritesItsLevelAndPoints) {
    SaveManager::SetInt("TotalCoin", 1000);
    Open();
    screen->ArmorPanel();
    screen->ArmorUpgradeEkraniAc();
    Frames(5);
    EXPECT_EQ(Key("ArmorSeviye"), 1);
    EXPECT_EQ(Key("ArmorValue"), armory::ArmorValueAt(screen->armorStat, 1));
    // Index 0 is the price of the step from level 0 to level 1.
    EXPECT_EQ(Key("TotalCoin"), 1000 - screen->armorStat.upgradeCost[0]);
    EXPECT_EQ(EquippedLoadout().armor, Key("ArmorValue"));
}

// Equipping a rental writes two keys: EquipPrimary with the screen's number 12, and AnaSilah with
// the loadout's number 12 - 5 = 7. AnaSilahSonsuz names the owned primary that takes over when the
// rental ends, so it must not change here.
TEST_F(ArmoryTest, ARentedPrimaryIsCarriedUntilItsGamesRunOut) {
    Open();
    screen->SelectWeapon(12);  // the AK47, not bought
    screen->Rent();
    int games = screen->weaopanStats[12].rentCount;
    EXPECT_EQ(Key("SilahKiralandi7"), games);
    screen->Rent();
    EXPECT_EQ(Key("SilahKiralandi7"), games) << "renting again starts the count afresh";
    screen->Equip();
    EXPECT_EQ(Key("EquipPrimary"), 12);
    EXPECT_EQ(Key("AnaSilah"), 7);
    EXPECT_EQ(Key("AnaSilahSonsuz"), 0) << "a rental is never the primary to fall back to";
    EXPECT_EQ(EquippedLoadout().primary, 7);
    // One call stands for one game played. After the last one EquippedLoadout already falls back
    // to the owned primary, while EquipPrimary is only put right when the screen opens again.
    for (int i = 0; i < games; ++i) CountDownRentals();
    EXPECT_EQ(Key("SilahKiralandi7"), 0);
    EXPECT_EQ(EquippedLoadout().primary, 0);
    Open();
    EXPECT_EQ(Key("EquipPrimary"), 5) << "the next start shows the bought primary as equipped";
}

// The two keys disagree on purpose. AnaSilah wins while its rental has games left, and the screen
// turns its 4 into 4 + 5 = 9.
TEST_F(ArmoryTest, AnInMatchRentalIsTheEquippedPrimaryAtTheNextStart) {
    SaveManager::SetInt("EquipPrimary", 5);
    SaveManager::SetInt("AnaSilah", 4);  // the match rented the P90 and armed it
    SaveManager::SetInt("SilahKiralandi4", 3);
    Open();
    EXPECT_EQ(Key("EquipPrimary"), 9);
    EXPECT_EQ(screen->equippedPrimaryIndex, 9);
}

// Each value is a readable number outside its range, or of the wrong kind: 19 is the number of a
// primary stored as the secondary. None may be used as an index into the weapons or the skins.
TEST_F(ArmoryTest, UnreadableSavedIndicesGiveTheDefaults) {
    SaveManager::SetInt("EquipPrimary", 77);
    SaveManager::SetInt("AnaSilah", -3);
    SaveManager::SetInt("AnaSilahSonsuz", 40);
    SaveManager::SetInt("EquipSecondary", 19);
    SaveManager::SetInt("SilahSeviye5", -20);
    SaveManager::SetInt("GunSkin5", 99);
    Open();
    EXPECT_EQ(Key("EquipPrimary"), 5);
    EXPECT_EQ(Key("EquipSecondary"), 0);
    EXPECT_EQ(screen->gunLvlText->text(), "+0");
    Loadout l = EquippedLoadout();
    EXPECT_EQ(l.primary, 0);
    EXPECT_EQ(l.secondary, 0);
    Ref<Object> model = Object::Create("Mac10");
    WeaponLooks::Dress(*model, 5);
    // -1 means no skin. The stored 99 is past the last skin, 21, so the model keeps its own look.
    EXPECT_EQ(WeaponLooks::SkinOn(5), -1);
}

// Equipping must clear skills as well as set them: the TMP turns the speed skill on, and going
// back to the Mac10 has to turn it off again.
TEST_F(ArmoryTest, EquippingPublishesThePrimarysSkills) {
    SaveManager::SetInt("SilahAlindi6", 1);  // the TMP, with its speed skill
    Open();
    screen->SelectWeapon(6);
    screen->Equip();
    EXPECT_EQ(Key("speedMoveSkill"), 1);
    // The TMP is owned, so it also becomes the primary to fall back to, as 6 - 5 = 1.
    EXPECT_EQ(Key("AnaSilahSonsuz"), 1);
    screen->SelectWeapon(5);
    screen->Equip();
    EXPECT_EQ(Key("speedMoveSkill"), 0);
}

TEST_F(ArmoryTest, ARentedPistolRunsOutAsARentedPrimaryDoes) {
    Open();
    screen->SelectWeapon(3);  // the DesertEagle
    screen->Rent();
    // Changing to the pistol panel must not lose the selection: the Equip that follows still has
    // to arm weapon 3.
    screen->PistolPanel();
    screen->Equip();
    EXPECT_EQ(EquippedLoadout().secondary, 3);
    for (int i = 0; i < screen->weaopanStats[3].rentCount; ++i) CountDownRentals();
    EXPECT_EQ(Key("SilahKiraliPistol3"), 0);
    EXPECT_EQ(EquippedLoadout().secondary, 0);
}

// The equipped primary is found through AnaSilah, 4 + 5 = 9, so it is the level of weapon 9 that
// rises and not that of the bought Mac10.
TEST_F(ArmoryTest, TheFreeUpgradeRaisesTheEquippedPrimaryOnceForNothing) {
    SaveManager::SetInt("AnaSilah", 4);
    SaveManager::SetInt("SilahKiralandi4", 2);
    SaveManager::SetInt("SilahSeviye9", 14);
    SaveManager::SetInt("TotalCoin", 100);
    Open();
    screen->FreeUpgrade();
    Frames(120);
    EXPECT_EQ(Key("SilahSeviye9"), 15);
    EXPECT_EQ(Key("TotalCoin"), 100);
}

TEST_F(ArmoryTest, TheRimShowsTheLevelAndPulsesFromLevelFour) {
    struct Case {
        int level;
        bool pulses, keepsOwnRim;
    } cases[] = {{3, false, false}, {4, true, false}, {11, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        WeaponLooks::Reset();
        SaveManager::SetInt("SilahSeviye5", c.level);
        Ref<Object> model = Object::Create("Mac10");
        // The model is off while the effect is added, so weaponIndex is set by the time the model
        // and its effect become active.
        model->SetActive(false);
        model->AddWith<UpgradeMaterialEffect>([](UpgradeMaterialEffect& e) { e.weaponIndex = 5; });
        model->SetActive(true);
        float highest = 0;
        for (int i = 0; i < 60; ++i) {
            engine.Frame();
            // The boost swings up and down, so one sample could fall on a low point. The highest
            // of 60 frames tells a pulse, above 1, from a steady rim.
            highest = std::max(highest, WeaponLooks::GetFloat(5, "_RimBoost"));
        }
        EXPECT_EQ(highest > 1, c.pulses);
        // The fallback has an alpha of -1, which no real color has. Getting it back means that
        // nothing was written and the weapon keeps its own rim.
        EXPECT_EQ(WeaponLooks::GetColor(5, "_RimColor", Color{0, 0, 0, -1}).a == -1, c.keepsOwnRim);
        Object::DestroyImmediate(model);
    }
}

// The screen is opened first because the skins go on the weapon it shows, which on a fresh profile
// is weapon 5.
struct SkinTest : ArmoryTest {
    SkinTest() {
        Open();
        Ref<Object> holder = Object::Create("SkinSistemi");
        skins = Ref<SkinSistemi>(&holder->AddWith<SkinSistemi>([&](SkinSistemi& k) {
            k.caseArt = Object::Create("Case")->Add<ui::Sprite>();
            k.caseEkrani = Popup("caseEkrani");
            k.skinEkrani = Popup("skinEkrani");
        }));
        engine.Frame();
    }
    // Moves the tweens on by 90 / 60 = 1.5 s without running engine frames, enough for a case to
    // finish opening.
    void Animate() {
        for (int i = 0; i < 90; ++i) ui::Tweens::Update(1.f / 60);
    }
    int OwnedSkins() {
        int n = 0;
        // Each key holds 0 or 1, so the sum is the number of skins owned.
        for (int s = 0; s < 22; ++s) n += Key("GunSkinAlindi" + std::to_string(s));
        return n;
    }
    Ref<SkinSistemi> skins;
};

TEST_F(SkinTest, AGoldCaseChargesOnceForOneNewSkin) {
    SaveManager::SetInt("TotalGold", 100);
    skins->OpenCaseGold();
    // The gold is taken at the first press, so a press during the opening must neither charge nor
    // draw again: 100 becomes 50, not 0.
    skins->OpenCaseGold();  // pressed again while it opens
    EXPECT_TRUE(skins->opening());
    Animate();
    EXPECT_FALSE(skins->opening());
    EXPECT_EQ(Key("TotalGold"), 50);
    EXPECT_EQ(OwnedSkins(), 1);
    EXPECT_EQ(Key("GunSkinAlindi" + std::to_string(skins->randomSkin)), 1);
    skins->OpenCaseGold();
    Animate();
    EXPECT_EQ(Key("TotalGold"), 0) << "exactly the price opens a case";
    EXPECT_EQ(OwnedSkins(), 2) << "a case grants a skin not owned yet";
    skins->OpenCaseGold();
    Animate();
    EXPECT_EQ(Key("TotalGold"), 0) << "too little gold opens nothing";
    EXPECT_EQ(OwnedSkins(), 2);
}

// With all 22 owned there is no new skin to find, so the draw must still end and settle on an
// index from 0 to 21.
TEST_F(SkinTest, WithEverySkinOwnedACaseStillChargesAndGrantsOne) {
    for (int s = 0; s < 22; ++s) SaveManager::SetInt("GunSkinAlindi" + std::to_string(s), 1);
    SaveManager::SetInt("TotalGold", 50);
    skins->OpenCaseGold();
    Animate();
    EXPECT_EQ(Key("TotalGold"), 0);
    EXPECT_GE(skins->randomSkin, 0);
    EXPECT_LT(skins->randomSkin, 22);
}

// 0 is a valid skin, so the key is read with -1 for none. A preview changes only the look;
// ApplySkin stores it if the skin is owned, and Back returns to what is stored.
TEST_F(SkinTest, OnlyOwnedSkinsAreAppliedAndBackTakesPreviewsOff) {
    SaveManager::SetInt("GunSkinAlindi3", 1);
    Ref<Object> model = Object::Create("Mac10");
    WeaponLooks::Dress(*model, 5);
    skins->PreviewSkin(4);
    EXPECT_EQ(WeaponLooks::SkinOn(5), 4) << "a preview shows at once";
    skins->ApplySkin();
    EXPECT_EQ(Key("GunSkin5", -1), -1) << "a locked skin is not stored";
    skins->Back();
    EXPECT_EQ(WeaponLooks::SkinOn(5), -1);
    skins->PreviewSkin(3);
    skins->ApplySkin();
    EXPECT_EQ(Key("GunSkin5", -1), 3);
    skins->DefaultSkin();
    skins->ApplySkin();
    // The fallback is -1 too, so this holds whether the default is stored as -1 or the key is
    // removed.
    EXPECT_EQ(Key("GunSkin5", -1), -1);
}

}  // namespace
}  // namespace fv
