/*
 * Builds a practice range from the street map: the own soldier, a climbing course, three targets,
 * a sparring partner that shoots back, and the HUD. The order in BuildRangeScene counts: shared
 * settings come before the soldier, the HUD before the events sent to it, and the partner's body
 * before RangePartner. The buttons act through GameSettings, and RangeHud::Update keeps the firing
 * flag in step with the held button. Hits, death, respawn and the kill cam are tied together by
 * subscriptions, with RangeHud holding the hit count and the killer shown.
 */
#include "game/scenes/range_scene.h"
#include "game/player/controls_stand_in.h"

#include "engine/content/map.h"
#include "engine/input/input.h"
#include "engine/input/stand_in.h"
#include "engine/os/folders.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/ui/builder.h"
#include "engine/ui/controls.h"
#include "engine/ui/widget.h"
#include "game/core/game_settings.h"
#include "game/player/fps_controller.h"
#include "game/player/fps_mouse_look.h"
#include "game/player/hit_box.h"
#include "game/player/impact_effects.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "game/player/room_ui.h"
#include "game/player/screens/scope_overlay.h"
#include "game/player/soldier_animation.h"
#include "game/player/templates/soldier_dress.h"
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
    Ref<PlayerNetwork> network;
    Ref<Object> screen;
    Ref<ui::Button> fire;
    Ref<ScopeOverlay> scope;
    int hits = 0;
    // Set when a kill is reported and cleared on respawn; the "Respawning" text reads it.
    std::optional<KillCamInfo> killCam;

    // Each widget is looked up until found and then kept, because screen is set only after this
    // component exists. SetActive is called only where the wanted state differs from the present
    // one.
    void Update() override {
        if (!fire && screen)
            for (auto& b : screen->GetAllInChildren<ui::Button>(true))
                if (b->name() == "Fire") fire = b;
        // The fire button holds the trigger: an automatic weapon fires until the finger lifts.
        bool held = fire && fire->held();
        // While the button is down the flag is renewed every frame, but it is cleared only on the
        // frame of the release. A tap that starts and ends between two updates is seen by OnPress
        // alone, and its flag is left standing here.
        if (held) GameSettings::mobileFiring = true;
        if (wasHeld_ && !held) GameSettings::mobileFiring = false;
        wasHeld_ = held;
        // Runs once, in the third update: ++frames_ gives 1, 2, 3, and layoutSet_ then stops the
        // count.
        if (!layoutSet_ && ++frames_ > 2) SetLayout();
        // The hit counter shows from the first hit on.
        if (screen && !hitLabel_)
            for (auto& w : screen->GetAllInChildren<ui::Widget>(true))
                if (w->name() == "TargetHit") hitLabel_ = Ref<Object>(&w->gameObject());
        if (hitLabel_ && hitLabel_->activeSelf() != (hits > 0)) hitLabel_->SetActive(hits > 0);
        if (screen && !downLabel_)
            for (auto& w : screen->GetAllInChildren<ui::Widget>(true))
                if (w->name() == "Respawning") downLabel_ = Ref<Object>(&w->gameObject());
        // A weapon that cannot aim has no aim button.
        if (screen && !aim_)
            for (auto& b : screen->GetAllInChildren<ui::Button>(true))
                if (b->name() == "Aim") aim_ = Ref<Object>(&b->gameObject());
        if (aim_ && weapons && weapons->currentSelectedWeapon && weapons->currentSelectedWeapon->wSettings) {
            bool aims = weapons->currentSelectedWeapon->wSettings->aimType != AimType::None;
            if (aim_->activeSelf() != aims) aim_->SetActive(aims);
        }
        bool down = network && network->playerKilled;
        if (downLabel_ && downLabel_->activeSelf() != down) downLabel_->SetActive(down);
    }
    // StandIn keeps the layout itself, outside the scene, so without this the range's buttons
    // would stay mapped after it is gone.
    void OnDestroy() override { StandIn::ClearLayout(); }

    /// The range brings a dead soldier back where it started, after a moment.
    Routine Respawn(Ref<PlayerNetwork> soldier, Vec3 at) {
        // Both arguments are copies because the routine outlives the call that starts it. The
        // soldier may be gone after the wait, hence the check.
        co_await Seconds{3};
        if (!soldier) co_return;
        soldier->transform().SetPosition(at);
        soldier->PoolSpawn();
    }

    /// The range lends every primary in turn.
    void NextGun() {
        if (!weapons || weapons->primaryWeapons.empty()) return;
        // Wraps round: with 16 primaries, 15 is followed by 0. The slot indices are then left
        // unequal, 1 against 0, even if a primary was already in hand.
        weapons->selectedPrimary = (weapons->selectedPrimary + 1) % static_cast<int>(weapons->primaryWeapons.size());
        GameSettings::switchWeaponIndex = 1;
        weapons->previousWeaponIndex = 0;
    }
    std::string GunName() const {
        if (!weapons || !weapons->currentSelectedWeapon) return "";
        return weapons->currentSelectedWeapon->name();
    }

    std::string Ammo() const {
        if (!weapons || !weapons->currentSelectedWeapon || !weapons->currentSelectedWeapon->wSettings) return "";
        auto& set = *weapons->currentSelectedWeapon->wSettings;
        return fmt::format("{} | {}", set.bulletsPerClip, set.reserveBullets);
    }

