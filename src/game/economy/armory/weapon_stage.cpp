#include "game/economy/armory/weapon_stage.h"

#include "engine/base/log.h"
#include "engine/content/model.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "game/core/save_manager.h"
#include "game/economy/armory/armory_rules.h"
#include "game/economy/armory/silah_secim.h"
#include "game/player/templates/soldier_dress.h"
#include "game/player/weapon_keys.h"
#include "game/player/weapon_looks.h"
#include "game/player/weapon_table.h"

#include <cmath>

namespace fv {

namespace {

constexpr int kArmor = 100;
const Vec3 kStageAt{0, -300, 0};
/// The length a model is shown at: a long rifle at 1.2 m, a pistol at about half that, so the
/// classes still differ in size while the small ones stay readable.
float ShownLength(float longest) {
    return 0.55f + 0.55f * std::min(longest, 1.4f) / 1.2f;
}
constexpr float kCameraDistance = 1.55f;

}  // namespace

void WeaponStage::Awake() {
    texture_ = std::make_shared<RenderTexture>(width, height);
    root_ = Object::Create("WeaponStageWorld", &transform());  // goes with the screen
    root_->transform().SetPosition(kStageAt);
    turntable_ = Object::Create("Turntable", &root_->transform());
    camera_ = Object::Create("StageCamera", &root_->transform());
    camera_->transform().SetLocalPosition({0, 0.16f, -kCameraDistance});
    camera_->transform().SetLocalRotation(Euler(6, 0, 0));
    if (EffectPtr effect = ParticleEffects::Find("impact_sparks")) {
        Ref<Object> sparks = Object::Create("Sparks", &root_->transform());
        sparks->transform().SetLocalPosition({0, 0.05f, -0.1f});
        sparks->transform().SetLocalRotation(Euler(-70, 0, 0));
        sparks_ = Ref<ParticleSystem>(&sparks->AddWith<ParticleSystem>([&](ParticleSystem& p) { p.effect = effect; }));
        sparks->SetLayerRecursively(kStageLayer);
    }
    // A key light over the camera's shoulder, so the model reads whatever the menu's sun does.
    Ref<Object> key = Object::Create("KeyLight", &root_->transform());
    key->transform().SetLocalPosition({0.9f, 1.1f, -1.6f});
    key->AddWith<Light>([](Light& l) {
        l.type = LightType::Point;
        l.color = Color{1, 0.95f, 0.88f, 1};
        l.intensity = 2.2f;
        l.range = 5;
    });
    camera_->AddWith<Camera>([&](Camera& c) {
        c.fieldOfView = 32;
        c.nearClip = 0.05f;
        c.farClip = 10;
        c.depth = -10;
        // Its sparks are on the stage's layer; nothing else of the world is within its reach.
        c.cullingMask = layers::Bit(kStageLayer) | layers::Bit(layers::kDefault);
        c.clearFlags = ClearFlags::SolidColor;
        c.backgroundColor = Color{0, 0, 0, 0};
        c.targetTexture = texture_;
        c.drawUi = false;
    });
}

Ref<Object> WeaponStage::ModelFor(int key) {
    auto it = models_.find(key);
    if (it != models_.end() && it->second) return it->second;
    Ref<Object> model;
    try {
        std::string file = key == kArmor ? "gear/armor_vest.json" : WeaponModelFile(key);
        const content::BuiltModel& built = BuiltModelFile(file);
        Ref<Object> holder = Object::Create(key == kArmor ? "Armor" : Weapons().At(key).name, &turntable_->transform());
        Ref<Object> shape = content::SpawnModel(built, &holder->transform());
        // Centre the model on the turntable and give every model the same length.
        Vec3 size = built.bounds.max - built.bounds.min;
        float longest = std::max({size.x, size.y, size.z, 0.01f});
        float scale = (key == kArmor ? 0.62f : ShownLength(longest)) / longest;
        holder->transform().SetLocalScale(Vec3(scale));
        shape->transform().SetLocalPosition(-built.bounds.center());
        if (key != kArmor) {
            WeaponLooks::Dress(*holder, key);
            holder->AddWith<UpgradeMaterialEffect>([&](UpgradeMaterialEffect& e) { e.weaponIndex = key; });
        }
        holder->SetLayerRecursively(kStageLayer);
        holder->SetActive(false);
        model = holder;
    } catch (const std::exception& e) {
        log::Warn("[WeaponStage] no model for {}: {}", key, e.what());
    }
    models_[key] = model;
    return model;
}

void WeaponStage::ShowWeapon(int g) {
    if (g == shown_) return;
    for (auto& [key, model] : models_)
        if (model) model->SetActive(false);
    shown_ = g;
    if (Ref<Object> model = ModelFor(g)) model->SetActive(true);
}

void WeaponStage::Spark() {
    if (!sparks_) return;
    // Blows walk along the weapon; the game's random source is left to the roll.
    blows_ = (blows_ + 3) % 10;
    sparks_->transform().SetLocalPosition({-0.3f + 0.066f * static_cast<float>(blows_), 0.05f, -0.15f});
    sparks_->Emit(14);
}

void WeaponStage::ShowArmor() {
    ShowWeapon(kArmor);
}

void WeaponStage::Replay() {
    auto it = models_.find(shown_);
    if (it == models_.end() || !it->second) return;
    it->second->SetActive(false);
    it->second->SetActive(true);
}

void WeaponStage::SetVisible(bool visible) {
    if (root_) root_->SetActive(visible);
}

bool WeaponStage::TurnByFinger() {
    constexpr float kDegreesPerPixel = 0.5f;
    Vec2 screen = Input::screenSize();
    for (const Touch& touch : Input::touches()) {
        if (finger_ < 0 && touch.phase == TouchPhase::Began) {
            Ref<ui::Widget> hit = ui::Ui::HitTest({touch.position.x, screen.y - touch.position.y});
            for (auto& picture : pictures)
                if (hit && picture && hit.Get() == picture.Get()) finger_ = touch.fingerId;
        }
        if (touch.fingerId != finger_) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            finger_ = -1;
            continue;
        }
        fingerYaw_ = std::fmod(fingerYaw_ + touch.deltaPosition.x * kDegreesPerPixel, 360.f);
    }
    return finger_ >= 0;
}

