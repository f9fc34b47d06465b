/*
 * Drives PlayerWeapons one frame at a time by writing the shared GameSettings fields that the HUD
 * writes, then reads the outcome from the weapon list, the camera and the hands. A request such as
 * aiming or switching takes effect when the next frame runs, so the tests set the field first and
 * call Frames or Seconds after. Weapons are named by their number in the combined list, while the
 * selected primary and secondary are positions within their own lists. The fixture supplies the
 * soldier, the armoury and the simulated time.
 */
#include "tests/game/player/weapons_fixture.h"

namespace fv {
namespace {

using test::WeaponsFixture;

TEST_F(WeaponsFixture, TheCombinedListNumbersSecondariesThenPrimariesThenTheKnife) {
    // Five secondaries take 0 to 4, sixteen primaries 5 to 20 and the knife 21. The size is
    // asserted first because the lines below index up to 21.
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
    // Position 7 in the primary list is weapon 5 + 7 = 12 in the combined list. Secondaries start
    // at 0, so position 3 is weapon 3.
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
    // The slot starts at 1, the primary. Presses take it to 2 (secondary, 3), to 3 (knife, 21),
    // then round to the primary (12) and on to the secondary again.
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
    // This request stays pending for the whole half second, because the menu holds it back without
    // discarding it. Slot 2 with the selected secondary still at position 0 is weapon 0, which is
    // drawn in the first frame after the menu closes.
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
    // The wanted field of view changes in the same frame as the aim, but the camera's own value
    // moves there over time. That is why the camera is checked after another half second.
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
    // The knife must clear the request as well as ignore it. A request left standing would make
    // the next weapon that can aim do so unasked.
    GameSettings::mobileAiming = true;
    Frames(1);
    EXPECT_FALSE(weapons->isAimed) << "the knife does not aim";
    EXPECT_FALSE(GameSettings::mobileAiming) << "the request is used up all the same";
}

TEST_F(WeaponsFixture, IronSightsBringTheBarrelUnderTheMiddleOfTheViewAndBack) {
    // Hands under the view, holding the AK with its muzzle low and to the right.
    Transform& camera = *weapons->playerCamera;
    // The view sits between the camera and the arms, so the arms can move against it while the
    // test measures the muzzle in the view's own space. As placed here, the muzzle starts at x =
    // 0.1 + 0.15 = 0.25 and y = -0.05 - 0.1 + 0.05 = -0.1, clearly off the middle.
    auto view = Object::Create("View", &camera);
    auto arms = Object::Create("Arms", &view->transform());
    arms->transform().SetLocalPosition({0.1f, -0.05f, 0.2f});
    FPSWeapon& ak = *weapons->primaryWeapons[7]->firstPersonWeapon;
    ASSERT_EQ(ak.wSettings->aimType, AimType::CameraAndIronsights);
    ak.transform().SetParent(&arms->transform(), false);
    ak.transform().SetLocalPosition({0.15f, -0.1f, 0.3f});
    auto muzzle = Object::Create("muzzle", &ak.transform());
    muzzle->transform().SetLocalPosition({0, 0.05f, 0.5f});
    ak.muzzleFlash = Object::Create("MuzzleFlash", &muzzle->transform());
    weapons->firstPersonWeapons = Ref<Transform>(&view->transform());
    weapons->sightArms = Ref<Transform>(&arms->transform());
    Frames(2);
    ASSERT_EQ(&Draw(12), &ak);
    // Taken after the weapon has come out, so that the later comparisons measure the aim and not
    // the draw.
    Vec3 rest = arms->transform().localPosition();

    GameSettings::mobileAiming = true;
    Seconds(0.5f);
    Vec3 seen = view->transform().InverseTransformPoint(muzzle->transform().position());
    EXPECT_NEAR(seen.x, 0, 1e-3f) << "the barrel is off to the side";
    EXPECT_NEAR(seen.y, -PlayerWeapons::kSightDrop, 1e-3f) << "the sights are not on the line of sight";
    EXPECT_NEAR(arms->transform().localPosition().z, rest.z, 1e-5f) << "the hands come nearer or go further";

    // The same request that started the aim ends it: the field is a toggle, not a held button.
    GameSettings::mobileAiming = true;
    Seconds(0.5f);
    EXPECT_LT(glm::length(arms->transform().localPosition() - rest), 1e-3f) << "the hands stay at the eye";

    // A weapon drawn while aimed comes up at the hip.
    GameSettings::mobileAiming = true;
    Seconds(0.5f);
    Draw(0);
    Frames(1);
    EXPECT_LT(glm::length(arms->transform().localPosition() - rest), 1e-3f) << "the new weapon is drawn aimed";
}

TEST_F(WeaponsFixture, AFloorPickUpKeepsTheSelectedPrimary) {
    Frames(1);
    // The argument is a position in the primary list, so 15 becomes weapon 5 + 15 = 20.
    weapons->GetWeaponOnTheFloor(15);  // AWP
    EXPECT_EQ(weapons->globalWeaponIndex, 20);
    EXPECT_EQ(weapons->selectedPrimary, 0);
    // Leaving the primary slot and coming back shows which weapon the slot remembers: weapon 5,
    // from the unchanged selection, and not the picked-up 20.
    GameSettings::switchWeaponIndex = 2;
    Frames(1);
    GameSettings::switchWeaponIndex = 1;
    Frames(1);
    EXPECT_EQ(weapons->globalWeaponIndex, 5);
}

TEST_F(WeaponsFixture, ARemoteWeaponIndexOutsideTheListDrawsNothing) {
    // The first two values lie just outside either end of the 22 weapons, the third far beyond.
    // The result is read from the reference itself, since Drawn() would dereference it.
    for (int index : {-1, 22, 1 << 30}) {
        weapons->globalWeaponIndex = index;
        weapons->SwitchWeaponRemote();
        EXPECT_FALSE(weapons->currentSelectedWeapon);
    }
}

}  // namespace
}  // namespace fv
