/*
 * Fills and runs the screen where the touch buttons are dragged into place. ControlSettingsScreen
 * builds the samples and leaves their widgets in the component; Start, Open and the two action
 * buttons then work on those widgets, and only KontrolKaydet writes their positions back through
 * SaveManager. The samples array and kLayout share one index, so entry i of each is the same
 * button. Stored places and widget positions use different units, and WidgetPosition and PlaceOf
 * convert between them.
 */
#include "game/player/screens/control_settings.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"

#include <algorithm>

namespace fv {

using namespace ui::build;

// The order must match the samples array, and entry 0 is drawn larger. The second string starts
// the save keys, so changing it loses what players have stored. Health has no default place: its x
// of 0 tells the screen's builder to pick another starting spot.
const std::array<LayoutButton, kLayoutButtons> kLayout{{
    {"FireSample", "Fire", "gps_fixed", "controls.fire", {1.140583f, -0.525f, 0}, true},
    {"AimSample", "Aim", "center_focus_strong", "controls.aim", {0.7f, -0.3739111f, 0}, true},
    {"ReloadSample", "Reload", "autorenew", "controls.reload", {0.9931046f, -0.1004891f, 0}, true},
    {"WeaponSample", "Weapon", "swap_horiz", "controls.weapon", {1.395863f, 0.006219989f, 0}, true},
    {"JumpSample", "jump", "arrow_upward", "controls.jump", {0.5735822f, -0.7266245f, 0}, true},
    {"HealthSample", "Health", "healing", "controls.health", {0, 0, 0}, false},
}};

namespace {

constexpr const char* kKayitli = "Kayitli";
constexpr float kUnitsPerWorld = 360;  // reference units from the centre to the screen's top

// "FireSample" with 'X' gives "FireSampleX".
std::string Key(const LayoutButton& b, char axis) {
    return std::string(b.prefix) + axis;
}

/// Keeps a button inside the screen, a little in from its edges: the default arrangement was made
/// for a wide screen, and a place saved on one may be off the side of a 4:3 one.
void KeepOnScreen(const Ref<ui::Button>& button) {
    float width = static_cast<float>(ui::Ui::screenWidth()), height = static_cast<float>(ui::Ui::screenHeight());
    if (!button || width <= 0 || height <= 0) return;
    constexpr float kMargin = 8;
    // The limits are for the button's centre, so half its size comes off as well as the margin. On
    // a 4:3 screen the half width is 480 units, and a button 120 wide may reach 480 - 60 - 8 =
    // 412; the weapon button's default, 1.395863 * 360 = 502.5, is pulled in to that.
    float x = kUnitsPerWorld * width / height - button->size.x / 2 - kMargin;
    float y = kUnitsPerWorld - button->size.y / 2 - kMargin;
    button->position = {std::clamp(button->position.x, -x, x), std::clamp(button->position.y, -y, y)};
}

}  // namespace

// Each axis falls back on its own, so a place with one key absent mixes stored and default values.
Vec3 StoredPlace(const LayoutButton& b, bool withDefault) {
    Vec3 d = withDefault ? b.defaultPlace : Vec3(0);
    return {SaveManager::GetFloat(Key(b, 'X'), d.x), SaveManager::GetFloat(Key(b, 'Y'), d.y),
            SaveManager::GetFloat(Key(b, 'Z'), d.z)};
}

void StorePlace(const LayoutButton& b, Vec3 p) {
    SaveManager::SetFloat(Key(b, 'X'), p.x);
    SaveManager::SetFloat(Key(b, 'Y'), p.y);
    SaveManager::SetFloat(Key(b, 'Z'), p.z);
}

// Both axes use the same scale, so a place keeps its distance from the centre whatever the
// screen's shape: an x of 0.7 is 252 units on any of them.
Vec2 WidgetPosition(Vec3 place) {
    return {place.x * kUnitsPerWorld, place.y * kUnitsPerWorld};
}

// Undoes WidgetPosition; a widget has no depth, so z is stored as 0.
Vec3 PlaceOf(Vec2 position) {
    return {position.x / kUnitsPerWorld, position.y / kUnitsPerWorld, 0};
}

void ControlSettings::Start() {
    kayitli = SaveManager::GetInt(kKayitli, 0) != 0;
    // Without a saved arrangement the samples stay where the screen's builder put them. Loading
    // then would read each absent key as 0 and pile the samples up at the centre.
    if (kayitli) KontrolLoad();
}

void ControlSettings::KontrolLoad() {
    for (int i = 0; i < kLayoutButtons; ++i)
        if (samples[i]) samples[i]->position = WidgetPosition(StoredPlace(kLayout[i], false));
    // Runs after the placing, since it corrects the positions just set. The stored values stay as
    // they were until the player saves.
    for (auto& sample : samples) KeepOnScreen(sample);
}

void ControlSettings::DefaultAyarlar() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    // Health is not in the default arrangement, so it keeps the spot it was dragged to.
    for (int i = 0; i < kLayoutButtons; ++i)
        if (kLayout[i].inDefault && samples[i]) samples[i]->position = WidgetPosition(StoredPlace(kLayout[i], true));
    for (auto& sample : samples) KeepOnScreen(sample);
}

