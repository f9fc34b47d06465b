/*
 * Checks that the sound player has its clips and shares its audio sources correctly. Furnish sets
 * up the player on a new object and one frame runs before each test looks at it. One-shots go to a
 * free source first and then to the second, while music fades run as routines that change
 * backgroundSoundVolume as frames pass. The clip library is shared by the process, so it is loaded
 * once, and playing sounds are stopped after each test.
 */
#include "game/core/sound_controller.h"
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

struct SoundControllerTest : ::testing::Test {
    SoundControllerTest() {
        // One known clip stands for the whole library: if it exists, an earlier test has already
        // loaded the rest.
        if (!AudioClip::Exists("ui_press")) AudioClip::LoadLibrary(FRONTVEIL_SOUNDS_DIR);
        player = SoundController::Furnish(*Object::Create("Sound"));
        engine.Frame();
    }
    ~SoundControllerTest() override { Audio::StopAll(); }
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<SoundController> player;
};

TEST_F(SoundControllerTest, EveryClipOfThePlayerIsInTheLibrary) {
    using C = SoundController;
    // Pointers to members let one loop check every listed field. The list is kept by hand, so a
    // new clip field goes unchecked until it is added here.
    for (ClipRef C::* field : {&C::clickSound,
                               &C::negative,
                               &C::registerCash,
                               &C::ammoPickUp,
                               &C::armorPickUp,
                               &C::health,
                               &C::rank,
                               &C::rankStarDown,
                               &C::casino,
                               &C::coinSeveral,
                               &C::hitmarker,
                               &C::hitmarker_head,
                               &C::gem,
                               &C::tutor,
                               &C::screenshot,
                               &C::victory,
                               &C::defeat,
                               &C::draw,
                               &C::kill,
                               &C::armory,
                               &C::equip,
                               &C::roundEnd,
                               &C::time,
                               &C::lvlUp,
                               &C::odul,
                               &C::headShot,
                               &C::firstBlood,
                               &C::hediye,
                               &C::spin,
                               &C::metalHit,
                               &C::upgrade,
                               &C::upgradeFailed,
                               &C::openingCase,
                               &C::spray,
                               &C::gameOver,
                               &C::zafer,
                               &C::singleplayerEnd,
                               &C::coinHitSound}) {
        EXPECT_TRUE((*player).*field);
    }
    for (auto* clips : {&player->kills, &player->starts}) {
        // Checked first because the loop below would pass on an empty list without testing
        // anything.
        EXPECT_FALSE(clips->empty());
        for (auto& clip : *clips) EXPECT_TRUE(clip);
    }
    for (auto& clip : player->combolar) EXPECT_TRUE(clip);
    for (auto& clip : player->sayac) EXPECT_TRUE(clip);
    EXPECT_NE(player->gameOver, player->defeat) << "a lost level is not a lost round";
}

TEST_F(SoundControllerTest, OneShotsTakeTheFreeSourceAndLayerOnTheSecond) {
    // The click takes source 0; the victory sound then finds it busy and plays on source 1, so
    // both are heard together.
    player->PlayClickSound();
    EXPECT_TRUE(player->audioSources[0]->isPlaying());
    EXPECT_FALSE(player->audioSources[1]->isPlaying());
    player->PlayVictory();
    EXPECT_TRUE(player->audioSources[1]->isPlaying());

    // With one source left, the victory sound takes it and the click that follows has nowhere to
    // go.
    player->audioSources.resize(1);
    player->audioSources[0]->Stop();
    player->PlayVictory();
    player->PlayClickSound();  // dropped: a single busy source is never cut short
    EXPECT_TRUE(player->audioSources[0]->isPlaying());
}

TEST_F(SoundControllerTest, TheEffectsVolumeReachesEverySource) {
    player->SesAyarlari(0);
    EXPECT_EQ(player->audioSources[0]->volume, 0);
    // The volume is also readable without the player, through the static EffectsVolume.
    EXPECT_EQ(SoundController::EffectsVolume(), 0);
}

TEST_F(SoundControllerTest, ANewMusicFadeReplacesTheRunningOne) {
    player->kayitliVolume = 0.5f;
    player->backgroundSoundVolume = 0.25f;
    player->BackgroundMusic_Singleplayer(true);
    // Called in the same frame as the fade in, which is therefore still running and has to be
    // replaced. Two live fades would pull the volume in opposite directions.
    player->BackgroundMusic_Singleplayer(false);
    for (int i = 0; i < 120; ++i) engine.Frame();
    // The fade out ends only once the volume has gone below zero, so the final value is slightly
    // negative rather than exactly 0.
    EXPECT_LT(player->backgroundSoundVolume, 0) << "the fade out ran to its end";
    // Counts routines in the whole world, so a forgotten fade in would show up here too.
    EXPECT_EQ(engine.world().RoutineCount(), 0u) << "and no fade is left running";
}

}  // namespace
}  // namespace fv
