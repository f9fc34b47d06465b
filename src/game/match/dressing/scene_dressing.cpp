#include "game/match/dressing/scene_dressing.h"

#include "engine/base/log.h"
#include "engine/content/map.h"
#include "engine/content/model.h"
#include "engine/os/folders.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/controls.h"
#include "engine/ui/localization.h"
#include "game/core/save_manager.h"
#include "game/economy/ads/ad_boards.h"
#include "game/economy/social/facebook_manager.h"
#include "game/lobby/countries.h"
#include "game/lobby/save_keys.h"
#include "game/match/dressing/dressing.h"
#include "game/match/rules/save_keys.h"
#include "game/player/templates/soldier_dress.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>

namespace fv {

namespace {

constexpr const char* kFlagMarker = "Flag";
constexpr const char* kPlayerBoardMarker = "PlayerBoard";
constexpr const char* kWaterMarker = "Water";
constexpr const char* kSayings[] = {"billboard.saying0", "billboard.saying1", "billboard.saying2", "billboard.saying3"};
constexpr float kPosterWidth = 3.16f, kPosterHeight = 1.76f;  // inside the board's frame
constexpr float kFaceOffset = 0.1f;                           // a poster's faces before and behind its middle
// The player's board: its name and saying stand between the picture and the right-hand post,
// centred there, and shrink to fit.
constexpr float kBoardTextAt = 0.6f, kBoardTextRoom = 1.0f;
constexpr float kBoardNameHeight = 0.3f, kBoardSayingHeight = 0.16f;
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

/// The line height at which `text` is at most `width` wide, and never above `height`.
float FittedHeight(const std::string& text, float height, float width) {
    std::shared_ptr<GlyphSource> glyphs = DefaultGlyphs();  // the world labels' own
    float ems = 0;
    for (char32_t c : DecodeUtf8(text))
        if (const Glyph* g = glyphs->Find(c)) ems += g->advance;
    return ems * height > width ? width / ems : height;
}

/// The player's face of the board: a dark ground with the picture in an amber frame on its left;
/// the name and the saying stand to its right as labels.
std::shared_ptr<Texture> PlayerBoardTexture(const ui::Image& picture) {
    constexpr int kWidth = 316, kHeight = 176, kFrame = 6, kSide = kHeight - 2 * 14;
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    auto put = [&](int x, int y, const uint8_t* c) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
        p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
    };
    const uint8_t ground[] = {0x1f, 0x24, 0x30}, amber[] = {0xe0, 0xa3, 0x2e};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) put(x, y, ground);
    int left = 14, top = 14;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            bool frame = x < kFrame || y < kFrame || x >= kSide - kFrame || y >= kSide - kFrame;
            if (frame || picture.width <= 0 || picture.height <= 0 ||
                picture.rgba.size() < static_cast<size_t>(picture.width) * picture.height * 4) {
                put(left + x, top + y, amber);
                continue;
            }
            int px = (x - kFrame) * picture.width / (kSide - 2 * kFrame);
            int py = (y - kFrame) * picture.height / (kSide - 2 * kFrame);
            put(left + x, top + y, &picture.rgba[(static_cast<size_t>(py) * picture.width + px) * 4]);
        }
    auto texture = std::make_shared<Texture>(kWidth, kHeight, std::move(rgba));
    texture->name = "PlayerBoard";
    texture->repeat = false;
    return texture;
}

/// Ripples of light on dark water, seamless along both axes, for a surface that flows.
std::shared_ptr<Texture> WaterTexture(Color tint) {
    constexpr int kSize = 64;
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4);
    constexpr float kTau = 6.2831853f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            // Broad swells crossed by a finer chop, so that the crests break instead of running as
            // stripes.
            float swell = std::sin(kTau * (v * 3 + 0.35f * std::sin(kTau * u * 2))) * 0.5f + 0.5f;
            float chop = std::sin(kTau * (u * 5 + v * 2 + 0.2f * std::sin(kTau * v * 4))) * 0.5f + 0.5f;
            float light = 0.82f + 0.2f * std::pow(swell, 6.0f) * (0.4f + 0.6f * chop) + 0.05f * chop;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            p[0] = static_cast<uint8_t>(std::min(1.f, tint.r * light) * 255);
            p[1] = static_cast<uint8_t>(std::min(1.f, tint.g * light) * 255);
            p[2] = static_cast<uint8_t>(std::min(1.f, tint.b * light) * 255);
            p[3] = 200;
        }
    auto texture = std::make_shared<Texture>(kSize, kSize, std::move(rgba));
    texture->name = "Water";
    return texture;
}

/// The size across of the map's water box that lies at `at`, if a box lies there.
std::optional<Vec2> WaterBoxUnder(const content::PartDef* blocks, Vec3 at) {
    if (!blocks) return std::nullopt;
    for (const content::ShapeDef& shape : blocks->shapes)
        if (shape.kind == content::ShapeKind::Box && glm::distance(shape.at, at) < 0.05f)
            return Vec2{shape.size.x, shape.size.z};
    return std::nullopt;
}