void ControlSettings::Open() {
    if (girisPanel) girisPanel->SetActive(false);
    if (countryPicker) countryPicker->SetActive(false);
    if (backdrop) backdrop->SetActive(true);
    if (kontrolSettingPanel) kontrolSettingPanel->SetActive(true);
    // The screen's size may differ from when the samples were placed, so they are fitted to the
    // present one.
    for (auto& sample : samples) KeepOnScreen(sample);
}

void ControlSettings::KontrolKaydet() {
    log::Debug("{}", "SAVE");
    SaveManager::SetInt(kKayitli, 1);
    kayitli = true;
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    // A sample that was not built is passed over, and its stored keys keep their old values.
    for (int i = 0; i < kLayoutButtons; ++i)
        if (samples[i]) StorePlace(kLayout[i], PlaceOf(samples[i]->position));
    if (kontrolSettingPanel) kontrolSettingPanel->SetActive(false);
    if (backdrop) backdrop->SetActive(false);
    // -1 stands for no country stored yet. Without a picker callback the entry panel opens
    // instead, even if no country is chosen.
    if (SaveManager::GetInt("UlkeInt", -1) == -1 && ulkeSecimAc) {
        ulkeSecimAc();
    } else if (girisPanel) {
        girisPanel->SetActive(true);
    }
}

// The click handlers and the build step keep the bare pointer c, so the component must outlive the
// screen.
Node ControlSettingsScreen(ControlSettings* c) {
    PanelSpec screen = Panel("kontrolSettingPanel").Blocker().Stretch().Hidden();
    screen.Child(Label("Title").Key("controls.title").Title().Centered().At({0.5f, 1}, {0, -40}).Size(700, 56));
    screen.Child(Label("Hint").Key("controls.hint").Centered().At({0.5f, 1}, {0, -92}).Size(700, 40));
    for (int i = 0; i < kLayoutButtons; ++i) {
        const LayoutButton& b = kLayout[i];
        bool big = i == 0;
        // Health starts at (-0.9, 0.1), which is (-324, 36) in reference units. Into hands the
        // built widget to samples[i], which the placing methods rely on.
        screen.Child(
            Button(b.name)
                .Key(b.textKey)
                .Icon(b.icon)
                .Draggable()
                .At({0.5f, 0.5f}, WidgetPosition(b.defaultPlace.x != 0 ? b.defaultPlace : Vec3(-0.9f, 0.1f, 0)))
                .Size(big ? 140 : 120, big ? 120 : 84)
                .Into(c->samples[i]));
    }
    // Two buttons of 260 and the gap of 16 take 536 of the row's 560 units.
    screen.Child(Row("Actions")
                     .Spacing(16)
                     .At({0, 0}, {24, 24})
                     .Pivot({0, 0})
                     .Size(560, ui::theme::kTarget)
                     .Children(Button("DefaultAyarlar")
                                   .Key("controls.default")
                                   .Icon("restart_alt")
                                   .Size(260, ui::theme::kTarget)
                                   .OnClick(ui::Handler{"DefaultAyarlar", [c] { c->DefaultAyarlar(); }}),
                               Button("KontrolKaydet")
                                   .Key("controls.save")
                                   .Icon("check")
                                   .Primary()
                                   .Size(260, ui::theme::kTarget)
                                   .OnClick(ui::Handler{"KontrolKaydet", [c] { c->KontrolKaydet(); }})));
    // The description is captured by value because it is a local and the build runs later. The
    // panel's reference is set only then.
    return Node([c, screen](Transform* parent) { return c->kontrolSettingPanel = screen.Build(parent); });
}

}  // namespace fv