void WeaponStage::Update() {
    if (!TurnByFinger()) angle_ = std::fmod(angle_ + turnSpeed * Time::unscaledDeltaTime(), 360.f);
    Vec3 offset{0};
    if (hammering_) {
        hammerTime_ += Time::unscaledDeltaTime();
        offset.y = 0.03f * std::sin(hammerTime_ * 60);
    }
    turntable_->transform().SetLocalPosition(offset);
    // Side on, with a slow swing, so the outline stays readable.
    turntable_->transform().SetLocalRotation(Euler(0, 90 + fingerYaw_ + 35 * std::sin(angle_ * kDegToRad), 0));
    FitTexture();
    for (auto& picture : pictures)
        if (picture && texture_) {
            picture->kind = ui::Sprite::Kind::External;
            picture->raycastTarget = true;  // a finger on it turns the weapon
            picture->texture = texture_->id();
            picture->alpha = picture->texture ? 1.f : 0.f;  // nothing until the camera has drawn once
        }
}

void WeaponStage::FitTexture() {
    // The texture takes the shape and size of the picture on show, so the model is never stretched.
    for (auto& picture : pictures) {
        if (!picture || !picture->shown() || !texture_) continue;
        ui::Rect r = picture->screenRect();
        if (r.width() < 8 || r.height() < 8) continue;  // not laid out yet
        float scale = std::min(1.f, 1280.f / std::max(r.width(), 1.f));
        int w = std::max(16, static_cast<int>(r.width() * scale)),
            h = std::max(16, static_cast<int>(r.height() * scale));
        if (std::abs(w - texture_->width()) > 2 || std::abs(h - texture_->height()) > 2) {
            texture_->Resize(w, h);
            // Made now rather than at the camera's turn, so this frame's picture already shows it.
            if (Renderer::Current()) texture_->Bind();
        }
        // The view holds 1.45 m across and 0.75 m up at the model, whichever asks for more.
        float aspect = static_cast<float>(w) / static_cast<float>(h);
        float up = std::atan(0.375f / kCameraDistance), across = std::atan(0.72f / aspect / kCameraDistance);
        if (auto camera = camera_->Get<Camera>()) camera->fieldOfView = 2 * std::max(up, across) / kDegToRad;
        return;
    }
}

void StagePicture::OnEnable() {
    Ref<SilahSecim> screen = SilahSecim::Static;
    Ref<ui::Sprite> picture = gameObject().Get<ui::Sprite>();
    lent_ = screen && picture ? screen->stage : Ref<WeaponStage>();
    if (fallback) fallback->SetActive(!lent_);
    if (!lent_) return;
    previous_ = lent_->shown();
    wasVisible_ = lent_->visible();
    lent_->pictures.push_back(picture);
    lent_->ShowWeapon(weapon);
    lent_->SetVisible(true);
}

void StagePicture::OnDisable() {
    if (!lent_) return;
    Ref<ui::Sprite> picture = gameObject().Get<ui::Sprite>();
    std::erase_if(lent_->pictures, [&](const Ref<ui::Sprite>& p) { return !p || p.Get() == picture.Get(); });
    if (previous_ >= 0) lent_->ShowWeapon(previous_);
    lent_->SetVisible(wasVisible_);
    lent_ = {};
}

void UpgradeMaterialEffect::OnEnable() {
    value = 0;
    WeaponLooks::SetFloat(weaponIndex, propertyName, 0);
    silahLevel = SaveManager::GetInt(weapon_keys::Indexed(weapon_keys::kSilahSeviye, weaponIndex), 0);
    armory::Rim rim = armory::RimFor(silahLevel);
    if (!rim.change) return;
    WeaponLooks::SetColor(weaponIndex, "_RimColor", rim.colour);
    if (rim.pulse) StartRoutine(Pulse(), "Pulse");
}

Routine UpgradeMaterialEffect::Pulse() {
    for (;;) {
        for (int i = 0; i < 20; ++i) {
            value += 0.2f;
            WeaponLooks::SetFloat(weaponIndex, propertyName, value);
            co_await Seconds(0.05f);
        }
        for (int i = 0; i < 20; ++i) {
            value -= 0.2f;
            WeaponLooks::SetFloat(weaponIndex, propertyName, value);
            co_await Seconds(0.05f);
        }
        value = 0;
        WeaponLooks::SetFloat(weaponIndex, propertyName, 0);
        co_await Seconds(2);
    }
}

}  // namespace fv
