// The bestiary: every monster kind standing on its plinth in rows of seven, one row per camera,
// where the kinds are looked at while they are made (the practice range does the same for the
// soldier). The pictures are shown as they are, so nothing but the monsters and their stage is in them.
#include "engine/content/map.h"
#include "engine/os/folders.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "game/ai/monsters/monster_template.h"

namespace fv {

namespace {

constexpr int kPerRow = 7;

/// Lets the monsters out once the scene has woken, and shows each row in turn, three seconds each.
class BestiaryStage : public Component {
public:
    std::vector<Ref<Object>> monsters;
    void Start() override {
        for (auto& m : monsters)
            if (m) m->SetActive(true);
        StartRoutine(Rows(), "Rows");
    }
    Routine Rows() {
        for (int row = 0;; row = (row + 1) % 4) {
            std::string name = "Row" + std::to_string(row);
            for (auto& camera : Object::FindObjectsOfType<Camera>(true))
                camera->SetEnabled(camera->gameObject().name() == name);
            co_await Seconds(3);
        }
    }
};

void BuildBestiary(SceneBuild&) {
    content::ModelLibrary library(DataRoot::File("models"));
    auto map = content::LoadMap(DataRoot::File("campaign/maps/bestiary.json"), library);
    content::BuildMap(map, library);
    const MonsterKinds& kinds = MonsterKinds::Get();
    auto& stage = Object::Create("Bestiary")->Add<BestiaryStage>();
    for (const MonsterKind& kind : kinds.kinds) {
        int row = kind.type / kPerRow, column = kind.type % kPerRow;
        Vec3 at{static_cast<float>(row) * 25 + (static_cast<float>(column) - 3) * 2.6f, 0, 0};
        auto monster = Object::Create(kind.name);
        monster->SetActive(false);
        monster->transform().SetPositionAndRotation(at, Euler({0, 180, 0}));
        BuildMonster(*monster, kind);
        stage.monsters.push_back(monster);
    }
}

}  // namespace

void RegisterBestiaryScene(int index) {
    Scenes::Register(index, "Bestiary", BuildBestiary);
}

}  // namespace fv
