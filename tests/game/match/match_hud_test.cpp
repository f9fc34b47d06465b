// The match HUD's behaviour on a real offline room: what the round's end pays and books, the
// owner's health raises, the forced spawn, ranked stars and the post-match offer.
#include "engine/ui/containers.h"
#include "game/core/game_settings.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/armory/weapon_stage.h"
#include "game/lobby/settings.h"
#include "game/match/rules/progress_table.h"
#include "game/match/screens/scoreboard.h"
#include "game/match/session/combo_manager.h"
#include "game/player/network/player_network.h"
#include "tests/game/match/match_hud_fixture.h"

namespace fv {
namespace {

// The paid sum is 6 kills at 3, a double kill at 4 and 2 head shots at 5, which is 32. The win
// adds 100 and the random map a quarter of 132, which is 33, so 165. The kill label says 24 where
// 18 is paid, because labels have factors of their own.
TEST_F(MatchHudTest, TheRewardTableIsPaidWhenBuiltAndTheVideoPaysItAgain) {
    NGUI_Control& n = Start();
    SaveManager::SetInt("TotalCoin", 1000);
    SaveManager::SetInt("RandomMode", 1);
    // 6 kills, a double kill and 2 head shots in a won round, random map, automatic fire: 165.
    RewardSystem::Static->killSayisi = 6;
    RewardSystem::Static->doubleSayisi = 1;
    RewardSystem::Static->headshotSayisi = 2;
    n.victoryState = match::kWon;
    // Manual fire would double the sum, so this has to be on for the total to stay at 165.
    n.autoFire = true;
    n.RewardTabloHazirla();
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 1165);
    EXPECT_EQ(n.toplamRewardText->text(), "165");
    EXPECT_EQ(n.rewardRows[0].reward->text(), "24") << "the kill row shows 4 a kill";
    EXPECT_EQ(n.X2totalCoinText->text(), "330");
    EXPECT_EQ(RewardSystem::Static->killSayisi, 0) << "the counters are cleared for the next round";
    // The wallet counts up to what was paid while the coin flies into it.
    EXPECT_EQ(n.toplamCoin, 1000);
    Wait(1.2f);
    EXPECT_GT(n.toplamCoin, 1000);
    EXPECT_LT(n.toplamCoin, 1165);
    EXPECT_TRUE(n.coinGidenGo->gameObject().activeSelf());
    Wait(1.5f);
    EXPECT_EQ(n.toplamCoin, 1165);
    EXPECT_FALSE(n.coinGidenGo->gameObject().activeSelf());

    n.RewardTabloHazirla();  // the table of one round is built once
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 1165);

    // The 330 on the X2 label is both payments together: the video adds a second 165 to the 1165
    // already saved.
    n.DoubleOdulVer();
    Wait(1);
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 1330);
    n.DoubleOdulVer();
    Wait(1);
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 1330) << "the double reward is paid once";
}

// The gain fills levels 1 and 2 and leaves 5 over, so level 3 with 5 must be in the store before a
// single frame has run. The six seconds after that belong to the bar.
TEST_F(MatchHudTest, TheRoundsExperienceIsBookedAtOnceWithEveryLevelItReaches) {
    NGUI_Control& n = Start();
    const match::LevelCurve& curve = match::Progress().curve;
    SaveManager::SetInt("PlayerLVL", 1);
    SaveManager::SetFloat("PlayerXP", 0);
    float gain = curve.Need(1) + curve.Need(2) + 5;
    // The store takes a whole number, so the rest comes out as exactly 5 as long as both needs are
    // whole.
    SaveManager::SetInt("ToplananEXP", static_cast<int>(gain));
    n.RewardTabloHazirla();
    EXPECT_EQ(SaveManager::GetInt("PlayerLVL"), 3);
    EXPECT_FLOAT_EQ(SaveManager::GetFloat("PlayerXP"), 5);
    EXPECT_EQ(SaveManager::GetInt("ToplananEXP", -1), 0);
    EXPECT_EQ(n.toplamXPText->text(), "+" + std::to_string(static_cast<int>(gain)) + " EXP.");
    Wait(6);
    EXPECT_EQ(n.playerLevelText->text(), "LEVEL 3") << "the bar ends on the booked level";
}

