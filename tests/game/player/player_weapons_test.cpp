#include "tests/game/player/weapons_fixture.h"

namespace fv {
namespace {

using test::WeaponsFixture;

TEST_F(WeaponsFixture, TheCombinedListNumbersSecondariesThenPrimariesThenTheKnife) {
    ASSERT_EQ(weapons->totalWeapons.size(), 22u);
    EXPECT_EQ(weapons->totalWeapons[0]->gunID, 0);
    EXPECT_EQ(weapons->totalWeapons[5], weapons->primaryWeapons[0]);
    EXPECT_EQ(weapons->totalWeapons[21], weapons->specialWeapons[0]);
    for (size_t i = 0; i < 22; ++i) {
        EXPECT_EQ(weapons->totalWeapons[i]->firstPersonWeapon->weaponIndex, static_cast<int>(i));
        EXPECT_FALSE(weapons->totalWeapons[i]->firstPersonWeapon->gameObject().activeSelf()) << "put away at set-up";
    }
}

TEST_F(WeaponsFixture, SwitchPressesCyclePrimarySecondarySpecial) {
    weapons->selectedPrimary = 7;  // AK47
    weapons->selectedSecondary = 3;
    Frames(1);
    EXPECT_EQ(weapons->globalWeaponIndex, 12);
    std::vector<int> drawn;
    for (int press = 0; press < 4; ++press) {
        ++GameSettings::switchWeaponIndex;  // what the HUD's switch button does
        Frames(1);
        drawn.push_back(weapons->globalWeaponIndex);
    }
    EXPECT_EQ(drawn, (std::vector<int>{3, 21, 12, 3}));
    EXPECT_TRUE(Drawn().gameObject().activeSelf());
    int shown = 0;
    for (auto& set : weapons->totalWeapons) shown += set->firstPersonWeapon->gameObject().activeSelf();
    EXPECT_EQ(shown, 1) << "only the drawn weapon is shown";
}

TEST_F(WeaponsFixture, AnOpenMenuStopsFiringAndSwitching) {
    Frames(2);
    FPSWeapon& mac = Draw(5);
    int clip = mac.Clip();
    GameSettings::menuOpened = true;
    GameSettings::mobileFiring = true;
    GameSettings::switchWeaponIndex = 2;
    Seconds(0.5f);
    EXPECT_EQ(mac.Clip(), clip);
    EXPECT_EQ(weapons->globalWeaponIndex, 5);
    EXPECT_FALSE(GameSettings::isFiring);
    GameSettings::menuOpened = false;
    Frames(1);
    EXPECT_EQ(weapons->globalWeaponIndex, 0) << "the switch goes through once the menu closes";
}

TEST_F(WeaponsFixture, AimingZoomsOnlyWeaponsThatAimAndEndsWithAReload) {
    Frames(2);
    FPSWeapon& ak = Draw(12);
    GameSettings::mobileAiming = true;
    Frames(1);
    EXPECT_TRUE(weapons->isAimed);
    EXPECT_EQ(GameSettings::currentFOV, ak.wSettings->aimFOV);
    Seconds(0.5f);
    EXPECT_NEAR(weapons->mainPlayerCamera->fieldOfView, ak.wSettings->aimFOV, 0.1f) << "the camera zooms in";
    ak.SetAmmo(5, 30);
    GameSettings::mobileReloading = true;
    Frames(1);
    EXPECT_FALSE(weapons->isAimed);
    EXPECT_EQ(GameSettings::currentFOV, GameSettings::defaultFOV);
    Seconds(0.5f);
    EXPECT_NEAR(weapons->mainPlayerCamera->fieldOfView, GameSettings::defaultFOV, 0.1f) << "and out again";

    Draw(21);
    GameSettings::mobileAiming = true;
    Frames(1);
    EXPECT_FALSE(weapons->isAimed) << "the knife does not aim";
    EXPECT_FALSE(GameSettings::mobileAiming) << "the request is used up all the same";
}

TEST_F(WeaponsFixture, AFloorPickUpKeepsTheSelectedPrimary) {
    Frames(1);
    weapons->GetWeaponOnTheFloor(15);  // AWP
    EXPECT_EQ(weapons->globalWeaponIndex, 20);
    EXPECT_EQ(weapons->selectedPrimary, 0);
    GameSettings::switchWeaponIndex = 2;
    Frames(1);
    GameSettings::switchWeaponIndex = 1;
    Frames(1);
    EXPECT_EQ(weapons->globalWeaponIndex, 5);
}

TEST_F(WeaponsFixture, ARemoteWeaponIndexOutsideTheListDrawsNothing) {
    for (int index : {-1, 22, 1 << 30}) {
        weapons->globalWeaponIndex = index;
        weapons->SwitchWeaponRemote();
        EXPECT_FALSE(weapons->currentSelectedWeapon);
    }
}

}  // namespace
}  // namespace fv
