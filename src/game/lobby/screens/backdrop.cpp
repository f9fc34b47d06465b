#include "game/lobby/screens/backdrop.h"

#include "engine/base/log.h"
#include "engine/content/map.h"
#include "engine/os/folders.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "game/lobby/mouse_rotation.h"
#include "game/match/dressing/scene_dressing.h"

namespace fv::lobby {

namespace {

constexpr const char* kBackdropMap = "street";
constexpr const char* kMascot = "figures/soldier";
constexpr Vec3 kFlagAt{-1, 0.15f - 4.75f, 5.0f};  // on the backdrop map, before the lamp across the road
constexpr float kFlagScale = 1.5f;

Ref<Object> highLevelEffects;

/// A looping effect at `at`, under `parent`, inactive until the graphics level shows it.
void AddEffect(Transform& parent, const char* effectName, Vec3 at, Vec3 turn = Vec3(0)) {
    EffectPtr effect = ParticleEffects::Find(effectName);
    if (!effect) return log::Warn("[Menu] no effect {}", effectName);
    Ref<Object> o = Object::Create(effectName, &parent);
    o->transform().SetPositionAndRotation(at, Euler(turn));
    o->AddWith<ParticleSystem>([&](ParticleSystem& p) {
        p.effect = effect;
        p.playOnAwake = true;
    });
    o->SetActive(false);
}

/// Keeps the map's sky and light for a renderer that starts after the menu (the driver makes one
/// only when a picture is asked for).
class BackdropEnvironment : public Component {
public:
    Environment environment;
    void Update() override {
        if (applied_ || !Renderer::Current()) return;
        Renderer::Current()->environment = environment;
        applied_ = true;
    }

private:
    bool applied_ = false;
};

}  // namespace

Ref<Object> HighLevelEffects() {
    return highLevelEffects;
}

void BuildMenuBackdrop(SceneBuild& build) {
    build.Then([] {
        try {
            content::ModelLibrary library(DataRoot::Path() + "/models");
            content::MapDef map = content::LoadMap(DataRoot::Path() + "/maps/" + kBackdropMap + ".json", library);
            content::LoadedMap loaded = content::BuildMap(map, library, Renderer::Current());
            loaded.root->AddWith<BackdropEnvironment>(
                [&](BackdropEnvironment& e) { e.environment = map.settings.environment; });

            Vec3 at{0, 2, -10};
            Vec3 turn{10, 0, 0};
            for (const auto& m : loaded.markers)
                if (m.kind == "camera" && m.name == "Preview") at = m.at, turn = m.turn;
            Ref<Object> cameraObject = Object::Create("MenuCamera");
            cameraObject->SetTag("MainCamera");
            cameraObject->Add<Camera>().fieldOfView = 50;
            cameraObject->transform().SetPosition(at);
            cameraObject->transform().SetRotation(Euler(turn));

            // The mascot stands to the right of the view, facing the player.
            float yaw = turn.y * kDegToRad;
            Vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
            Vec3 right{std::cos(yaw), 0, -std::sin(yaw)};
            Vec3 feet = at + forward * 5.5f + right * 2.4f;
            feet.y = at.y - 1.7f;
            Ref<Object> mascot = content::SpawnModel(library.Built(kMascot), nullptr, "maskot");
            mascot->transform().SetPosition(feet);
            mascot->transform().SetRotation(Euler(0, turn.y + 160, 0));
            // A finger on the view turns the figure; at the middle of the screen it faces the player.
            mascot->AddWith<MouseRotationScript>([&](MouseRotationScript& r) { r.middleYaw = turn.y + 180; });

            // The player's country flies over the far pavement, facing the camera, its cloth in the
            // open middle of the view between the panels on every screen shape: a tall pole, most of
            // it below the pavement.
            Ref<FlagSystem> flags(&Object::Create("FlagSystem")->Add<FlagSystem>());
            Ref<Object> pole = RaiseFlagPole("MenuFlag", kFlagAt, {0, turn.y, 0}, *flags);
            pole->transform().SetLocalScale(Vec3(kFlagScale));

            // What only the high graphics level shows: steam from a drain in the road and motes of
            // dust in the sunlight before the camera.
            Ref<Object> effects = highLevelEffects = Object::Create("HighLevelEffects");
            Vec3 drain = at + forward * 22.f - right * 1.5f;
            drain.y = feet.y;
            AddEffect(effects->transform(), "street_steam", drain);
            AddEffect(effects->transform(), "sun_motes", at + forward * 4.5f + Vec3(0, 0.2f, 0), {0, turn.y, 0});
        } catch (const std::exception& e) {
            log::Warn("[Menu] no backdrop: {}", e.what());
        }
    });
}

}  // namespace fv::lobby