// Repeated calls must book a result no more than once. Status 1 for team 1 would be a win, but a
// round not played turns it into no result, and neither statistic moves.
TEST_F(MatchHudTest, AResultIsBookedOnceAndNotForARoundNotPlayed) {
    NGUI_Control& n = Start();
    n.roundPlayed = false;
    n.victoryState = match::VictoryStateOf(1, 1, n.roundPlayed);
    for (int i = 0; i < 5; ++i) n.SonucAnnouncer();
    EXPECT_EQ(SaveManager::GetInt("Win_Stat"), 0);
    EXPECT_EQ(SaveManager::GetInt("Lose_Stat"), 0);

    // Arms the announcement for a new result, so the second half does not depend on what the first
    // five calls left in the flag.
    n.sonucAnnouncerAktif = true;
    n.victoryState = match::VictoryStateOf(2, 1, true);
    for (int i = 0; i < 5; ++i) n.SonucAnnouncer();
    EXPECT_EQ(SaveManager::GetInt("Lose_Stat"), 1) << "the announcement acts once a result";
}

// A pulse adds 200 to the health it finds, about once a second. From 100 the first gives 300; the
// hit sets 50, and the next four give 250, 450, 650 and 850. A sum fixed in advance would undo the
// hit.
TEST_F(MatchHudTest, KitsPulseOnTheHealthAsItStandsAndTheVideosKitIsFree) {
    NGUI_Control& n = Start();
    NGUI_Control::WriteOwn(keys::kPlayerHP, 100);
    n.SkillUpdate();
    ASSERT_EQ(n.toplamCanKutusu, 1);
    n.CanVer();
    EXPECT_EQ(n.healthKalanLabel->text(), "+0");
    Frames(2);
    EXPECT_EQ(Own(keys::kPlayerHP), 300);
    EXPECT_FALSE(n.healthButtonGO->shown()) << "no kit left";
    NGUI_Control::WriteOwn(keys::kPlayerHP, 50);  // a hit between pulses
    Wait(1);
    EXPECT_EQ(Own(keys::kPlayerHP), 250);
    // Four seconds leave room for more than the three pulses still due; a sixth would bring the
    // health to 1000.
    Wait(4);
    EXPECT_EQ(Own(keys::kPlayerHP), 850) << "five pulses at most";

    n.HealthVideoIzlendi();
    Frames(2);
    EXPECT_EQ(n.toplamCanKutusu, 0) << "the video's kit leaves the player's own alone";
    EXPECT_EQ(Own(keys::kPlayerHP), 1000);
}

// A step shows its effect first and writes the health later. The 25 must go onto the health as it
// is at the write, 200 + 25 = 225; health read at the start of the step would give 525.
TEST_F(MatchHudTest, RegenerationCountsAHitTakenWhileItWaited) {
    NGUI_Control& n = Start();
    n.skills.healGenerationAktif = true;
    NGUI_Control::WriteOwn(keys::kPlayerHP, 500);
    // Goes frame by frame and stops as the effect appears, so the hit lands inside the step. The
    // limit of 120 frames, two seconds, turns a step that never starts into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 120 && !n.canDoldurEffect->gameObject().activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(n.canDoldurEffect->gameObject().activeSelf()) << "a regeneration step began";
    NGUI_Control::WriteOwn(keys::kPlayerHP, 200);
    Wait(0.2f);
    EXPECT_EQ(Own(keys::kPlayerHP), 225);
}

TEST_F(MatchHudTest, ASecondForcedSpawnReplacesTheFirst) {
    NGUI_Control& n = Start();
    n.SpawnButtonlariniAcZorunlu();
    Wait(2);
    EXPECT_EQ(n.respawnTimeTextDeathInGame->text(), "Auto-next in 3 secs.");
    n.SpawnButtonlariniAcZorunlu();
    EXPECT_EQ(n.respawnTimeTextDeathInGame->text(), "Auto-next in 5 secs.");
    Wait(3.5f);
    EXPECT_TRUE(n.spawnButtonInGame->gameObject().activeSelf()) << "the first countdown must not spawn";
    EXPECT_EQ(n.respawnTimeTextDeathInGame->text(), "Auto-next in 2 secs.");
    Wait(2);
    EXPECT_FALSE(n.spawnButtonInGame->gameObject().activeSelf()) << "the second one spawns, once";
    EXPECT_FALSE(n.zorunluSpawnAktif);
}

