#include "game/scenes/range_scene.h"

#include "engine/content/map.h"
#include "engine/input/input.h"
#include "engine/input/stand_in.h"
#include "engine/os/folders.h"
#include "engine/physics/physics.h"
#include "engine/ui/builder.h"
#include "engine/ui/controls.h"
#include "engine/ui/widget.h"
#include "game/core/game_settings.h"
#include "game/player/fps_controller.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "game/player/room_ui.h"
#include "game/player/templates/soldier_template.h"

#include <fmt/format.h>

namespace fv {

using namespace ui::build;

namespace {

/// The range's buttons and read-outs. A held fire button keeps an automatic weapon firing; the
/// desktop stand-in presses the same buttons from the mouse and keys.
class RangeHud : public Component {
public:
    Ref<PlayerWeapons> weapons;
    Ref<Object> screen;
    Ref<ui::Button> fire;
    int hits = 0;

    void Update() override {
        if (!fire && screen)
            for (auto& b : screen->GetAllInChildren<ui::Button>(true))
                if (b->name() == "Fire") fire = b;
        // The fire button holds the trigger: an automatic weapon fires until the finger lifts.
        bool held = fire && fire->held();
        if (held) GameSettings::mobileFiring = true;
        if (wasHeld_ && !held) GameSettings::mobileFiring = false;
        wasHeld_ = held;
        if (!layoutSet_ && ++frames_ > 2) SetLayout();
        // The hit counter shows from the first hit on.
        if (screen && !hitLabel_)
            for (auto& w : screen->GetAllInChildren<ui::Widget>(true))
                if (w->name() == "TargetHit") hitLabel_ = Ref<Object>(&w->gameObject());
        if (hitLabel_ && hitLabel_->activeSelf() != (hits > 0)) hitLabel_->SetActive(hits > 0);
    }
    void OnDestroy() override { StandIn::ClearLayout(); }