private:
    void SetLayout() {
        layoutSet_ = true;
        StandIn::SetLayout(ControlsStandIn(*screen));
    }
    bool layoutSet_ = false;
    int frames_ = 0;
    bool wasHeld_ = false;
    Ref<Object> hitLabel_, downLabel_, aim_;
};

/// A sparring partner down the range: a soldier's body on the damage rule. Shot, it hits back for
/// a while, as a bot would (through the soldier's bot damage), and falls when its health is gone,
/// to stand up again a few seconds later.
class RangePartner : public Component {
public:
    // Ties a shot to this partner: HitBack passes it with the damage, and the kill cam compares it
    // with the killer's id.
    static constexpr int kBotID = 500001;
    static constexpr float kHitsBackFor = 8;
    Ref<PlayerNetwork> soldier;
    Ref<SoldierAnimation> body;
    Ref<Transform> aim;  // its chest, for the kill cam
    // Fall restores the same numbers, so change both together.
    Vitals vitals{kFreshHealth, 150};
    float angryUntil = 0;

    void Start() override {
        // Only hit boxes present now are heard, so the body has to be under this object before
        // Start.
        for (auto& box : gameObject().GetAllInChildren<HitBox>(true))
            box->damaged.Subscribe(*this, [this](const DamageMessage& m, Vec3, Vec3) { Hit(m); });
        // There is one such function for the whole game, so a second partner would replace it. It
        // captures nothing and looks the partner up when asked, which leaves no pointer to a
        // destroyed one. Gun and damage are fixed values, while health and armour are those of the
        // moment.
        SoldierNews::botKillCam = [](int id) -> std::optional<KillCamInfo> {
            if (id != kBotID) return std::nullopt;
            KillCamInfo info;
            info.killerID = id;
            info.killerName = "Sparring partner";
            info.gunID = 12;
            info.damage = 300;
            info.byBot = true;
            if (auto partner = Object::FindObjectOfType<RangePartner>()) {
                info.enemyHealth = partner->vitals.health;
                info.enemyArmor = partner->vitals.armor;
            }
            return info;
        };
        if (body) body->HoldWeapon("Rifle");
        StartRoutine(HitBack(), "HitBack");
    }
    // Without this the function would go on answering for kBotID in later scenes.
    void OnDestroy() override { SoldierNews::botKillCam = nullptr; }

private:
    void Hit(const DamageMessage& m) {
        // Ignores hits while it lies down, which also keeps Fall from being started twice.
        if (vitals.health <= 0) return;
        vitals = MasterHit(vitals, m);
        // Each hit renews the spell: hits at 10 s and 15 s keep it angry until 23 s.
        angryUntil = Time::time() + kHitsBackFor;
        if (body) body->DoHitMovement();
        if (vitals.health <= 0) StartRoutine(Fall(), "Fall");
    }
    // For four seconds the hit boxes carry the death tag and the health stays used up, so Hit and
    // HitBack both pass over it. Tags and vitals then come back with no wait between them, so no
    // frame sees one without the other.
    Routine Fall() {
        for (auto& box : gameObject().GetAllInChildren<HitBox>(true)) box->gameObject().SetTag(tags::kDeath);
        if (body) body->PlayKillAnimation();
        angryUntil = 0;
        co_await Seconds{4};
        if (body) body->AnimationReset();
        for (auto& box : gameObject().GetAllInChildren<HitBox>(true)) box->gameObject().SetTag(tags::kBody);
        vitals = {kFreshHealth, 150};
    }
    Routine HitBack() {
        while (true) {
            // The wait stands first so that every continue passes through it; otherwise a calm
            // partner would loop without end inside one frame. Eight seconds of anger give about
            // ten shots.
            co_await Seconds{0.8f};
            if (!soldier || soldier->playerKilled || vitals.health <= 0 || Time::time() > angryUntil) continue;
            Vec3 to = soldier->transform().position() - transform().position();
            // Drops the height difference so the body turns about the vertical and does not tilt.
            // Closer than 0.1 it keeps its facing, as a zero vector cannot be normalized.
            to.y = 0;
            if (glm::length(to) > 0.1f) transform().SetRotation(LookRotation(glm::normalize(to)));
            if (body) body->PlayFireAnimation();
            const float shot[] = {300, 0, 1};  // damage, unused, the side it came from
            soldier->DamageAI(shot, kBotID, transform().position());
        }
    }
};

