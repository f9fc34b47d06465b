#pragma once
// The nine level scenes "Single0" to "Single8", three campaign levels each, built from
// data/campaign/single<N>.json and its map: checkpoints, monster pools, spawner chains, doors,
// traps, water, pick-ups, the soldier and the level's screens.
#include "engine/scene/scenes.h"

namespace fv {

namespace content {
struct LoadedMap;
}

inline constexpr int kFirstLevelSceneIndex = 40;  // after the arenas, which start at 20

/// The walkable ground of a level from its map's colliders. The scene's own objects are not in
/// the physics world until it has loaded, so the mesh is made from the boxes the map reports.
bool BuildLevelNavMesh(const content::LoadedMap& map);

void BuildLevelScene(SceneBuild& build, int scene);
/// Registers the level scenes and the monster templates.
void RegisterLevelScenes();

}  // namespace fv