    std::string Ammo() const {
        if (!weapons || !weapons->currentSelectedWeapon || !weapons->currentSelectedWeapon->wSettings) return "";
        auto& set = *weapons->currentSelectedWeapon->wSettings;
        return fmt::format("{} | {}", set.bulletsPerClip, set.reserveBullets);
    }

private:
    Vec2 Centre(const char* name) const {
        for (auto& w : screen->GetAllInChildren<ui::Widget>(true))
            if (w->name() == name) {
                Vec2 c = w->ScreenCentre();  // from the top left; touches count from the bottom
                return {c.x, Input::screenSize().y - c.y};
            }
        return Vec2(0);
    }
    void SetLayout() {
        layoutSet_ = true;
        Vec2 size = Input::screenSize();
        StandInLayout layout;
        layout.stick = {size.y * 0.2f, size.y * 0.2f};
        layout.lookAnchor = {size.x * 0.7f, size.y * 0.6f};
        layout.buttons = {{"Fire", Centre("Fire"), {}, 0},
                          {"Aim", Centre("Aim"), {}, 1},
                          {"Reload", Centre("Reload"), {"r"}, -1},
                          {"Weapon", Centre("Weapon"), {"q"}, -1},
                          {"Jump", Centre("Jump"), {"space"}, -1}};
        StandIn::SetLayout(layout);
    }
    bool layoutSet_ = false;
    int frames_ = 0;
    bool wasHeld_ = false;
    Ref<Object> hitLabel_;
};

void Target(Vec3 at, HitBox::BodyPart part, Vec3 size, RangeHud* hud) {
    auto o = Object::Create("Target");
    o->SetTag(tags::kBody);
    o->transform().SetPosition(at);
    o->AddWith<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
    auto& box = o->AddWith<HitBox>([&](HitBox& h) { h.bodyPart = part; });
    box.damaged.Subscribe(*hud, [hud](const DamageMessage&, Vec3, Vec3) { ++hud->hits; });
}

Ref<Object> Block(Vec3 centre, Vec3 size, const char* name = "Block") {
    auto o = Object::Create(name);
    o->SetTag("Tas");
    o->transform().SetPosition(centre);
    o->AddWith<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
    return o;
}

/// To the soldier's right: ten steps up to a platform, then a ladder up a 14-unit tower whose far
/// side is a fall that hurts.
void Course(Vec3 spawn) {
    float x = spawn.x;
    for (int i = 0; i < 10; ++i) {
        float top = 0.25f * static_cast<float>(i + 1);
        Block({x, top / 2, -2.2f - 0.4f * static_cast<float>(i)}, {3, top, 0.4f}, "Step");
    }
    Block({x, 1.25f, -9.3f}, {3, 2.5f, 6.6f}, "Platform");
    Block({x, 7, -13.8f}, {3, 14, 2.4f}, "Tower");
    auto ladder = Object::Create("Ladder");
    // On the tower's face, turned to face into it, its volume reaching out over the platform.
    ladder->transform().SetPositionAndRotation({x, 8.25f, -12.6f}, Euler({0, 180, 0}));
    ladder->AddWith<BoxCollider>([](BoxCollider& b) {
        b.SetSize({1.5f, 11.5f, 1.2f});
        b.SetCenter({0, 0, -0.6f});
    });
    ladder->Add<LadderScript>();
}

}  // namespace

void BuildRangeScene(SceneBuild&) {
    content::ModelLibrary library(DataRoot::File("models"));
    auto map = content::LoadMap(DataRoot::File("maps/street.json"), library);
    auto loaded = content::BuildMap(map, library);
    Vec3 spawn{0, 0.1f, 0};
    for (auto& m : loaded.markers)
        if (m.kind == "spawn" && m.team == "A") {
            spawn = m.at;
            break;
        }

    GameSettings::menuOpened = false;
    GameSettings::switchWeaponIndex = 1;
    GameSettings::currentGameMode = "FFA";
    auto soldier = Object::Instantiate(kSoldierTemplate, spawn, Euler({0, 90, 0}));
    auto weapons = soldier->Get<PlayerWeapons>();
    Object::Create("RoomUI")->Add<RoomUI>();
    Course(spawn);

    auto hudObject = Object::Create("RangeHud");
    auto& hud = hudObject->Add<RangeHud>();
    hud.weapons = weapons;
    RangeHud* h = &hud;
    // A head, a torso and legs 12 units down the range, facing the soldier.
    Target(spawn + Vec3(12, 1.6f, 0), HitBox::Head, {0.4f, 0.4f, 0.4f}, h);
    Target(spawn + Vec3(12, 1.1f, 0), HitBox::Torso, {0.4f, 0.6f, 0.6f}, h);
    Target(spawn + Vec3(12, 0.5f, 0), HitBox::Limbs, {0.4f, 0.6f, 0.4f}, h);

    auto press = [](bool& flag) { return [&flag] { flag = true; }; };
    hud.screen =
        Screen("RangeScreen")
            .Children(
                Label("Ammo").Bind([h] { return h->Ammo(); }).Literal().Bold().At({1, 1}, {-160, -40}).Size(280, 44),
                Label("TargetHit")
                    .Bind([h] { return fmt::format("Hits {}", h->hits); })
                    .Literal()
                    .At({0, 1}, {140, -40})
                    .Size(240, 44),
                Button("Fire")
                    .Bind([] { return std::string("Fire"); })
                    .Literal()
                    .At({1, 0}, {-140, 200})
                    .Size(150, 150)
                    .OnPress([] { GameSettings::mobileFiring = true; }),
                Button("Aim")
                    .Bind([] { return std::string("Aim"); })
                    .Literal()
                    .At({1, 0}, {-330, 110})
                    .Size(120, 90)
                    .OnClick(press(GameSettings::mobileAiming)),
                Button("Reload")
                    .Bind([] { return std::string("Reload"); })
                    .Literal()
                    .At({1, 0}, {-140, 380})
                    .Size(150, 90)
                    .OnClick(press(GameSettings::mobileReloading)),
                Button("Weapon")
                    .Bind([] { return std::string("Weapon"); })
                    .Literal()
                    .At({1, 1}, {-140, -140})
                    .Size(150, 90)
                    .OnClick([] { ++GameSettings::switchWeaponIndex; }),
                Button("Jump")
                    .Bind([] { return std::string("Jump"); })
                    .Literal()
                    .At({1, 0}, {-330, 260})
                    .Size(120, 90)
                    .OnClick(press(GameSettings::mobileJumping)))
            .Build();
}

}  // namespace fv
