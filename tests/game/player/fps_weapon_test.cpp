/*
 * Fires weapons in a simulated match and checks rounds, hits, spread, reloads and the marks left
 * on walls. A test draws a weapon by its number, sets the trigger or reload flag in GameSettings,
 * and runs frames so that the weapon reads the flag. The fixture's hits and numbers lists then
 * hold what was sent to the target and what was shown to the player. The flags are static and keep
 * their value until a weapon or the test clears them, so the machine-gun tests usually let go by
 * hand.
 */
#include "engine/particles/effect.h"
#include "game/player/impact_effects.h"
#include "tests/game/player/weapons_fixture.h"

namespace fv {
namespace {

using test::WeaponsFixture;

TEST_F(WeaponsFixture, AMachineGunFiresAtItsRateWhileHeld) {
    Frames(2);  // the first frame draws the selected primary
    FPSWeapon& mac = Draw(5);
    ASSERT_EQ(mac.wSettings->fireType, FireType::MachineGun);
    int before = mac.Clip();
    GameSettings::mobileFiring = true;
    Seconds(0.6f);
    GameSettings::mobileFiring = false;
    int fired = before - mac.Clip();
    // The first round leaves at once and the last may fall on either side of the end, so the count
    // may differ from the rate by up to 1.5 rounds.
    EXPECT_NEAR(fired, 0.6f / mac.wSettings->fireRate, 1.5f);
    EXPECT_EQ(mac.wSettings->bulletsPerClip, mac.Clip()) << "the HUD sees the plain count";
    // isFiring is updated by the weapon's own frame, so it needs one more after the release.
    Frames(1);
    EXPECT_FALSE(GameSettings::isFiring);
}

TEST_F(WeaponsFixture, APistolFiresOncePerPressAndNotSoonerThanItsRate) {
    Frames(2);
    FPSWeapon& glock = Draw(0);
    int clip = glock.Clip();
    GameSettings::mobileFiring = true;
    Frames(1);
    EXPECT_EQ(glock.Clip(), clip - 1);
    EXPECT_FALSE(GameSettings::mobileFiring) << "a press is used up";
    Frames(3);
    EXPECT_EQ(glock.Clip(), clip - 1) << "holding does not fire again";
    GameSettings::mobileFiring = true;  // 4 frames after the shot: sooner than 0.2 s
    Frames(1);
    EXPECT_EQ(glock.Clip(), clip - 1) << "an early press is dropped, not remembered";
    // By now the rate's 0.2 s have passed, so a press kept from earlier would fire during this
    // wait.
    Seconds(0.3f);
    EXPECT_EQ(glock.Clip(), clip - 1);
    GameSettings::mobileFiring = true;
    Frames(1);
    EXPECT_EQ(glock.Clip(), clip - 2);
}

// The text shown and the message sent are separate results. The message carries the raw 100 with
// the body part and multiplier, while the text has them worked in: a head shows 200, and Head
// Hunter's multiplier of 2 makes it 400.
TEST_F(WeaponsFixture, HitsShowTheirNumberByBodyPartAndCarryTheMessage) {
    struct Case {
        HitBox::BodyPart part;
        bool headHunter, criticalBullet;
        const char* shown;
        int multiplier;
    };
    const Case cases[] = {
        {HitBox::Limbs, false, false, "66", 1},
        {HitBox::Torso, false, false, "100", 1},
        {HitBox::Head, false, false, "200", 1},
        {HitBox::Head, true, false, "400 Head Hunter !", 2},
    };
    Frames(2);
    FPSWeapon& glock = Draw(0);
    auto target = Target(HitBox::Torso);
    for (auto& c : cases) {
        target->bodyPart = c.part;
        weapons->skills.headHunterActive = c.headHunter;
        // Set again for every case, so the expected texts rest on a round 100 and not on the
        // weapon table.
        glock.damage = 100;
        hits.clear();
        numbers.clear();
        GameSettings::mobileFiring = true;
        // Longer than the pistol's 0.2 s between shots, so the next case's press isn't dropped as
        // too early.
        Seconds(0.3f);
        ASSERT_EQ(hits.size(), 1u) << c.shown;
        EXPECT_EQ(numbers.back(), c.shown);
        EXPECT_EQ(hits[0].message.damage, 100);
        EXPECT_EQ(hits[0].message.bodyPart, static_cast<int>(c.part));
        EXPECT_EQ(hits[0].message.multiplier, c.multiplier);
        EXPECT_EQ(hits[0].message.hitSide, 1) << "shot from in front of the target";
        EXPECT_NEAR(hits[0].point.z, 9.75f, 0.01f);
    }
}

// An enemy's body part, as a weapon sees it: the weak spot multiplies the hit and shows as a head hit.
class PartThatListens : public EnemyBodyPart {
public:
    // Keeps the first of the two floats in each message, which is the damage after the part's own
    // multiplier.
    std::vector<float> damage;
    void Awake() override {
        Receive<std::array<float, 2>>("ProcessDamage", [this](std::array<float, 2> m) { damage.push_back(m[0]); });
    }
};

// The part's multiplier is applied before sending: 100 on a part with multiplier 3 arrives as 300.
// A multiplier of 1 counts as an ordinary hit, and the cases of 2 and 3 raise the head marker.
TEST_F(WeaponsFixture, AnEnemysWeakSpotMultipliesTheHitAndMarksItAsAHeadHit) {
    struct Case {
        int multiplier;
        float sent;
        const char* shown;
        bool head;
    };
    const Case cases[] = {{1, 100, "100", false}, {2, 200, "200", true}, {3, 300, "300", true}};
    Frames(2);
    // Done before Draw, so the weapon it hands back already counts as the player's own and reports
    // to hitMarker.
    for (auto& set : weapons->totalWeapons) set->firstPersonWeapon->firstPerson = true;
    std::vector<bool> markers;
    weapons->hitMarker.Subscribe([&](bool head) { markers.push_back(head); });
    FPSWeapon& glock = Draw(0);
    for (auto& c : cases) {
        auto o = Object::Create("monster part");
        o->SetTag(tags::kHitBox);
        o->transform().SetPosition({0, 1.6f, 10});
        o->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({2, 0.5f, 0.5f}); });
        auto& part = o->AddWith<PartThatListens>([&](PartThatListens& p) { p.damageMultiplier = c.multiplier; });
        glock.damage = 100;
        markers.clear();
        numbers.clear();
        GameSettings::mobileFiring = true;
        Seconds(0.3f);
        ASSERT_EQ(part.damage.size(), 1u) << c.shown;
        EXPECT_EQ(part.damage[0], c.sent);
        EXPECT_EQ(numbers.back(), c.shown);
        EXPECT_EQ(markers, std::vector<bool>{c.head});
        // The next case puts its part in the same spot. The old one has to be gone by then, or the
        // ray could strike either of the two.
        Object::Destroy(o);
        Frames(1);
    }
}

