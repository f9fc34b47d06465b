#include "game/match/dressing/scene_dressing.h"

#include "engine/base/log.h"
#include "engine/content/map.h"
#include "engine/content/model.h"
#include "engine/os/folders.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/controls.h"
#include "game/core/save_manager.h"
#include "game/lobby/countries.h"
#include "game/lobby/save_keys.h"
#include "game/player/templates/soldier_dress.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace fv {

namespace {

constexpr const char* kFlagMarker = "Flag";
constexpr const char* kFlagPole = "kit/flagpole";
constexpr float kPoleHeight = 7.6f;
constexpr float kFlareSize = 1.6f;
constexpr Vec2 kClothSize{1.8f, 1.2f};  // the kit pole's cloth

/// A soft round spot, white, fading to nothing at its rim: the flare's picture.
std::shared_ptr<Texture> FlareTexture() {
    static std::shared_ptr<Texture> texture;
    if (texture) return texture;
    constexpr int kSize = 64;
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float d = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            float a = std::pow(1 - d, 1.6f);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    texture = std::make_shared<Texture>(kSize, kSize, std::move(rgba));
    texture->name = "Flare";
    texture->repeat = false;
    return texture;
}

/// A flat rectangle facing -z, its texture the right way up from corner to corner.
std::shared_ptr<Mesh> RectangleMesh(const char* name, float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    float w = width / 2, h = height / 2;
    Vec3 normal{0, 0, -1};
    mesh->vertices = {{{-w, h, 0}, normal, {0, 0}},
                      {{w, h, 0}, normal, {1, 0}},
                      {{w, -h, 0}, normal, {1, 1}},
                      {{-w, -h, 0}, normal, {0, 1}}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

content::ModelLibrary& Library() {
    static content::ModelLibrary library(DataRoot::Path() + "/models");
    return library;
}

std::shared_ptr<Material> FlagMaterial() {
    auto material = std::make_shared<Material>("Flag");
    material->doubleSided = true;
    material->transparent = true;  // the flag pictures have clear margins
    return material;
}

}  // namespace

Ref<Object> RaiseFlagPole(const std::string& name, Vec3 at, Vec3 turn, FlagSystem& flags) {
    // A scene that is still being built wakes its components only once it has loaded.
    if (!flags.flagMaterial) flags.flagMaterial = FlagMaterial();
    Ref<Object> pole = content::SpawnModel(Library().Built(kFlagPole), nullptr, name);
    pole->transform().SetPositionAndRotation(at, Euler(turn));
    if (Transform* cloth = FindPart(pole->transform(), "Flag"))
        if (auto renderer = cloth->gameObject().Get<MeshRenderer>()) {
            // The kit's cloth is a painted box; the flag's picture needs corners that span it whole.
            renderer->mesh = RectangleMesh("FlagCloth", kClothSize.x, kClothSize.y);
            renderer->materials.assign(1, flags.flagMaterial);
            renderer->castShadows = false;
        }
    Ref<Object> solid = Object::Create("Collider", &pole->transform());
    solid->transform().SetLocalPosition({0, kPoleHeight / 2, 0});
    solid->SetTag("Metal");
    solid->AddWith<BoxCollider>([](BoxCollider& box) {
        box.SetSize({0.3f, kPoleHeight, 0.3f});
        box.SetMaterial({.name = "Metal"});
    });
    return pole;
}

namespace {

void LightFlare(const content::Marker& m, Transform& at) {
    auto material = std::make_shared<Material>("Flare");
    material->unlit = true;
    material->transparent = true;
    material->doubleSided = true;
    material->SetMainTexture(FlareTexture());
    material->SetColor(Color{m.colour.r, m.colour.g, m.colour.b, 0.4f});
    Ref<Object> flare = Object::Create("Flare", &at);
    flare->AddWith<MeshRenderer>([&](MeshRenderer& r) {
        r.mesh = RectangleMesh("Flare", kFlareSize, kFlareSize);
        r.materials = {material};
        r.castShadows = false;
    });
    flare->AddWith<lensManager>([&](lensManager& l) {
        l.lightMaterial = material;
        l.col = m.colour;
    });
}

}  // namespace

// ---- FlagSystem ----

void FlagSystem::Awake() {
    Static = Ref<FlagSystem>(this);
    if (!flagMaterial) flagMaterial = FlagMaterial();
}

void FlagSystem::Start() {
    FlagYerlestir();
}

void FlagSystem::FlagYerlestir() {
    const auto& countries = lobby::Countries::All();
    if (countries.empty() || !flagMaterial) return;
    ulkeInt = SaveManager::GetInt(lobby::keys::kUlkeInt, 0);
    // The saved number comes from an old profile as readily as from the picker.
    if (ulkeInt < 0 || ulkeInt >= static_cast<int>(countries.size())) ulkeInt = 0;
    std::shared_ptr<Texture>& texture = flags_[ulkeInt];
    if (!texture) {
        const std::string& code = countries[static_cast<size_t>(ulkeInt)].flag;
        auto image = ui::LoadImage(DataRoot::Path() + "/flags/" + code + ".png");
        if (!image || image->width == 0) return log::Warn("[Flags] no picture of the flag {}", code);
        texture = std::make_shared<Texture>(image->width, image->height, image->rgba);
        texture->name = "Flag " + code;
        texture->repeat = false;
    }
    flagMaterial->SetColor(Color{1, 1, 1, 1});
    flagMaterial->SetMainTexture(texture);
}

// ---- lensManager ----

float FlareAlpha(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.f, 1.f);
}

void lensManager::Start() {
    // Drawn from the lamp's place rather than the game's random source, so that dressing the
    // arena leaves a seeded match as it was.
    Vec3 p = transform().position();
    std::minstd_rand draw(static_cast<uint32_t>(std::hash<float>{}(p.x * 31 + p.y * 17 + p.z)) | 1u);
    std::uniform_real_distribution<float> unit(0, 1);
    valueToGo = originValue + 0.3f + 0.3f * unit(draw);
    t = 0.1f + 0.9f * unit(draw);
}

void lensManager::Update() {
    col.a = FlareAlpha(originValue, valueToGo, t);
    if (lightMaterial) lightMaterial->SetColor(Color{col.r, col.g, col.b, col.a});
    t += Time::deltaTime();
    if (t > 1) {
        t = 0;
        std::swap(originValue, valueToGo);
    }
}

void lensManager::LateUpdate() {
    // A flat flare turned to the camera reads as a glow from every side.
    if (Camera* camera = Camera::Main()) {
        Vec3 to = transform().position() - camera->transform().position();
        if (glm::length(to) > 0.01f) transform().SetRotation(LookRotation(glm::normalize(to)));
    }
}

// ---- The arena ----

void DressArena(const std::vector<content::Marker>& markers, const std::vector<Ref<Transform>>& markerObjects) {
    Ref<FlagSystem> flags;
    for (size_t i = 0; i < markers.size(); ++i) {
        const content::Marker& m = markers[i];
        if (m.kind == "light" && i < markerObjects.size() && markerObjects[i]) LightFlare(m, *markerObjects[i]);
        if (m.name.rfind(kFlagMarker, 0) != 0) continue;
        if (!flags) flags = Ref<FlagSystem>(&Object::Create("FlagSystem")->Add<FlagSystem>());
        Guard("the arena's flag pole", [&] { RaiseFlagPole(m.name, m.at, m.turn, *flags); });
    }
}

}  // namespace fv