/// A surface of running water over the map's own: as large as the water box under the marker, or
/// `range` from its middle to each side.
void FlowingWater(const content::Marker& m, Transform& at, std::optional<Vec2> box) {
    auto material = std::make_shared<Material>("Water");
    material->transparent = true;
    material->SetMainTexture(WaterTexture(m.colour));
    material->SetColor(Color{1, 1, 1, 1});
    Ref<Object> surface = Object::Create("FlowingWater", &at);
    // Flat on the water: its upper face a hair above it, so the two never fight over the same depth.
    surface->transform().SetLocalPosition({0, 0.03f - kFaceOffset, 0});
    surface->transform().SetLocalRotation(Euler({90, 0, 0}));
    float side = 2 * std::max(0.5f, m.range);
    Vec2 size = box.value_or(Vec2{side, side});
    // The ripples keep their size on a longer stretch.
    material->SetTextureScale("_MainTex", size * (2 / side));
    surface->AddWith<MeshRenderer>([&](MeshRenderer& r) {
        r.mesh = PosterMesh(size);
        r.materials = {material};
        r.castShadows = false;
    });
    surface->AddWith<TextureOffset>([&](TextureOffset& t) {
        t._material = material;
        t.scrollSpeed = 0.12f;
    });
}

void PlayerBoard(const content::Marker& m) {
    Ref<Object> board = Object::Create(m.name);
    board->transform().SetPositionAndRotation(m.at, Euler(m.turn));
    auto material = std::make_shared<Material>("PlayerBoard");
    material->unlit = true;
    material->doubleSided = true;
    Ref<Object> face = Object::Create("Billboard", &board->transform());
    face->AddWith<MeshRenderer>([&](MeshRenderer& r) {
        r.mesh = PosterMesh({kPosterWidth, kPosterHeight});
        r.materials = {material};
        r.castShadows = false;
    });
    auto& pano = board->AddWith<OyuncuPano>([&](OyuncuPano& p) {
        p.billboard = face;
        p.oyuncuPanoMaterial = material;
        p.sozler.assign(std::begin(kSayings), std::end(kSayings));
    });
    // The name and the saying to the picture's right, on each face, reading from that face's side.
    for (float side : {-1.f, 1.f})
        for (bool saying : {false, true}) {
            Ref<Object> o = Object::Create(saying ? "Saying" : "Name", &face->transform());
            o->transform().SetLocalPosition(
                {kBoardTextAt * -side, saying ? -0.3f : 0.22f, side * (kFaceOffset + 0.02f)});
            o->transform().SetLocalRotation(Euler({0, side > 0 ? 180.f : 0.f, 0}));
            auto& label = o->AddWith<WorldLabel>([&](WorldLabel& l) {
                l.faceCamera = false;
                l.height = saying ? kBoardSayingHeight : kBoardNameHeight;
                l.color = saying ? Color::Hex(0xE0A32EFF) : Color::Hex(0xF3EEE2FF);
            });
            (saying ? pano.sayingLabels : pano.nameLabels).push_back(Ref<WorldLabel>(&label));
        }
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

// ---- OyuncuPano ----

void OyuncuPano::Start() {
    PanoHazirla();
}

void OyuncuPano::PanoHazirla() {
    Ref<FacebookManager> social = Object::FindObjectOfType<FacebookManager>(true);
    std::shared_ptr<const ui::Image> picture = social ? social->ProfilePic : nullptr;
    if (billboard) billboard->SetActive(picture != nullptr);
    if (!picture) return;
    if (oyuncuPanoMaterial) oyuncuPanoMaterial->SetMainTexture(PlayerBoardTexture(*picture));
    // A saying for each match the player has played, drawn apart from the game's own random
    // source so that a seeded match stays as it was.
    int played = SaveManager::GetInt(match::keys::kWinStat, 0) + SaveManager::GetInt(match::keys::kLoseStat, 0) +
                 SaveManager::GetInt(match::keys::kDrawStat, 0);
    std::minstd_rand draw(static_cast<uint32_t>(played) * 2654435761u + 1u);
    rastgeleSoz = sozler.empty() ? 0 : static_cast<int>(draw() % sozler.size());
    std::string saying =
        sozler.empty() ? std::string() : ui::Localization::Text(sozler[static_cast<size_t>(rastgeleSoz)]);
    std::string name = social->ProfileName.value_or(std::string());
    auto write = [](std::vector<Ref<WorldLabel>>& labels, const std::string& text, float height) {
        for (auto& label : labels) {
            if (!label) continue;
            label->text = text;
            label->height = FittedHeight(text, height, kBoardTextRoom);
        }
    };
    write(nameLabels, name, kBoardNameHeight);
    write(sayingLabels, saying, kBoardSayingHeight);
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

void DressArena(const std::vector<content::Marker>& markers, const std::vector<Ref<Transform>>& markerObjects,
                const content::PartDef* blocks) {
    Ref<FlagSystem> flags;
    for (size_t i = 0; i < markers.size(); ++i) {
        const content::Marker& m = markers[i];
        if (m.kind == "light" && i < markerObjects.size() && markerObjects[i]) LightFlare(m, *markerObjects[i]);
        if (m.name.rfind(kWaterMarker, 0) == 0 && i < markerObjects.size() && markerObjects[i])
            FlowingWater(m, *markerObjects[i], WaterBoxUnder(blocks, m.at));
        if (m.name.rfind(kPlayerBoardMarker, 0) == 0) Guard("the arena's player board", [&] { PlayerBoard(m); });
        if (m.name.rfind(kFlagMarker, 0) != 0) continue;
        if (!flags) flags = Ref<FlagSystem>(&Object::Create("FlagSystem")->Add<FlagSystem>());
        Guard("the arena's flag pole", [&] { RaiseFlagPole(m.name, m.at, m.turn, *flags); });
    }
}

}  // namespace fv