// The second argument of StartRankSystem is true for a win. Rank 25 with 5 stars is the top, so a
// win there changes neither. A loss at rank 3 without stars drops to rank 2 with its full 3 stars,
// and from tier 1 to tier 0.
TEST_F(MatchHudTest, RankedStarsHoldAtTheTopAndTheTierIsSaved) {
    NGUI_Control& n = Start();
    SaveManager::SetInt("RankType", 25);
    SaveManager::SetInt("RankStar", 5);
    n.StartRankSystem(true, true);
    Wait(2);
    EXPECT_EQ(SaveManager::GetInt("RankType"), 25);
    EXPECT_EQ(SaveManager::GetInt("RankStar"), 5);
    EXPECT_EQ(SaveManager::GetInt("RankLevel"), 5);

    SaveManager::SetInt("RankType", 3);
    SaveManager::SetInt("RankStar", 0);
    n.StartRankSystem(true, false);
    Wait(2);
    EXPECT_EQ(SaveManager::GetInt("RankType"), 2);
    EXPECT_EQ(SaveManager::GetInt("RankStar"), 3);
    EXPECT_EQ(SaveManager::GetInt("RankLevel"), 0);
    int filled = 0;
    for (auto& s : n.rankStarsFilled) filled += s->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(filled, 3);
}

TEST_F(MatchHudTest, ThePostMatchScreenKeepsTheOffersDecisionAndListsOwnedWeapons) {
    NGUI_Control& n = Start();
    // The two kinds of key number the weapons differently: SilahAlindi5 stands for primary 0, but
    // SilahKiralandi7 for primary 7.
    SaveManager::SetInt("SilahAlindi5", 1);     // primary 0 owned
    SaveManager::SetInt("SilahKiralandi7", 2);  // primary 7 rented
    SaveManager::SetInt("AnaSilah", 9);         // neither: the list falls back to the last owned one
    SaveManager::SetInt("AnaSilahSonsuz", 0);
    n.NativeEkraninaGec();
    Frames(5);
    EXPECT_FALSE(n.rentOfferGo->gameObject().activeSelf()) << "no video is ready, so no offer";
    EXPECT_TRUE(n.gunsInventory[0]->gameObject().activeSelf());
    EXPECT_TRUE(n.gunsInventory[7]->gameObject().activeSelf());
    EXPECT_FALSE(n.gunsInventory[9]->gameObject().activeSelf());
    // Primary 7 is listed too, but it is rented, so the fallback goes to the owned 0.
    EXPECT_TRUE(n.gunsToggles[0]->isOn());
    n.gunsToggles[7]->SetOn(true);
    n.SelectWeaponOnInventory();
    EXPECT_EQ(SaveManager::GetInt("AnaSilah"), 7);

    n.rentWeaponRandom = 9;  // "G3" grants primary 13 for two matches
    // One call equips the weapon, books its two matches and moves the toggle, with no call to
    // SelectWeaponOnInventory.
    n.GiveWeapon();
    EXPECT_EQ(SaveManager::GetInt("AnaSilah"), 13);
    EXPECT_EQ(SaveManager::GetInt("SilahKiralandi13"), 2);
    EXPECT_TRUE(n.gunsToggles[13]->isOn());
}

// Kills and deaths gather in the match's own counts during the round. RewardTabloHazirla then
// moves them into the saved statistics and empties the match's coins, which is why HeadShots_Stat
// stays at 7 until then.
TEST_F(MatchHudTest, TheLocalPlayersKillsAndDeathReachTheMatchsCountsAndTheRoundsTable) {
    Object::Create("Streaks")->Add<ComboManager>();  // makes the match's counts as it starts
    NGUI_Control& n = Start();
    ASSERT_TRUE(MatchSession::Static);
    SaveManager::SetInt("TotalCoin", 1000);
    SaveManager::SetInt("HeadShots_Stat", 7);
    SaveManager::SetInt("Deaths_Stat", 2);
    // What the soldier tells the match of a head-shot kill and then a plain one, in its order.
    for (bool head : {true, false}) {
        KillReward reward = RewardFor(head);
        SoldierNews::bookKill(reward);
        SoldierNews::killRewarded.Raise(reward);
        SoldierNews::comboCheck.Raise();
        Frames(1);
        if (head) {
            EXPECT_TRUE(n.comboKill_Headshot->gameObject().activeSelf());
            EXPECT_FALSE(n.comboKillGO->gameObject().activeSelf()) << "a head shot shows no streak banner";
        }
    }
    EXPECT_EQ(n.combotext->text(), "DOUBLE KILL !");
    SoldierNews::bookDeath();
    Wait(1.5f);  // the coins arrive with their pop-up
    EXPECT_EQ(MatchSession::Static->GetMatchEXP(), 8);
    EXPECT_EQ(MatchSession::Static->GetMatchCoins(), 25);
    EXPECT_EQ(SaveManager::GetInt("HeadShots_Stat"), 7) << "booked with the round, not at once";

    n.victoryState = match::kLost;
    n.RewardTabloHazirla();
    EXPECT_EQ(n.toplamXPText->text(), "+8 EXP.");
    EXPECT_EQ(n.rewardRows[0].count->text(), "2") << "both kills are in the table";
    EXPECT_EQ(SaveManager::GetInt("HeadShots_Stat"), 8);
    EXPECT_EQ(SaveManager::GetInt("Deaths_Stat"), 3);
    EXPECT_EQ(SaveManager::GetInt("DoubleKillStat"), 1);
    // The 25 match coins come on top of the table's pay, hence 1025. That pay is read back from
    // its label, so the check holds whatever the default map and fire mode add to it.
    EXPECT_EQ(SaveManager::GetInt("TotalCoin"), 1025 + std::stoi(n.toplamRewardText->text()));
    EXPECT_EQ(MatchSession::Static->GetMatchCoins(), 0);
}