TEST_F(WeaponsFixture, AFirstPersonHitMarksItselfAndNamesItsTargetAndTheCrosshairFindsTheBoards) {
    Frames(2);
    for (auto& set : weapons->totalWeapons) set->firstPersonWeapon->firstPerson = true;
    std::vector<bool> markers, boards;
    std::vector<std::string> targets;
    weapons->hitMarker.Subscribe([&](bool head) { markers.push_back(head); });
    weapons->targetHit.Subscribe([&](Object& hit) { targets.push_back(hit.name()); });
    weapons->adBoardInView.Subscribe([&](bool on) { boards.push_back(on); });
    FPSWeapon& glock = Draw(0);
    auto target = Target(HitBox::Head);
    GameSettings::mobileFiring = true;
    Seconds(0.3f);
    EXPECT_EQ(markers, std::vector<bool>{true});
    EXPECT_EQ(targets, std::vector<std::string>{"target"});
    EXPECT_TRUE(boards.empty()) << "a soldier is no board";

    // The soldier is removed first because it stands nearer than the board and would block the
    // crosshair's ray.
    Object::Destroy(Ref<Object>(&target->gameObject()));
    auto board = Object::Create("board");
    board->SetTag(tags::kReklam);
    board->transform().SetPosition({0, 1.6f, 20});
    board->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({3, 2, 0.3f}); });
    // Long enough for several looks of the crosshair, so a report on every look would leave more
    // than one entry in boards.
    Seconds(0.3f);
    EXPECT_EQ(boards, std::vector<bool>{true}) << "told once, not every tenth of a second";
    Object::Destroy(board);
    Seconds(0.3f);
    EXPECT_EQ(boards, (std::vector<bool>{true, false}));
    EXPECT_EQ(glock.Clip(), glock.ClipCapacity() - 1) << "the board's ray fires nothing";
}

