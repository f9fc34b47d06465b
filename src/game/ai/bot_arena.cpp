/*
 * Builds a bot arena in the current scene: map, nav mesh, then a match with its spawn points and
 * spawner on one object. The order matters, as the mesh is made from the physics of the built map
 * and the bots come last.
 */
#include "game/ai/bot_arena.h"

#include "engine/content/map.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/os/folders.h"
#include "engine/physics/physics.h"
#include "game/ai/ai_rules.h"
#include "game/ai/networked_spawner.h"

namespace fv {

BotArena BuildBotArena(const std::string& arena, bool spawnNow) {
    content::ModelLibrary library(DataRoot::File("models"));
    auto map = content::LoadMap(DataRoot::File("maps/" + arena + ".json"), library);
    auto loaded = content::BuildMap(map, library);
    // Brings physics up to date with the objects just placed, since the nav mesh is built from it.
    Physics::SyncTransforms();
    NavMesh::BuildFromPhysics();

    auto root = Object::Create("BotMatch");
    auto& match = root->Add<LocalBotMatch>();
    for (auto& m : loaded.markers) {
        if (m.kind != "spawn") continue;
        auto point = Object::Create(m.name, &root->transform());
        point->transform().SetPosition(m.at);
        (m.team == "A" ? match.teamASpawnPoints : match.teamBSpawnPoints).emplace_back(&point->transform());
    }
    auto& spawner = root->Add<RilvexAI::Networked_Spawner>();
    BotArena out{Ref<LocalBotMatch>(&match), Ref<RilvexAI::Networked_Spawner>(&spawner)};
    if (spawnNow) {
        match.AIRespawn();
        for (int slot : RilvexAI::SpawnOrder(1)) spawner.CreateMod(RilvexAI::SlotTeam(slot), slot);
    }
    return out;
}

}  // namespace fv