// The damage bar shows a share of 1000, so 250 gives 0.25. The gun's number picks both the name
// and the model.
TEST_F(MatchHudTest, TheKillCamNamesTheKillerAndTurnsItsWeapon) {
    NGUI_Control& n = Start();
    n.deathView->gameObject().SetActive(true);
    KillCamInfo cam;
    cam.killerName = "Bravo";
    cam.gunLevel = "3";
    cam.gunID = 7;
    cam.damage = 250;
    cam.enemyHealth = 640;
    cam.enemyArmor = 80;
    SoldierNews::killCam.Raise(cam);
    Wait(0.2f);
    EXPECT_TRUE(n.killCamGO->gameObject().activeSelf());
    EXPECT_FALSE(n.canvasObje->gameObject().activeSelf()) << "no touch buttons under the kill cam";
    EXPECT_TRUE(n.deathView->gameObject().activeInHierarchy());
    // Closing the scoreboard must not bring the touch buttons back while the kill cam is up;
    // SpawnPlayerNGUI does that.
    n.ScoreboardShow();
    n.ScoreboardClose();
    Wait(0.2f);
    EXPECT_FALSE(n.canvasObje->gameObject().activeSelf()) << "nor once the scoreboard closed over it";
    EXPECT_TRUE(n.deathView->gameObject().activeInHierarchy());
    EXPECT_EQ(n.killerName->text(), "Bravo");
    EXPECT_EQ(n.gunName->text(), n.gunNames[7]);
    EXPECT_EQ(n.gunLevel->text(), "Level 3");
    EXPECT_FLOAT_EQ(n.damageSlider->value, 0.25f);
    EXPECT_EQ(n.enemyHealth_Text->text(), "640");
    EXPECT_EQ(n.killCamGuns->shown(), 7);
    EXPECT_TRUE(n.killCamGunCard->gameObject().activeSelf());

    cam.gunID = 99;  // no such weapon: neither name nor model
    // No frame runs before the checks, so the card and the name have to be hidden within the event
    // itself.
    SoldierNews::killCam.Raise(cam);
    EXPECT_FALSE(n.killCamGunCard->gameObject().activeSelf());
    EXPECT_FALSE(n.gunName->gameObject().activeSelf());

    n.SpawnPlayerNGUI();
    Wait(0.2f);
    EXPECT_FALSE(n.killCamGO->gameObject().activeSelf());
    EXPECT_TRUE(n.canvasObje->gameObject().activeSelf()) << "the spawn brings the buttons back";
}

TEST_F(MatchHudTest, TheButtonsStandWhereTheLayoutScreenPutThem) {
    // The positions are stored before Start, so that they are there when the screens are built and
    // started.
    SaveManager::SetFloat("AimX", 0.4f);
    SaveManager::SetFloat("AimY", -0.6f);
    SaveManager::SetFloat("jumpX", 1.2f);
    SaveManager::SetFloat("jumpY", 0.1f);
    NGUI_Control& n = Start();
    Frames(2);
    Vec2 aim = n.aimButton->WorldPosition(), jump = n.jumpButton->WorldPosition();
    EXPECT_NEAR(aim.x, 0.4f, 1e-3);
    EXPECT_NEAR(aim.y, -0.6f, 1e-3);
    EXPECT_NEAR(jump.x, 1.2f, 1e-3);
    EXPECT_NEAR(jump.y, 0.1f, 1e-3);
}

