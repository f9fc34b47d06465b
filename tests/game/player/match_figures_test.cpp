// The figures a match shows are built once, as its scene loads: a bot of either side wears the
// meshes of the side's built body and the built weapons rather than copies built mid-fight.
#include "engine/animation/library.h"
#include "engine/os/folders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/ai/templates/bot_template.h"
#include "game/player/templates/soldier_dress.h"
#include "game/player/weapon_looks.h"
#include "game/player/weapon_table.h"

#include <gtest/gtest.h>

#include <set>

namespace fv {
namespace {

void CollectMeshes(const content::BuiltPart& part, std::set<const Mesh*>& out) {
    if (part.mesh) out.insert(part.mesh.get());
    for (const auto& child : part.children) CollectMeshes(child, out);
}

TEST(MatchFiguresTest, ABotOfEitherSideWearsTheModelsBuiltForTheMatch) {
    DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
    AnimationLibrary::LoadFolder(DataRoot::File("animations"));
    RegisterBotTemplates();
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60)};
    BuildMatchFigures();
    for (int team : {1, 2}) {
        std::set<const Mesh*> built;
        CollectMeshes(TeamBody(team).root, built);
        for (int g = 0; g < WeaponTable::kWeapons; ++g) CollectMeshes(BuiltModelFile(WeaponModelFile(g)).root, built);
        auto bot = Object::Instantiate(team == 1 ? kSoldierATemplate : kSoldierBTemplate, {0, 0, 0});
        Transform* figure = FindPart(bot->transform(), "figure");
        ASSERT_NE(figure, nullptr) << team;
        auto renderers = figure->gameObject().GetAllInChildren<MeshRenderer>(true);
        ASSERT_FALSE(renderers.empty()) << team;
        for (const auto& r : renderers) EXPECT_TRUE(built.contains(r->mesh.get())) << team << " " << r->mesh->name;
        Object::Destroy(bot);
        engine.Frame();
    }
}

}  // namespace
}  // namespace fv
