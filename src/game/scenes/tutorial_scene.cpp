#include "game/scenes/tutorial_scene.h"

#include "engine/content/map.h"
#include "engine/input/input.h"
#include "engine/input/stand_in.h"
#include "engine/os/folders.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/builder.h"
#include "engine/ui/controls.h"
#include "engine/ui/localization.h"
#include "engine/ui/theme.h"
#include "engine/ui/widget.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/ad_boards.h"
#include "game/economy/ads/analytics_manager.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/save_keys.h"
#include "game/match/tutorial/tutorial_steps.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "game/player/room_ui.h"
#include "game/player/templates/soldier_template.h"
#include "services/rooms/rooms.h"

#include <fmt/format.h>

#include <map>

namespace fv {

using namespace ui::build;

namespace {

constexpr const char* kMapFile = "maps/tutor.json";

/// A hint's text: a phone's names the touch control, a desktop's the key or button that stands in.
std::string Hint(const std::string& key) {
    return ui::Localization::Text(key + (Input::touchDevice() ? ".touch" : ".keys"));
}

/// The tutorial's side of the HUD: the look and move hooks, the forced automatic fire, the firing
/// line of the map, the desktop's stand-in layout and the HUD's return with the first spawn.
class TutorialHud : public Component {
public:
    Ref<TutorialSteps> steps;
    Ref<RoomUI> roomUi;
    Ref<PlayerNetwork> soldier;
    Ref<Object> screen;
    Vec3 firingLine{0};
    float lineDepth = 1.5f;

