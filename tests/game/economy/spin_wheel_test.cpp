/*
 * Tests the wheel's angle and weight arithmetic, the time stamps and cooldowns that gate a spin,
 * and the spin screen that joins them. The plain tests call pure functions with a fixed time,
 * while the SpinTest cases build a screen, press its buttons and advance simulated time with Run.
 * Results are read back from the wallet balances, the saved strings and the components' own
 * fields. The rewards, the play-time runner and the save store are shared through static access,
 * so the fixture destroys what it made before the next test starts.
 */
#include "engine/audio/audio.h"
#include "game/core/sound_controller.h"
#include "game/economy/spin_wheel/round_trip_time.h"
#include "game/economy/spin_wheel/spin_reward.h"
#include "game/economy/spin_wheel/timed_rewards.h"
#include "game/economy/spin_wheel/wheel.h"
#include "tests/game/economy/rewards_fixture.h"

namespace fv {
namespace {

using Show = ads::HouseScript::Show;

// Starts at rest, at a fraction, just short of a full turn, many turns on and below zero, since a
// wheel that has already spun does not start at a tidy angle. Converting the stop angle back to a
// slice checks that StopAngle and SliceAt agree on where slices begin.
TEST(Wheel, EveryStopLandsOnTheSliceItWasAimedAt) {
    for (int count : {2, 5, 8, 16})
        for (int slice = 0; slice < count; ++slice)
            for (float from : {0.f, 17.5f, 359.9f, 7200.25f, -30.f})
                for (float within : {-0.45f, 0.f, 0.3f}) {
                    float to = wheel::StopAngle(from, slice, count, 5, within);
                    EXPECT_EQ(wheel::SliceAt(to, count), slice) << count << " " << slice << " " << from;
                    // The travel is five whole turns plus less than one more. From 17.5 the stop
                    // therefore lies from 1817.5 up to, but not including, 2177.5.
                    EXPECT_GE(to - from, 5 * 360.f);
                    EXPECT_LT(to - from, 6 * 360.f);
                }
}

TEST(Wheel, WeightsChooseTheSlicesAndTheShippedWheelLoads) {
    // Weights 3 and 1 make four possible rolls: 0, 1 and 2 fall on the first slice and 3 on the
    // second. Rolls 2 and 3 test both sides of the border.
    wheel::Slices slices{{wheel::Slice::Pays::Cash, 10, 3}, {wheel::Slice::Pays::Gold, 1, 1}};
    EXPECT_EQ(wheel::TotalWeight(slices), 4);
    EXPECT_EQ(wheel::PickSlice(slices, 0), 0);
    EXPECT_EQ(wheel::PickSlice(slices, 2), 0);
    EXPECT_EQ(wheel::PickSlice(slices, 3), 1);
    EXPECT_GE(wheel::Shipped().size(), 2u);
    // An unknown kind of payment makes the whole parse throw, so a misspelt entry cannot quietly
    // drop out of the wheel.
    EXPECT_THROW(wheel::ParseSlices(R"({"slices": [{"pays": "gems", "amount": 1, "weight": 1}]})", "w.json"),
                 std::exception);
}

TEST(RoundTripTime, ReadsBackWhatItWritesAndRefusesTheRest) {
    // The extra 12345 milliseconds give one stamp a fraction of a second, which must survive the
    // writing and the reading.
    for (int64_t ms : {int64_t{0}, testing::kJan1st2027 + 12345, int64_t{951782400000}})
        EXPECT_EQ(timed::ParseRoundTrip(timed::RoundTrip(ms)), ms) << timed::RoundTrip(ms);
    EXPECT_EQ(timed::RoundTrip(testing::kJan1st2027), "2027-01-01T00:00:00.0000000Z");
    // Three in the morning at an offset of three hours is midnight UTC, so the offset has to be
    // subtracted to reach the same instant.
    EXPECT_EQ(timed::ParseRoundTrip("2027-01-01T03:00:00.0000000+03:00"), testing::kJan1st2027);
    // Besides plain nonsense, these cover a leap day in a common year, hour 24, a missing zone, a
    // decimal point with no digits and text after the zone.
    for (const char* bad : {"", "soon", "2027-02-29T00:00:00Z", "2027-01-01T24:00:00Z", "2027-01-01T00:00:00",
                            "2027-01-01T00:00:00.Z", "2027-01-01T00:00:00Zjunk"})
        EXPECT_FALSE(timed::ParseRoundTrip(bad)) << bad;
    EXPECT_EQ(timed::Countdown(10), "00:00:10");
    // 25 hours are one day and one hour, and the text keeps just the hour. A negative count reads
    // as zero.
    EXPECT_EQ(timed::Countdown(25 * 3600), "01:00:00") << "only the day part's hours";
    EXPECT_EQ(timed::Countdown(-3), "00:00:00");
}

TEST(SpinVideo, TheCooldownRunsAMinuteAndNoLonger) {
    int64_t now = testing::kJan1st2027;
    // Writes the stamp of a moment that many seconds before the fixed now; a negative argument
    // gives a moment in the future.
    auto ago = [&](double seconds) { return timed::RoundTrip(now - static_cast<int64_t>(seconds * 1000)); };
    EXPECT_FLOAT_EQ(SpinReward::CooldownLeft(ago(59), now), 1);
    EXPECT_FLOAT_EQ(SpinReward::CooldownLeft(ago(60), now), 0);
    // Without the cap, a stamp 3600 seconds ahead would leave 3660 seconds to wait.
    EXPECT_FLOAT_EQ(SpinReward::CooldownLeft(ago(-3600), now), 60) << "a stamp in the future holds a minute at most";
    // An empty or unreadable stamp means no cooldown, so a damaged save does not block the video.
    EXPECT_FLOAT_EQ(SpinReward::CooldownLeft("", now), 0);
    EXPECT_FLOAT_EQ(SpinReward::CooldownLeft("yesterday", now), 0);
}

/// The menu's spin screen with its wheel, the countdowns and their holder.
struct SpinTest : testing::RewardsTest {
    // The short run at the end lets the new components start before the test body. Its 0.2 seconds
    // also count as play, which the countdown checks below rely on or allow for.
    SpinTest() {
        holder = Object::Create("Rewards");
        Ref<Object> screen = Object::Create("Screen");
        spin = SpinReward::Build(screen->transform(), *holder, {}, {});
        wheelPart = spin->miniGameController;
        Run(0.2f);
    }
    ~SpinTest() override {
        // The list is complete before the loop destroys anything, so TimedRewards::instance is
        // read while its object still stands. Either entry may be empty and is then skipped.
        for (auto& o : {holder, Ref<Object>(TimedRewards::instance ? &TimedRewards::instance->gameObject() : nullptr)})
            if (o) Object::Destroy(o);
        // Exists is asked first, so teardown reaches for the runner only when there is one.
        if (TimedRewardsPlayTimeRunner::Exists())
            Object::Destroy(Ref<Object>(&TimedRewardsPlayTimeRunner::Get().gameObject()));
        engine.Frame();
    }
    Ref<Object> holder;
    Ref<SpinReward> spin;
    Ref<SpinWheel> wheelPart;
};

TEST_F(SpinTest, TheFreeSpinWaitsForTenMinutesOfPlayThenPaysTheSliceItStopsOn) {
    spin->Spin();
    EXPECT_FALSE(wheelPart->spinning) << "no spin before the countdown has run out";
    // The constructor has already used 0.2 of the 600 seconds, so 599.8 are left and the text
    // begins with nine minutes.
    EXPECT_EQ(IntegrationTimedRewards::Static->timeString.substr(0, 5), "00:09");
    Run(600);
    EXPECT_TRUE(IntegrationTimedRewards::Static->spinHazir);
    EXPECT_EQ(IntegrationTimedRewards::Static->timeString, "SPIN READY!");
    int paid = 0;
    wheel::Slice::Pays kind{};
    // The original handlers are copied and called from the wrappers, so the payout still reaches
    // the wallet while the test records its amount and kind.
    auto cash = wheelPart->onCash, gold = wheelPart->onGold;
    wheelPart->onCash = [&, cash](int amount) { paid = amount, kind = wheel::Slice::Pays::Cash, cash(amount); };
    wheelPart->onGold = [&, gold](int amount) { paid = amount, kind = wheel::Slice::Pays::Gold, gold(amount); };
    spin->Spin();
    ASSERT_TRUE(wheelPart->spinning);
    spin->Spin();  // a second press while it turns
    Run(6);
    ASSERT_FALSE(wheelPart->spinning);
    // The slice is worked out from the angle the wheel rests at, which ties the payout to what the
    // player sees. The count of 8 has to match the wheel's slices.
    const wheel::Slice& under = wheelPart->slices[static_cast<size_t>(wheel::SliceAt(wheelPart->angle, 8))];
    EXPECT_EQ(paid, under.amount);
    EXPECT_EQ(kind, under.pays);
    EXPECT_EQ(under.pays == wheel::Slice::Pays::Cash ? Cash() : Gold(), under.amount) << "paid once";
    EXPECT_FALSE(TimedRewards::instance->CanClaimSpin()) << "the payout claimed the free spin";
    // Claiming the free spin also puts the saved play time back to zero, from where the ten
    // minutes are counted anew.
    EXPECT_EQ(SaveManager::GetString(timed::keys::kTimedRewardsPlayTime), "0");
    spin->Spin();
    Run(6);
    EXPECT_EQ(Cash() + Gold(), under.amount) << "the countdown runs again";
}

TEST_F(SpinTest, AWatchedVideoGivesOneRoundThatStillRestartsTheCountdown) {
    // The third video is there to be watched, so the refusal at the end comes from the cooldown
    // and not from a lack of videos.
    Videos({Show::CloseEarly, Show::Watch, Show::Watch});
    spin->WatchAdForExtraSpin();
    Run(0.5f);
    EXPECT_EQ(wheelPart->FreeRounds(), 0);
    EXPECT_EQ(SaveManager::GetString(SpinReward::AD_SPIN_SAVE_KEY), "") << "a skipped video starts no cooldown";
    spin->WatchAdForExtraSpin();
    Run(0.5f);
    EXPECT_EQ(wheelPart->FreeRounds(), 1);
    EXPECT_FALSE(spin->watchAdButtonGO->activeSelf()) << "hidden while a round waits";
    Run(30);  // a minute has not passed: no second video
    // Barely half a minute has been played, so it is the earned round that lets this spin start.
    spin->Spin();
    Run(6);
    EXPECT_EQ(wheelPart->FreeRounds(), 0);
    EXPECT_GT(Cash() + Gold(), 0);
    EXPECT_TRUE(spin->watchAdButtonGO->activeSelf());
    EXPECT_FALSE(spin->watchAdButtonGO->Get<ui::Button>()->interactable) << "on cooldown";
    // The wait of 30 seconds and the spin of 6 leave just under 24 of the cooldown's 60.
    EXPECT_EQ(spin->watchAdCooldownLabel->text(), "24");
    spin->WatchAdForExtraSpin();
    Run(0.5f);
    EXPECT_EQ(wheelPart->FreeRounds(), 0);
}

TEST_F(SpinTest, TheReelFallbackClaimsTheFreeSpinAndSavesItsCash) {
    // With no wheel attached, Spin falls back to the text reels, which need their labels in
    // odulTexts.
    spin->miniGameController = {};
    for (int i = 0; i < 30; ++i)
        spin->odulTexts.push_back(Object::Create("Reel" + std::to_string(i))->Add<ui::Label>());
    Run(600);
    spin->Spin();
    spin->Spin();
    Run(4);
    EXPECT_GT(spin->kazanilanOdul, 0);
    EXPECT_EQ(Cash(), spin->kazanilanOdul) << "one payout for two presses";
    EXPECT_FALSE(TimedRewards::instance->CanClaimSpin());
    EXPECT_EQ(SaveManager::GetString(timed::keys::kTimedRewardsPlayTime), "0");
}

TEST_F(SpinTest, ClockCountdownsReadTheirStoredStartsAndBadOnesAreReadyAtOnce) {
    TimedRewards& rewards = *TimedRewards::instance;
    struct Case {
        std::string stored;
        double left;
    };
    int64_t now = Time::UtcMilliseconds();
    // The countdown is 600 seconds long: a start 590 seconds ago leaves 10, and one that cannot be
    // read leaves none.
    const Case cases[] = {
        {timed::RoundTrip(now - 590000), 10},
        {"not a time", 0},
        {timed::RoundTrip(now + 3600000), 600},  // the clock was set back: a full countdown, no more
    };
    for (const Case& c : cases) {
        SaveManager::SetString(timed::keys::kTimedRewardsTimeWeapon, c.stored);
        // Start is called by hand for each stored value, so the flag left by the case before has
        // to be cleared first.
        rewards.canClaim_Weapon = false;
        rewards.Start();
        // A countdown that is ready may stand below zero, hence the floor before the comparison.
        EXPECT_NEAR(std::max(0.0, rewards.timer_Weapon), c.left, 0.05) << c.stored;
    }
    Run(0.1f);
    EXPECT_EQ(IntegrationTimedRewards::Static->timeString_Weapon.substr(0, 5), "00:09");
}

TEST_F(SpinTest, PlayTimeBelongsToTheAccountThatEarnedIt) {
    TimedRewardsPlayTimeRunner& runner = TimedRewardsPlayTimeRunner::Get();
    // The tolerance of half a second covers the 0.2 seconds already played in the constructor.
    Run(100);
    runner.Refresh();
    EXPECT_NEAR(TimedRewardsPlayTimeRunner::ParseSeconds(SaveManager::GetString(timed::keys::kTimedRewardsPlayTime)),
                100, 0.5);
    // With another account name, Refresh takes the stored 12.5 seconds instead of carrying the
    // hundred or so already counted over to the new account.
    runner.account = "someone else";
    SaveManager::SetString(timed::keys::kTimedRewardsPlayTime, "12.5");
    runner.Refresh();
    EXPECT_FLOAT_EQ(runner.GetAccumulatedTime(), 12.5f);
    // "nan" deserves its own case because a plain check for values below zero lets it through.
    for (const char* bad : {"", "lots", "-4", "nan"})
        EXPECT_EQ(TimedRewardsPlayTimeRunner::ParseSeconds(bad), 0) << bad;
}

TEST_F(SpinTest, OpeningTheScreenRingsTheCasinoOverTheClick) {
    // The clips stay loaded between tests in one process, so they are loaded only when absent.
    if (!AudioClip::Exists("ui_press")) AudioClip::LoadLibrary(FRONTVEIL_SOUNDS_DIR);
    Ref<SoundController> sound(&SoundController::Furnish(*Object::Create("Sound")));
    engine.Frame();
    spin->SpinEkraniAc();
    EXPECT_TRUE(spin->spinEkrani->activeSelf());
    EXPECT_TRUE(sound->audioSources[0]->isPlaying()) << "the click";
    // The two sounds use separate sources, so starting the second does not cut off the first.
    EXPECT_TRUE(sound->audioSources[1]->isPlaying()) << "the casino, over it";
    Audio::StopAll();
}

}  // namespace
}  // namespace fv