TEST_F(WeaponsFixture, EveryFifthRayIsACriticalWithTheSkill) {
    Frames(2);
    FPSWeapon& glock = Draw(0);
    Seconds(0.5f);  // ready for critical bullets 0.4 s after the copy starts
    ASSERT_TRUE(glock.ateseHazir);
    weapons->skills.criticalBulletActive = true;
    Target(HitBox::Torso);
    glock.damage = 100;
    // Each press casts one ray and the 0.25 s wait clears the fire rate, so the fifth press is the
    // fifth ray. It doubles 100 to the 200 shown, and the fourth stays plain.
    for (int i = 0; i < 5; ++i) {
        GameSettings::mobileFiring = true;
        Seconds(0.25f);
    }
    ASSERT_EQ(numbers.size(), 5u);
    EXPECT_EQ(numbers[4], "200 Critical !");
    EXPECT_TRUE(reds[4]);
    EXPECT_EQ(numbers[3], "100");
    EXPECT_EQ(hits[4].message.multiplier, 2);
}

TEST_F(WeaponsFixture, AShotgunCastsSevenPelletsAndLeavesTheSpreadAlone) {
    Frames(2);
    FPSWeapon& w = Draw(0);
    // Turns the pistol into a shotgun by its settings alone, so the pellet count has to come from
    // fireType and not from the weapon drawn.
    w.wSettings->fireType = FireType::Shotgun;
    Seconds(0.5f);
    weapons->skills.criticalBulletActive = true;
    Target(HitBox::Torso);
    int before = w.bulletCount;
    GameSettings::mobileFiring = true;
    Frames(1);
    EXPECT_EQ(w.bulletCount - before, 7) << "each pellet counts as a ray";
    EXPECT_EQ(w.bulletSpread, 0);
    // Pellets scatter, so just one of the seven is required to land.
    EXPECT_GE(hits.size(), 1u);
}

TEST_F(WeaponsFixture, SpreadGrowsWithEachShotEvenWhenZoomedAndDecays) {
    Frames(2);
    FPSWeapon& w = Draw(0);
    GameSettings::mobileFiring = true;
    Frames(1);
    // One shot adds 0.2 * 3.5 = 0.7 to the spread, and the tolerance leaves room for the decay
    // within that frame.
    EXPECT_NEAR(w.bulletSpread, 0.2f * 3.5f, 0.02f) << "one frame of decay at most";
    GameSettings::currentFOV = 40;  // zoomed: straight shots, but the spread still grows
    Seconds(0.25f);
    GameSettings::mobileFiring = true;
    weapons->SetEnabled(false);  // keep the inventory from resetting the zoom
    // Called directly, because the disabled inventory no longer takes part in the frames.
    w.Fire();
    // What remains of the first shot's 0.7 plus the second shot's share has to exceed a single
    // shot's worth.
    EXPECT_GT(w.bulletSpread, 0.7f);
    weapons->SetEnabled(true);
    GameSettings::mobileFiring = false;
    Seconds(8);
    // An exact comparison: the decay has to stop at zero, neither lingering just above it nor
    // passing below.
    EXPECT_EQ(w.bulletSpread, 0) << "the spread settles once the trigger rests";
}