    void Update() override {
        ++frames_;
        if (!spawned_ && steps && frames_ > 1) {
            spawned_ = true;
            Show({steps->canvasObje});  // the first spawn brings the HUD back
        }
        // The keys press the buttons where they are drawn: a control that appears moves its key there.
        int shown = 0, bit = 1;
        if (steps)
            for (const Ref<Object>* c :
                 {&steps->reloadButtonGO, &steps->aimButtonGO, &steps->changeButtonGO, &steps->healthButtonGO}) {
                if (*c && (*c)->activeInHierarchy()) shown |= bit;
                bit <<= 1;
            }
        if (shown != shownControls_) {
            shownControls_ = shown;
            relayoutAt_ = frames_ + 2;  // once the control has been laid out where it is drawn
        }
        if (frames_ == relayoutAt_) SetLayout();
        if (!steps || !steps->tutorActive) return;
        // The look control's hook hears every press and release, the move control's every press.
        // Until the firing line, that is: later steps are about other controls.
        bool looking = roomUi && roomUi->fpsLookTouch.isActive;
        bool moving = roomUi && roomUi->moveTouch.isActive;
        if (steps->fireTutorEnded && !firingLineCrossed_) {
            if (looking != wasLooking_) steps->RotateTutor();
            if (moving && !wasMoving_) steps->MoveTutor();
        }
        wasLooking_ = looking;
        wasMoving_ = moving;
        if (soldier && soldier->transform().position().z >= firingLine.z - lineDepth) {
            firingLineCrossed_ = true;
            steps->FireTutorBaslat();
        }
        if (steps->autoFire) GameSettings::mobileFiring = OnTarget();
    }
    void OnDestroy() override {
        StandIn::ClearLayout();
        GameSettings::mobileFiring = false;
    }

private:
    /// Automatic fire: the trigger is held while the sights are on something that can be hit.
    bool OnTarget() const {
        Camera* camera = Camera::Main();
        if (!camera) return false;
        RaycastHit hit;
        Transform& t = camera->transform();
        if (!Physics::Raycast(t.position(), t.forward(), hit, 60)) return false;
        return hit.collider && hit.collider->gameObject().tag() == tags::kBody;
    }
    Vec2 Centre(const char* name) const { return ui::TouchCentreOf(*screen, name); }
    void SetLayout() {
        Vec2 size = Input::screenSize();
        StandInLayout layout;
        layout.stick = {size.y * 0.2f, size.y * 0.2f};
        layout.lookAnchor = {size.x * 0.7f, size.y * 0.6f};
        layout.buttons = {{"Aim", Centre("Aim"), {}, 1},
                          {"Reload", Centre("Reload"), {"r"}, -1},
                          {"Weapon", Centre("Weapon"), {"q"}, -1},
                          {"Health", Centre("Health"), {"h"}, -1}};
        StandIn::SetLayout(layout);
    }
    bool spawned_ = false, wasLooking_ = false, wasMoving_ = false, firingLineCrossed_ = false;
    int shownControls_ = -1, relayoutAt_ = 3;
    int frames_ = 0;
};

void Target(Vec3 at) {
    auto o = Object::Create("Target");
    o->SetTag(tags::kBody);
    // The painted board in front of the stand.
    o->transform().SetPosition(at + Vec3(0, 1.6f, 0.2f));
    o->AddWith<BoxCollider>([](BoxCollider& b) { b.SetSize({0.9f, 0.9f, 0.2f}); });
    o->AddWith<HitBox>([](HitBox& h) { h.bodyPart = HitBox::Torso; });
}

/// Hands the screen's objects to the fields of the steps, by the objects' names.
void Wire(TutorialSteps& s, const Ref<Object>& screen) {
    std::map<std::string, Ref<Object>> named;
    for (auto& w : screen->GetAllInChildren<ui::Widget>(true)) named.emplace(w->name(), Ref<Object>(&w->gameObject()));
    auto get = [&](const char* name) { return named.count(name) ? named[name] : Ref<Object>(); };
    s.canvasObje = get("canvasObje");
    s.tutorGO = get("tutorGO");
    s.rotateButton = get("rotateButton");
    s.moveButton = get("moveButton");
    s.fireTutorInfo = get("fireTutorInfo");
    s.reloadTutorInfo = get("reloadTutorInfo");
    s.aimTutorInfo = get("aimTutorInfo");
    s.changeTutorInfo = get("changeTutorInfo");
    s.healthTutorInfo = get("healthTutorInfo");
    s.reloadTutorFinger = get("reloadTutorFinger");
    s.aimTutorFinger = get("aimTutorFinger");
    s.changeTutorFinger = get("changeTutorFinger");
    s.healthTutorFinger = get("healthTutorFinger");
    s.fireButtonGO = get("Fire");
    s.reloadButtonGO = get("Reload");
    s.aimButtonGO = get("Aim");
    s.changeButtonGO = get("Weapon");
    s.healthButtonGO = get("Health");
    s.tutorEndedGO = get("tutorEndedGO");
}

/// A hint card at the top of the screen, below the Leave button.
PanelSpec HintCard(const char* name, const char* key, const char* icon, float width = 760, bool hidden = true) {
    PanelSpec card = Panel(name).Card().At({0.5f, 1}, {0, -124}).Pivot({0.5f, 1}).Size(width, 110);
    if (hidden) card.Hidden();
    return card.Children(
        Icon(icon, "Icon").At({0, 0.5f}, {28, 0}).Pivot({0, 0.5f}).Size(56, 56).Tint(ui::theme::kAccent),
        Label("Text")
            .Bind([k = std::string(key)] { return Hint(k); })
            .Literal()
            .Wrap()
            .At({0, 0.5f}, {100, 0})
            .Pivot({0, 0.5f})
            .Size(width - 120, 96));
}

/// A finger that points down at a control.
SpriteSpec Finger(const char* name, Vec2 anchor, Vec2 offset, float size = 72) {
    return Icon("touch_app", name).At(anchor, offset).Size(size, size).Tint(ui::theme::kAccent).Hidden();
}

/// A round thumb button where the match's HUD has the same one; `at` is its bottom right corner.
ButtonSpec Control(const char* name, const char* icon, float size, Vec2 at) {
    return IconButton(icon).Name(name).Style(ui::Button::Style::Round).At({1, 0}, at).Size(size, size);
}

}  // namespace

void BuildTutorialScene(SceneBuild&) {
    content::ModelLibrary library(DataRoot::File("models"));
    auto map = content::LoadMap(DataRoot::File(kMapFile), library);
    auto loaded = content::BuildMap(map, library);
    Vec3 spawn{0, 0.1f, -18};
    float spawnTurn = 0;
    Vec3 firingLine{0, 0, -6};
    float lineDepth = 1.5f;
    for (auto& m : loaded.markers) {
        if (m.name == "SpawnA0") spawn = m.at, spawnTurn = m.turn.y;
        if (m.name == "TutorTrigger") firingLine = m.at, lineDepth = m.range;
        if (m.name.rfind("Target", 0) == 0) Target(m.at);
    }
    BuildAdBoards(loaded.markers);
    // The tutorial's match is a single-player one, which the match reports as it starts.
    AnalyticsManager::FireGameModeEvent(SaveManager::GetInt(lobby::keys::kSingleMode, 0) == 1 ? "Single Game"
                                                                                              : "Multi Game");

    GameSettings::menuOpened = false;
    GameSettings::switchWeaponIndex = 1;
    GameSettings::currentGameMode = "TDM";
    // The soldier is the room's own player's, when the tutorial runs in its offline room.
    Quat facing = Euler({0, spawnTurn, 0});
    auto soldier = rooms::Rooms::client().InRoom() ? rooms::Rooms::Instantiate(kSoldierTemplate, spawn, facing)
                                                   : Object::Instantiate(kSoldierTemplate, spawn, facing);
    Ref<Object> uiObject = Object::Create("RoomUI");
    auto& roomUi = uiObject->Add<RoomUI>();

    Ref<Object> holder = Object::Create("NGUI_Control");
    auto& hud = holder->Add<TutorialHud>();
    TutorialSteps* steps = &holder->AddWith<TutorialSteps>([](TutorialSteps& s) {
        s.odulVerOyunIci = [](int coins) {
            // No match counters here: the reward is saved at once.
            SaveManager::SetInt("TotalCoin", SaveManager::GetInt("TotalCoin") + coins);
            if (SoundController::Static) SoundController::Static->PlayCoinSeveral();
        };
        s.leaveRoom = [] {
            rooms::Rooms::client().LeaveRoom();
            Scenes::Load(1);
        };
    });
    hud.steps = Ref<TutorialSteps>(steps);
    hud.roomUi = Ref<RoomUI>(&roomUi);
    hud.soldier = soldier->Get<PlayerNetwork>();
    hud.firingLine = firingLine;
    hud.lineDepth = lineDepth;
    Ref<PlayerWeapons> weapons = soldier->Get<PlayerWeapons>();
    Ref<PlayerNetwork> network = hud.soldier;

    auto ammo = [weapons] {
        if (!weapons || !weapons->currentSelectedWeapon || !weapons->currentSelectedWeapon->wSettings)
            return std::string();
        auto& set = *weapons->currentSelectedWeapon->wSettings;
        return fmt::format("{} | {}", set.bulletsPerClip, set.reserveBullets);
    };
    TutorialSteps* s = steps;
    Ref<Object> screen =
        Screen("TutorialScreen")
            .Children(
                Panel("canvasObje")
                    .Stretch()
                    .Clear()
                    .Children(
                        Icon("add", "Crosshair").At({0.5f, 0.5f}).Size(40, 40),
                        // Where the move stick's thumb rests, as in a match.
                        Sprite("StickRing").Fill(Color{1, 1, 1, 0.10f}).Radius(110).At({0, 0}, {48, 48}).Size(220, 220),
                        Sprite("StickKnob").Fill(Color{1, 1, 1, 0.22f}).Radius(42).At({0, 0}, {116, 116}).Size(84, 84),
                        Panel("AmmoCard")
                            .Card()
                            .At({0.5f, 0}, {-120, 24})
                            .Size(220, 64)
                            .Children(Icon("inventory_2", "AmmoIcon")
                                          .At({0, 0.5f}, {14, 0})
                                          .Size(30, 30)
                                          .Tint(ui::theme::kTextDim),
                                      Label("Ammo")
                                          .Bind(ammo)
                                          .Literal()
                                          .Bold()
                                          .FontSize(ui::theme::kTitleSize)
                                          .Centered()
                                          .At({0.5f, 0.5f}, {18, 0})
                                          .Size(160, 56)),
                        Control("Reload", "autorenew", 96, {-200, 160}).OnClick([s] {
                            GameSettings::mobileReloading = true;
                            s->ReloadUsed();
                        }),
                        Control("Aim", "center_focus_strong", 96, {-210, 40}).OnClick([s] {
                            GameSettings::mobileAiming = true;
                            s->AimUsed();
                        }),
                        Control("Weapon", "swap_horiz", 88, {-320, 170}).OnClick([s] {
                            GameSettings::switchWeaponIndex = GameSettings::switchWeaponIndex == 1 ? 2 : 1;
                            s->ChangeUsed();
                        }),
                        Control("Health", "medical_services", 88, {-330, 40}).OnClick([s, network] {
                            if (network) network->currentHP = kFreshHealth;
                            if (SoundController::Static) SoundController::Static->PlayHealth();
                            s->HealthKitUsed();
                        }),
                        Control("Fire", "gps_fixed", 150, {-40, 60}).Hidden()),
                IconButton("logout", {}, "LeaveRoom")
                    .At({0, 1}, {24, -24})
                    .Pivot({0, 1})
                    .OnClick(ui::Handler{"LeaveRoom", [s] { s->leaveRoom(); }}),
                Panel("tutorGO").Stretch().Clear().Children(
                    // The look hint over the right half, where the drag goes; the move hint over the stick.
                    HintCard("rotateButton", "tutor.look", "swipe", 500, false).At({0.7f, 0.3f}).Pivot({0.5f, 0.5f}),
                    HintCard("moveButton", "tutor.move", "open_with", 500).At({0, 0}, {40, 330}).Pivot({0, 0}),
                    HintCard("fireTutorInfo", "tutor.fire", "gps_fixed"),
                    HintCard("reloadTutorInfo", "tutor.reload", "autorenew"),
                    HintCard("aimTutorInfo", "tutor.aim", "center_focus_strong"),
                    HintCard("changeTutorInfo", "tutor.change", "swap_horiz"),
                    HintCard("healthTutorInfo", "tutor.health", "medical_services"),
                    // Above the control it points at, or beside it where that would cover another; the
                    // health kit's is smaller, to keep clear of the ammunition card on a 4:3 screen.
                    Finger("reloadTutorFinger", {1, 0}, {-212, 260}), Finger("aimTutorFinger", {1, 0}, {-310, 52}),
                    Finger("changeTutorFinger", {1, 0}, {-328, 262}),
                    Finger("healthTutorFinger", {1, 0}, {-420, 54}, 60)),
                Panel("tutorEndedGO")
                    .Card()
                    .At({0.5f, 0.5f})
                    .Size(620, 300)
                    .Hidden()
                    .Children(
                        Icon("military_tech", "Icon").At({0.5f, 1}, {0, -70}).Size(96, 96).Tint(ui::theme::kAccent),
                        Label("Done").Key("tutor.done").Title().Centered().At({0.5f, 0.5f}, {0, -30}).Size(580, 60),
                        Row("Reward")
                            .Spacing(10)
                            .AlignItems(ui::Align::Middle)
                            .At({0.5f, 0}, {0, 40})
                            .Size(220, 56)
                            .Children(Icon("payments", "CashIcon").Size(44, 44).Tint(ui::theme::kOurs),
                                      Label("Coins")
                                          .Text(fmt::format("+{}", TutorialSteps::kTutorialCoins))
                                          .Literal()
                                          .Title()
                                          .Size(160, 56))))
            .Build();
    hud.screen = screen;
    Wire(*steps, screen);
}

}  // namespace fv