void Target(Vec3 at, HitBox::BodyPart part, Vec3 size, RangeHud* hud) {
    auto o = Object::Create("Target");
    o->SetTag(tags::kBody);
    o->transform().SetPosition(at);
    o->AddWith<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
    auto& box = o->AddWith<HitBox>([&](HitBox& h) { h.bodyPart = part; });
    box.damaged.Subscribe(*hud, [hud](const DamageMessage&, Vec3, Vec3) { ++hud->hits; });
}

// centre is the middle of the box, so one standing on the ground has y at half its height. Only a
// collider is added, no model.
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
    // Only x follows the spawn; y and z are world values, with the ground taken as 0.
    float x = spawn.x;
    for (int i = 0; i < 10; ++i) {
        // Each step is a full block from the ground, 0.25 higher and 0.4 further on: the first is
        // 0.25 high at z -2.2, the tenth 2.5 high at z -5.8. Its far edge at -6 is where the
        // platform begins, which runs at the same height to the tower's face at -12.6.
        float top = 0.25f * static_cast<float>(i + 1);
        Block({x, top / 2, -2.2f - 0.4f * static_cast<float>(i)}, {3, top, 0.4f}, "Step");
    }
    Block({x, 1.25f, -9.3f}, {3, 2.5f, 6.6f}, "Platform");
    Block({x, 7, -13.8f}, {3, 14, 2.4f}, "Tower");
    auto ladder = Object::Create("Ladder");
    // On the tower's face, turned to face into it, its volume reaching out over the platform.
    ladder->transform().SetPositionAndRotation({x, 8.25f, -12.6f}, Euler({0, 180, 0}));
    // A height of 11.5 around y 8.25 spans 2.5 to 14, from platform to tower top. The half turn
    // flips the centre's -0.6 to +0.6, so the volume covers z -12.6 to -11.4, on the platform's
    // side.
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
    // Kept when the map has no spawn for team A; otherwise the first such marker wins.
    Vec3 spawn{0, 0.1f, 0};
    for (auto& m : loaded.markers)
        if (m.kind == "spawn" && m.team == "A") {
            spawn = m.at;
            break;
        }

    Object::Create("ImpactEffects")->Add<ImpactEffects>();
    // GameSettings is shared by the whole program, so values from an earlier menu or match could
    // still stand here.
    GameSettings::menuOpened = false;
    GameSettings::switchWeaponIndex = 1;
    GameSettings::currentGameMode = "FFA";
    GameSettings::ourTeam = 1;
    auto soldier = Object::Instantiate(kSoldierTemplate, spawn, Euler({0, 90, 0}));
    auto weapons = soldier->Get<PlayerWeapons>();
    Object::Create("RoomUI")->Add<RoomUI>();
    Course(spawn);

    auto hudObject = Object::Create("RangeHud");
    auto& hud = hudObject->Add<RangeHud>();
    hud.weapons = weapons;
    RangeHud* h = &hud;
    auto network = soldier->Get<PlayerNetwork>();
    hud.network = network;
    // Respawn runs on the HUD rather than on the dead soldier. The handler copies spawn and the
    // reference, as it outlasts this function.
    network->died.Subscribe(hud, [h, network, spawn](int) { h->StartRoutine(h->Respawn(network, spawn)); });
    // A head, a torso and legs 12 units down the range, facing the soldier.
    auto partnerRoot = Object::Create("SparringPartner");
    partnerRoot->transform().SetPositionAndRotation(spawn + Vec3(16, 0, 3), Euler({0, -90, 0}));
    auto partnerBody = BuildSoldierBody(partnerRoot->transform());
    // A body without that part just goes unarmed; HitBack deals its damage all the same.
    if (Transform* hand = FindPart(partnerBody->transform(), "grip_r"))
        content::SpawnModel(BuiltModelFile("weapons/ak47.json"), hand);
    auto chest = Object::Create("Aim", &partnerRoot->transform());
    chest->transform().SetLocalPosition({0, 1.3f, 0});
    auto partnerLabel = Object::Create("NameLabel", &partnerRoot->transform());
    partnerLabel->transform().SetLocalPosition({0, 2.1f, 0});
    partnerLabel->AddWith<WorldLabel>([](WorldLabel& l) {
        l.text = "Sparring partner";
        l.height = 0.2f;
        l.color = {1, 0.3f, 0.25f, 1};
    });
    auto& partner = partnerRoot->AddWith<RangePartner>([&](RangePartner& p) {
        p.soldier = network;
        p.body = partnerBody->Get<SoldierAnimation>();
        p.aim = Ref<Transform>(&chest->transform());
    });

    // The kill cam: a camera that flies to the killer and orbits it until the respawn.
    auto killCam = Object::Create("KillCam");
    auto& killCamera = killCam->AddWith<Camera>([](Camera& c) {
        c.fieldOfView = 60;
        c.depth = 5;
    });
    auto& orbit = killCam->AddWith<FPSMouseLook>([](FPSMouseLook& l) {
        l.axes = FPSMouseLook::RotationAxes::MouseOrbit;
        l.distance = 4;
    });
    killCamera.SetEnabled(false);
    // The handlers below may run after these objects are gone, so they hold Refs and test the
    // camera and the orbit before use.
    Ref<Camera> killCameraRef(&killCamera);
    Ref<FPSMouseLook> orbitRef(&orbit);
    Ref<Transform> partnerAim(&chest->transform());
    SoldierNews::killCam.Subscribe(hud, [h, killCameraRef, orbitRef, partnerAim](const KillCamInfo& info) {
        h->killCam = info;
        if (killCameraRef) killCameraRef->SetEnabled(true);
        if (orbitRef) orbitRef->AssignTarget(info.killerID == RangePartner::kBotID ? partnerAim : Ref<Transform>());
    });
    // Undoes the handler above, so the next death does not start with the old killer's name.
    network->respawned.Subscribe(hud, [h, killCameraRef] {
        h->killCam.reset();
        if (killCameraRef) killCameraRef->SetEnabled(false);
    });
    (void)partner;

    // The three boxes meet without overlapping: measured up from the spawn they cover 1.4 to 1.8,
    // 0.8 to 1.4 and 0.2 to 0.8, so a shot lands on one body part.
    Target(spawn + Vec3(12, 1.6f, 0), HitBox::Head, {0.4f, 0.4f, 0.4f}, h);
    Target(spawn + Vec3(12, 1.1f, 0), HitBox::Torso, {0.4f, 0.6f, 0.6f}, h);
    Target(spawn + Vec3(12, 0.5f, 0), HitBox::Limbs, {0.4f, 0.6f, 0.4f}, h);

    // The handler keeps a reference to the flag, so it suits only flags that outlive the screen,
    // such as the static ones of GameSettings.
    auto press = [](bool& flag) { return [&flag] { flag = true; }; };
    // RangeHud::Update finds "Fire", "Aim", "TargetHit" and "Respawning" by these names; renaming
    // one here cuts it off there.
    hud.screen =
        Screen("RangeScreen")
            .Children(
                Label("Ammo").Bind([h] { return h->Ammo(); }).Literal().Bold().At({1, 1}, {-160, -40}).Size(280, 44),
                Scope().Stretch().Into(hud.scope, "scope"),
                Label("Respawning")
                    .Bind([h] {
                        if (!h->killCam) return std::string("Down: back in a moment");
                        return fmt::format("Killed by {}  -  {} hp  {} armor", h->killCam->killerName,
                                           h->killCam->enemyHealth, h->killCam->enemyArmor);
                    })
                    .Literal()
                    .Bold()
                    .At({0.5f, 1}, {-60, -220})
                    .Size(640, 50),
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
                Button("NextGun")
                    .Bind([h] { return h->GunName(); })
                    .Literal()
                    .At({0, 1}, {140, -110})
                    .Size(240, 70)
                    .OnClick([h] { h->NextGun(); }),
                Button("Jump")
                    .Bind([] { return std::string("Jump"); })
                    .Literal()
                    .At({1, 0}, {-330, 260})
                    .Size(120, 90)
                    .OnClick(press(GameSettings::mobileJumping)))
            .Build();
    // The overlay starts hidden, and the soldier's weapons get its object as their sniper scope.
    if (hud.scope) {
        hud.scope->gameObject().SetActive(false);
        weapons->sniperScope = Ref<Object>(&hud.scope->gameObject());
    }
}

}  // namespace fv