TEST_F(WeaponsFixture, ReloadMovesRoundsAfterItsTimeAndAnEmptyClipReloadsItself) {
    Frames(2);
    FPSWeapon& glock = Draw(0);
    float reload = glock.wSettings->reloadTime;
    glock.SetAmmo(10, 5);
    GameSettings::mobileReloading = true;
    Frames(1);
    EXPECT_TRUE(glock.isReloading);
    // The checks sit a tenth of a second before and after the end of the reload. The reserve of 5
    // can't fill the clip, so 10 becomes 15 and nothing is left over.
    Seconds(reload - 0.1f);
    EXPECT_EQ(glock.Clip(), 10) << "no rounds move before the reload ends";
    Seconds(0.2f);
    EXPECT_EQ(glock.Clip(), 15);
    EXPECT_EQ(glock.Reserve(), 0);

    // One round left, so a single press empties the clip and starts the automatic reload without
    // the reload flag.
    glock.SetAmmo(1, 40);
    GameSettings::mobileFiring = true;
    Frames(1);
    EXPECT_EQ(glock.Clip(), 0);
    EXPECT_TRUE(glock.isReloading) << "an emptied clip starts a reload";
    // The rounds are due at the reload time plus 0.5 s. This looks at plus 0.4, and the next check
    // at plus 0.6, when 17 of the 40 have moved and 23 remain.
    Seconds(reload + 0.4f);
    EXPECT_EQ(glock.Clip(), 0) << "the emptied clip waits half a second longer";
    Seconds(0.2f);
    EXPECT_EQ(glock.Clip(), 17);
    EXPECT_EQ(glock.Reserve(), 23);

    glock.SetAmmo(3, 0);
    GameSettings::mobileReloading = true;
    Frames(1);
    EXPECT_FALSE(glock.isReloading) << "nothing to reload from";
}

TEST_F(WeaponsFixture, SwitchingDuringAReloadAbandonsIt) {
    Frames(2);
    FPSWeapon& glock = Draw(0);
    glock.SetAmmo(2, 50);
    GameSettings::mobileReloading = true;
    Frames(1);
    Draw(5);
    FPSWeapon& back = Draw(0);
    // Gives a reload that survived the switch time to move rounds. Clip and reserve must still be
    // 2 and 50.
    Seconds(3);
    EXPECT_EQ(back.Clip(), 2);
    EXPECT_EQ(back.Reserve(), 50);
    EXPECT_FALSE(back.isReloading);
}

TEST_F(WeaponsFixture, RefillAndResetReturnToTheFirstDrawsCapacities) {
    Frames(2);
    FPSWeapon& mac = Draw(5);
    // Read right after the first draw, before SetAmmo changes the counts, because these are the
    // values that refill and reset must return to.
    int clip = mac.ClipCapacity(), reserve = mac.ReserveCapacity();
    // Ten short of full, so the first refill has room to add something and the second finds none
    // and returns false.
    mac.SetAmmo(3, reserve - 10);
    EXPECT_TRUE(mac.RefillAmmo());
    EXPECT_EQ(mac.Reserve(), reserve);
    EXPECT_FALSE(mac.RefillAmmo());
    mac.AmmoReset();
    EXPECT_EQ(mac.Clip(), clip);
    EXPECT_EQ(mac.Reserve(), reserve);
    EXPECT_EQ(mac.wSettings->reserveBullets, reserve);
}

