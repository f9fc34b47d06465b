// Every clip that the soldiers, the bots and the match's effects ask for by name is in the sound
// library, and every particle effect they name exists: a renamed recipe or a missing one shows here
// rather than as a silent shot in a match.
#include "engine/animation/library.h"
#include "engine/audio/audio.h"
#include "engine/audio/source.h"
#include "engine/os/folders.h"
#include "engine/particles/effect.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "game/ai/enemy_presentation.h"
#include "game/ai/mob.h"
#include "game/ai/templates/bot_template.h"
#include "game/match/effects/particle_manager.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "game/player/templates/soldier_template.h"
#include "game/player/weapon_table.h"

#include <gtest/gtest.h>

#include <set>

namespace fv {
namespace {

using namespace RilvexAI;

// Loads the sounds, animations and particles and registers the templates before each test, because
// the tests instantiate soldiers and bots by template and then look up what those objects refer
// to.
struct NamedSoundsTest : testing::Test {
    NamedSoundsTest() {
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        // One known clip stands for the whole library: if it exists, an earlier test in this
        // process has loaded the sounds and they are not loaded again.
        if (!AudioClip::Exists("ui_press")) AudioClip::LoadLibrary(FRONTVEIL_SOUNDS_DIR);
        AnimationLibrary::LoadFolder(DataRoot::File("animations"));
        ParticleEffects::LoadFolder(DataRoot::File("particles"));
        RegisterSoldierTemplate();
        RegisterBotTemplates();
    }
    // The destructor body runs before the members are destroyed, so playback stops while the
    // engine still exists.
    ~NamedSoundsTest() override { Audio::StopAll(); }
    Engine engine{std::make_unique<SimulatedClock>()};
};

TEST_F(NamedSoundsTest, EveryWeaponFiresASoundOfItsOwn) {
    const WeaponTable& table = Weapons();
    std::set<std::string> heard;
    for (int i = 0; i < WeaponTable::kWeapons; ++i) {
        const WeaponStats& weapon = table.At(i);
        EXPECT_TRUE(AudioClip::Exists(weapon.sound)) << weapon.name << " fires " << weapon.sound;
        // insert reports false for a name already in the set, so two weapons that share a clip
        // fail here even though the clip exists.
        EXPECT_TRUE(heard.insert(weapon.sound).second) << weapon.name << " sounds like another weapon";
    }
    // The knife is held outside the indexed weapons, so the loop does not reach it.
    EXPECT_TRUE(AudioClip::Exists(table.knife.sound)) << table.knife.sound;
}

TEST_F(NamedSoundsTest, TheSoldierCarriesEverySoundItPlays) {
    auto soldier = Object::Instantiate(kSoldierTemplate);
    auto network = soldier->Get<PlayerNetwork>();
    ASSERT_TRUE(network);
    EXPECT_TRUE(network->playerAudio && network->walkingAudio);
    for (auto* clips :
         {&network->hitSound, &network->walkingSounds, &network->walkingSoundsWater, &network->ladderSounds}) {
        // An empty list would let the loop below pass without checking a single clip, so it is
        // ruled out first.
        ASSERT_FALSE(clips->empty());
        for (const ClipRef& clip : *clips) EXPECT_TRUE(clip);
    }
    auto weapons = soldier->Get<PlayerWeapons>();
    int sets = 0;
    for (auto* list : {&weapons->primaryWeapons, &weapons->secondaryWeapons, &weapons->specialWeapons}) {
        for (const auto& set : *list) {
            ++sets;
            EXPECT_TRUE(set->fireSound && set->reloadSound && set->takeInSound) << "weapon " << set->gunID;
        }
    }
    // The three lists together must hold one set more than the table has indexed weapons. This
    // catches a set that is missing altogether, which the sound checks in the loop cannot notice.
    EXPECT_EQ(sets, WeaponTable::kWeapons + 1);
}

TEST_F(NamedSoundsTest, ABotCarriesEverySoundItPlays) {
    // The two sides have templates of their own, so each is built and checked; the side is part of
    // the failure text.
    for (const char* side : {kSoldierATemplate, kSoldierBTemplate}) {
        auto bot = Object::Instantiate(side);
        auto sounds = bot->Get<Enemy_Sounds>();
        ASSERT_TRUE(sounds) << side;
        EXPECT_TRUE(sounds->spawn && sounds->hit && sounds->attack && sounds->death) << side;
        auto weapons = bot->GetAllInChildren<Enemy_Weapon>(true);
        // Without a weapon the next loop would have nothing to check and would pass.
        EXPECT_FALSE(weapons.empty()) << side;
        for (const auto& weapon : weapons) EXPECT_TRUE(weapon->fireSound) << side << " " << weapon->name();
    }
}

TEST_F(NamedSoundsTest, ASoldierHitOnItsOwnClientHearsIt) {
    auto soldier = Object::Instantiate(kSoldierTemplate);
    auto network = soldier->Get<PlayerNetwork>();
    engine.Frame();
    // Silence after a full frame is the baseline: it shows that the playing clip found below was
    // started by the damage call and not by spawning.
    EXPECT_FALSE(network->playerAudio->isPlaying());
    const float trap[] = {40, 0, 0, 0};
    network->DamageGhost(trap, {3, 0, 0});
    // No frame runs between the call and this check, so the sound has to start inside DamageGhost
    // itself.
    EXPECT_TRUE(network->playerAudio->isPlaying());
    EXPECT_EQ(network->playerAudio->clip, network->hitSound.front());
}

TEST_F(NamedSoundsTest, EveryParticleEffectOfTheMatchExists) {
    auto root = Object::Create("Effects");
    // Furnish gives the bare object the match's effects as children; the bot below brings the
    // particle systems of its own template.
    ParticleManager::Furnish(*root, 1);
    auto bot = Object::Instantiate(kSoldierATemplate);
    for (const Object* holder : {root.Get(), bot.Get()}) {
        // A system whose effect was not found holds an empty reference, and the name of its object
        // tells which one it is.
        for (const auto& system : holder->GetAllInChildren<ParticleSystem>(true))
            EXPECT_TRUE(system->effect) << system->gameObject().name();
    }
}

}  // namespace
}  // namespace fv
