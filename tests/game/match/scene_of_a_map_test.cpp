// A map scene as a match loads it: the bots' nav mesh lies over that arena and knows its walls, the
// round's kills reach its reward counters, and its reward effects are drawn over the screens.
#include "engine/animation/library.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/os/folders.h"
#include "engine/particles/effect.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "game/match/effects/particle_manager.h"
#include "game/match/hud/reward_system.h"
#include "game/match/map/map_scene.h"
#include "game/player/network/player_network.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

TEST(MapScene, TheNavMeshKnowsTheArenasFence) {
    DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
    AnimationLibrary::LoadFolder(DataRoot::File("animations"));
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
    RegisterMapScenes();
    Scenes::Load("Ice Town");
    for (int i = 0; i < 5; ++i) engine.Frame();
    ASSERT_TRUE(NavMesh::exists());

    // From a spawn of team B to the snow beyond the east fence there is no way through it.
    NavMeshHit from, beyond;
    ASSERT_TRUE(NavMesh::SamplePosition({-1.5f, 0.1f, 26}, from, 2));
    ASSERT_TRUE(NavMesh::SamplePosition({26.5f, 0, 3}, beyond, 2));
    NavMeshPath path;
    NavMesh::CalculatePath(from.position, beyond.position, kAllAreas, path);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(path.corners.back().x, 20.3f) << "the way ends at the fence, not past it";
    // Inside, the way runs round the low wall north of the yard rather than through it.
    NavMesh::CalculatePath(from.position, {20, 0, 16}, kAllAreas, path);
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the wall";
}

TEST(MapScene, KillsReachTheRoundsTableAndItsRewardEffectsAreDrawnOverTheScreens) {
    DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
    AnimationLibrary::LoadFolder(DataRoot::File("animations"));
    ParticleEffects::LoadFolder(DataRoot::File("particles"));
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
    RegisterMapScenes();
    Scenes::Load("Ice Town");
    for (int i = 0; i < 3; ++i) engine.Frame();

    ASSERT_TRUE(RewardSystem::Static) << "the round's table reads its counts from here";
    SoldierNews::comboCheck.Raise();
    SoldierNews::comboCheck.Raise();
    EXPECT_EQ(RewardSystem::Static->killSayisi, 2);
    EXPECT_EQ(RewardSystem::Static->doubleSayisi, 1);

    ParticleManager& effects = *ParticleManager::Static;
    ASSERT_TRUE(effects.particleCamera);
    Camera& camera = *effects.particleCamera;
    EXPECT_TRUE(camera.overUi);
    EXPECT_FALSE(camera.enabled()) << "nothing to draw yet";
    for (const Ref<ParticleSystem>& s : {effects.cash, effects.confetti, effects.killCashParticle,
                                         effects.recoveryParticle, effects.levelUpParticle}) {
        int layer = s->gameObject().layer();
        EXPECT_TRUE(camera.cullingMask & layers::Bit(layer));
        EXPECT_FALSE(Camera::Main()->cullingMask & layers::Bit(layer) &&
                     glm::distance(s->transform().position(), Camera::Main()->transform().position()) <
                         Camera::Main()->farClip)
            << "the world's camera never sees them";
    }
    // Over a point of the screen (from the top left), in front of the camera that draws them.
    Vec2 size = camera.PixelSize();
    effects.PlaceOnScreen(effects.cash, {size.x * 0.6f, size.y * 0.3f});
    Vec3 shown = camera.WorldToScreenPoint(effects.cash->transform().position());
    EXPECT_NEAR(shown.x, size.x * 0.6f, 1);
    EXPECT_NEAR(shown.y, size.y * 0.7f, 1) << "from the bottom";
    EXPECT_GT(shown.z, 0);
    effects.Cash();
    engine.Frame();
    EXPECT_TRUE(camera.enabled()) << "on while an effect shows";
    for (int i = 0; i < 60 * 4; ++i) engine.Frame();
    EXPECT_FALSE(camera.enabled()) << "and off once it has gone";
}

TEST(MapScene, EveryArenaHasItsMenuPictureFromTheBuild) {
    DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
    RegisterMapScenes();
    for (const char* arena : {"Street", "Ice Town", "Rust Harbour", "Dust Outpost", "Foundry", "Timber Camp"}) {
        std::string picture = MapPreviewPicture(arena);
        ASSERT_FALSE(picture.empty()) << arena;
        EXPECT_GE(ui::LoadImage(picture)->width, 320) << picture;
    }
    EXPECT_EQ(MapPreviewPicture("Atlantis"), "");
}

}  // namespace
}  // namespace fv