TEST_F(WeaponsFixture, TheKnifeStrikesThreeUnitsAndSpendsNothing) {
    Frames(2);
    FPSWeapon& knife = Draw(21);
    auto far = Target(HitBox::Torso);
    GameSettings::mobileFiring = true;
    Frames(1);
    EXPECT_TRUE(hits.empty()) << "ten units is out of reach";
    // Within the knife's three units; the same target at ten was not touched.
    far->transform().SetPosition({0, 1.6f, 2.5f});
    // Lets the interval after the first strike pass. That strike hit nothing but still counts as
    // one.
    Seconds(0.6f);
    GameSettings::mobileFiring = true;
    Frames(1);
    EXPECT_EQ(hits.size(), 1u);
    // Still 1 after two strikes, so the knife doesn't run empty or start a reload.
    EXPECT_EQ(knife.Clip(), 1);
}

TEST_F(WeaponsFixture, DamageComesFromTheTableAndFallsBackWithoutOne) {
    Frames(2);
    FPSWeapon& ak = Draw(12);
    EXPECT_EQ(ak.damage, static_cast<int>(test::ShippedWeapons().At(12).damage));
    // Without a table, DamageBelirle has nothing to look up and settles on 1000. It is called by
    // hand because the weapon was already drawn with the table's value.
    weapons->weapons = nullptr;
    ak.DamageBelirle();
    EXPECT_EQ(ak.damage, 1000);
}

// A frame far longer than the fire interval fires the shots that came due, but only those that
// the clip holds.
struct LongFrames : WeaponsFixture {
    // Each frame lasts 0.3 s, during which several machine-gun shots fall due.
    LongFrames() : WeaponsFixture(0.3) {}
};

TEST_F(LongFrames, CatchUpStopsWhenTheClipIsEmpty) {
    Frames(2);
    FPSWeapon& mac = Draw(5);
    // Fewer rounds than one frame has due, so the catch-up loop has to check the clip before every
    // shot and not just once per frame.
    mac.SetAmmo(2, 60);
    GameSettings::mobileFiring = true;
    Frames(1);
    EXPECT_EQ(mac.Clip(), 0) << "never below empty";
    EXPECT_TRUE(mac.isReloading);
    mac.SetAmmo(30, 60);
    // The emptied clip began a reload, which would hold back fire, so it is cancelled by hand.
    // Setting nextFireTime to now makes the next frame count due shots from here. The trigger is
    // still held from above.
    mac.isReloading = false;
    mac.nextFireTime = Time::time();
    Frames(1);
    EXPECT_GE(30 - mac.Clip(), 3) << "a long frame still fires every due shot";
}

}  // namespace
}  // namespace fv

namespace fv::test {
namespace {

/// The HUD's automatic trigger, on for one test.
struct AutoTrigger : WeaponsFixture {
    // autoFire is static, so the destructor has to turn it off again, or the tests that press the
    // trigger themselves would run with it on.
    AutoTrigger() { PlayerWeapons::autoFire = true; }
    ~AutoTrigger() override { PlayerWeapons::autoFire = false; }
    /// A plain wall across the line of fire, nearer than the targets.
    Ref<Object> Wall() {
        // Spans heights 1.1 to 2.1 around the line of fire at 1.6, and at a distance of five it
        // comes before anything standing at ten.
        auto o = Object::Create("wall");
        o->transform().SetPosition({0, 1.6f, 5});
        o->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({4, 1, 0.2f}); });
        return o;
    }
};

TEST_F(AutoTrigger, AGunFiresByItselfWhileASoldierIsInTheCrosshair) {
    Frames(2);
    FPSWeapon& mac = Draw(5);
    int clip = mac.Clip();
    Seconds(0.5f);
    EXPECT_EQ(mac.Clip(), clip) << "nothing under the crosshair but open sky";
    Target(HitBox::Torso);
    Seconds(0.3f);
    // The test never sets this flag itself; the automatic trigger pulls it on seeing the target.
    EXPECT_TRUE(GameSettings::mobileFiring);
    EXPECT_LT(mac.Clip(), clip);
    EXPECT_FALSE(hits.empty());
    auto wall = Wall();
    // The 0.9 s outlast the burst, so the clip is read only after the last shot and can be
    // expected to stay the same.
    Seconds(0.9f);  // the burst lasts 0.7 s from its last sight of the target
    EXPECT_FALSE(GameSettings::mobileFiring) << "a wall in the way lets go of the trigger";
    int after = mac.Clip();
    Seconds(0.5f);
    EXPECT_EQ(mac.Clip(), after);
}

