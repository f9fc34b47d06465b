// A map scene as a match loads it: the bots' nav mesh lies over that arena and knows its walls.
#include "engine/animation/library.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/os/folders.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "game/match/map/map_scene.h"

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