// An offline room is still a room: its round starts with the tutorial off and these widgets
// active, although the saved flag is 0.
TEST_F(MatchHudTest, ARoomsRoundIsNoTutorialForAPlayerWhoLeftIt) {
    SaveManager::SetInt("Tutor", 0);  // the tutorial was left before its end
    NGUI_Control& n = Start();
    EXPECT_FALSE(n.tutorActive);
    for (const Ref<ui::Widget>* w : {&n.canvasObje, &n.aimButton, &n.reloadButton, &n.weaponButton})
        EXPECT_TRUE((*w)->gameObject().activeSelf()) << (*w)->name();
}

// Levels start at -1 and toggles at 0, so a level's toggle is one higher: 1 lights toggles[2] and
// -1 lights toggles[0]. The 1 is stored after Start, so opening the panel has to read it.
TEST_F(MatchHudTest, TheSettingsChooseTheGraphicsLevelAndShowTheSavedOne) {
    NGUI_Control& n = Start();
    SaveManager::SetInt("qualityLevel", 1);
    n.Setting_Open();
    ASSERT_TRUE(GraphicManager::Instance);
    EXPECT_TRUE(GraphicManager::Instance->toggles[2]->isOn()) << "the saved level shows as the panel opens";
    GraphicManager::Instance->Low();
    EXPECT_EQ(SaveManager::GetInt("qualityLevel"), -1);
    EXPECT_TRUE(GraphicManager::Instance->toggles[0]->isOn());
    EXPECT_FALSE(GraphicManager::Instance->toggles[2]->isOn());
}

// The guide has to run on time that ignores the time scale, which is 0 here. The looks come 1.0,
// 3.6, 6.2 and 8.8 seconds after opening and find it at 0, 1, 0.5 and back at 0.
TEST_F(MatchHudTest, TheControlsGuidePagesThroughItselfWhileTheMatchIsPaused) {
    NGUI_Control& n = Start();
    Ref<ui::ScrollView> guide = n.controlsGuideLabel->transform().parent()->gameObject().Get<ui::ScrollView>();
    ASSERT_TRUE(guide);
    n.Setting_Open();  // offline: the match stands still, the guide goes on
    EXPECT_EQ(Time::timeScale(), 0);
    struct Page {
        float after, at;
    };
    // Each look falls in the middle of a two-second hold.
    for (Page p : {Page{1.0f, 0}, Page{2.6f, 1}, Page{2.6f, 0.5f}, Page{2.6f, 0}}) {
        Wait(p.after);
        EXPECT_NEAR(guide->normalisedPosition(), p.at, 0.02f);
    }
    n.Setting_Close();
}

TEST_F(MatchHudTest, TheWindowStylesAreFilledWhenTheRootWakes) {
    // The style is static and an earlier test may have filled it, so it is cleared to prove that
    // this Start sets it.
    GameSettings::hudInfoStyle = {};
    EXPECT_FLOAT_EQ(GameSettings::hudInfoStyle.fontSize, 0) << "plain before the styles are set up";
    Start();
    EXPECT_FLOAT_EQ(GameSettings::hudInfoStyle.fontSize, 22);
    EXPECT_EQ(GameSettings::hudInfoStyle.alignment, Vec2(0, 1));
    EXPECT_EQ(GameSettings::buyMenuButtonStyle.alignment, Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(GameSettings::buyMenuButtonStyle.padding, 7);
    EXPECT_FLOAT_EQ(GameSettings::roomBrowserHeadersStyle.padding, 7);
    EXPECT_EQ(GameSettings::createRoomOptionsStyle.alignment, Vec2(0.5f, 0.5f));
    EXPECT_TRUE(GameSettings::closeButtonStyle.background);
}

// The smaller side wins whatever the coin says: 2 against 3 gives side 1 even with coin 2. The
// coin decides a tie, an empty room included.
TEST(ScoreboardTest, TheAutomaticChoiceTakesTheSmallerSide) {
    struct Case {
        int a, b, coin, side;
    };
    for (auto c : {Case{2, 3, 2, 1}, Case{3, 2, 1, 2}, Case{3, 3, 1, 1}, Case{3, 3, 2, 2}, Case{0, 0, 2, 2}})
        EXPECT_EQ(Scoreboard::SmallerSide(c.a, c.b, c.coin), c.side) << c.a << " against " << c.b;
}

}  // namespace
}  // namespace fv