TEST_F(AutoTrigger, ASniperChargesBeforeEachShot) {
    Frames(2);
    FPSWeapon& awp = Draw(20);
    ASSERT_NE(awp.wSettings->sniper, 0);
    std::vector<float> charges;
    weapons->sniperCharge.Subscribe([&](float v) { charges.push_back(v); });
    Target(HitBox::Torso);
    int clip = awp.Clip();
    // The delay counter first reaches the weapon's rate (1.5 at 0.1 a pass of 0.05 s), then five
    // passes charge it fully: a shot a second after the target came into sight, and none before.
    Seconds(0.7f);
    // The counter needs 15 passes of 0.05 s, or 0.75 s, and the charge five more, which makes 1 s.
    // The checks at 0.7 s and 1.2 s fall on either side of the shot.
    EXPECT_EQ(awp.Clip(), clip);
    Seconds(0.5f);
    EXPECT_EQ(awp.Clip(), clip - 1);
    ASSERT_GE(charges.size(), 6u);
    // The charge climbs by 0.2 a pass, so five values lead up to full and the sixth, at index 5,
    // is the reset to 0.
    EXPECT_NEAR(charges[0], 0.2f, 1e-4f);
    EXPECT_EQ(charges[5], 0) << "the slider empties with the shot";
}

TEST_F(WeaponsFixture, ImpactsMarkTheSurfaceFromRingsMadeBeforehand) {
    ParticleEffects::LoadFolder(FRONTVEIL_BUILD_DATA_DIR "/particles");
    Ref<ImpactEffects> impacts(&Object::Create("ImpactEffects")->Add<ImpactEffects>());
    auto wall = Object::Create("wall");
    wall->SetTag(tags::kMetal);
    wall->transform().SetPosition({0, 1.6f, 10});
    // Wide enough that shots still land on it as the spread grows.
    wall->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({20, 4, 0.5f}); });
    // Counts only the holes that are switched on, since those waiting in the ring are children of
    // the same object too.
    auto holes = [&] {
        int shown = 0;
        for (int i = 0; i < impacts->transform().childCount(); ++i)
            if (impacts->transform().GetChild(i).gameObject().name() == "BulletHole" &&
                impacts->transform().GetChild(i).gameObject().activeSelf())
                ++shown;
        return shown;
    };
    Frames(2);
    Draw(5);  // a machine gun
    // Taken after the weapon is drawn, so that objects made by drawing don't count against the
    // hits.
    size_t objects = World::Current().ObjectCount();
    GameSettings::mobileFiring = true;
    Seconds(2);
    GameSettings::mobileFiring = false;
    EXPECT_GT(holes(), 5) << "each round leaves a hole on the metal";
    EXPECT_LE(holes(), impacts->holeCount()) << "the oldest holes make way for new ones";
    EXPECT_EQ(World::Current().ObjectCount(), objects) << "no hit creates an object";

    wall->SetTag("Reklam");
    int before = holes();
    // Two seconds of fire may have emptied the clip. Without fresh rounds no shot would be fired,
    // and the unchanged hole count would prove nothing.
    Drawn().SetAmmo(30, 0);
    GameSettings::mobileFiring = true;
    Frames(10);
    GameSettings::mobileFiring = false;
    EXPECT_EQ(holes(), before) << "a surface without a look shows nothing";
}

}  // namespace
}  // namespace fv::test
