// The in-match settings: music, effects volume and look sensitivity, the crosshair's colour, the
// graphics level, and the way to the room's options; the controls guide beside them.
#include "engine/ui/containers.h"
#include "engine/ui/theme.h"
#include "game/lobby/settings.h"
#include "game/match/dressing/dressing.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/rules/hud_rules.h"
#include "game/match/screens/match_ui.h"

namespace fv::match_ui {

using namespace ui::build;
namespace theme = ui::theme;

// Builds the panel hidden and hands its pieces to two owners: the sliders, guide and panel go to
// fields of `n`, the three quality tabs to `graphics.toggles`. Quality presses go straight to the
// graphics manager, the other buttons to the HUD control.
Node Settings(NGUI_Control& n, GraphicManager& graphics) {
    auto slider = [](const char* name, const char* key, float y, Ref<ui::Slider>& field) {
        return Panel(name)
            .Clear()
            .At({0, 1}, {32, y})
            .Size(500, 64)
            .Children(Label("Caption").Key(key).At({0, 0.5f}).Size(170, 48),
                      Slider("Slider").At({1, 0.5f}).Size(320, 52).Into(field));
    };
    // The graphics level, as in the menu's settings: it applies at once and is kept.
    struct Level {
        const char* name;
        const char* key;
        void (GraphicManager::*op)();
    };
    // The position in this table is also the index into `graphics.toggles`, so Low has to stay at
    // 0, Mid at 1 and High at 2.
    static const Level kLevels[] = {{"Low", "settings.low", &GraphicManager::Low},
                                    {"Mid", "settings.medium", &GraphicManager::Mid},
                                    {"High", "settings.high", &GraphicManager::High}};
    // Three tabs of 158 and two gaps of 12 take 498 of the 500 width, so a fourth level would need
    // narrower tabs.
    LayoutSpec quality = Row("Quality").Spacing(12).Grouped().At({0, 1}, {32, -462}).Size(500, 56);
    for (int i = 0; i < 3; ++i) {
        const Level& level = kLevels[i];
        quality.Child(Tab(level.name)
                          .Key(level.key)
                          .Size(158, 56)
                          .Handler(ui::Handler{level.name,
                                               [g = Ref<GraphicManager>(&graphics), op = level.op] {
                                                   // The Ref is tested on each press, and an empty one
                                                   // makes the press do nothing. The member pointer was
                                                   // copied into the handler, so it does not depend on
                                                   // the loop variable.
                                                   if (g) (g.Get()->*op)();
                                               }})
                          .Into(graphics.toggles[static_cast<size_t>(i)]));
    }
    using Op = void (NGUI_Control::*)();
    struct Swatch {
        const char* name;
        Op op;
    };
    // The order has to follow the indices of match::CrosshairColor: button i is painted with
    // colour i but calls the operation listed at i. Swapping two entries would leave a button
    // showing one colour and setting another.
    static const Swatch kSwatches[] = {
        {"White_Crosshair", &NGUI_Control::White_Crosshair},     {"Yellow_Crosshair", &NGUI_Control::Yellow_Crosshair},
        {"Magenta_Crosshair", &NGUI_Control::Magenta_Crosshair}, {"Blue_Crosshair", &NGUI_Control::Blue_Crosshair},
        {"Red_Crosshair", &NGUI_Control::Red_Crosshair},         {"Green_Crosshair", &NGUI_Control::Green_Crosshair}};
    LayoutSpec swatches = Row("Crosshair").At({0, 1}, {32, -338}).Size(500, 72).Spacing(14);
    for (int i = 0; i < 6; ++i) {
        Color c;
        // The colour is asked for by index instead of being listed in the table, so the swatch
        // follows the match's own rule for the crosshair.
        match::CrosshairColor(i, c);
        swatches.Child(Button(kSwatches[i].name)
                           .Style(ui::Button::Style::Round)
                           .Size(72, 72)
                           .OnClick(Call(n, kSwatches[i].name, kSwatches[i].op))
                           .Children(Sprite("Swatch").Fill(c).Radius(16).At({0.5f, 0.5f}).Size(32, 32)));
    }
    // The left column is placed by hand from top to bottom: sliders to 288, crosshair title and
    // swatches from 298 to 410, quality title and tabs from 422 to 518. The buttons begin at 528,
    // so a further line needs a taller panel.
    return Panel("Settings")
        .At({0.5f, 0.5f})
        .Size(920, 640)
        .Title("settings.title", "settings")
        .Close(NGUI_HANDLER(n, Setting_Close))
        .Hidden()
        .With(Keep(n.settingsEkrani))
        .Children(slider("Music", "settings.music", -80, n.musicSlader),
                  slider("Sound", "settings.sound", -152, n.soundSlader),
                  slider("Sensitivity", "settings.sensitivity", -224, n.sensitivitySlader),
                  Label("CrosshairTitle").Key("hud.crosshair").At({0, 1}, {32, -298}).Size(500, 36), swatches,
                  Label("QualityTitle").Key("settings.quality").At({0, 1}, {32, -422}).Size(500, 36), quality,
                  Panel("Guide")
                      .Card()
                      .At({1, 1}, {-24, -88})
                      .Size(320, 270)
                      // The guide is longer than its card: it pages through itself while shown.
                      .Children(Scroll(Label("ControlsGuide")
                                           .FontSize(theme::kSmallSize - 2)
                                           .Wrap()
                                           .Align(ui::Align::Start, ui::Align::Start)
                                           .Size(288, 380)
                                           .Into(n.controlsGuideLabel),
                                       "GuideScroll")
                                    .Stretch(16)
                                    .With([](ui::ScrollView& view) {
                                        // The guide text is 380 high in a view of about 238, hence
                                        // the InfoPanel. It receives its own Ref to the view,
                                        // because the captured reference is a parameter that ends
                                        // with this callback.
                                        view.gameObject().AddWith<InfoPanel>(
                                            [&](InfoPanel& p) { p.UIScrollBar = Ref<ui::ScrollView>(&view); });
                                    })),
                  Row("SettingsButtons")
                      .At({0.5f, 0}, {0, 24})
                      .Size(872, 88)
                      .Spacing(16)
                      .Justify()
                      .Children(Button("OptionsButton")
                                    .Key("hud.room_options")
                                    .Icon("tune")
                                    .Size(300, 88)
                                    .OnClick(NGUI_HANDLER(n, Options)),
                                Button("SaveSettings")
                                    .Key("hud.save")
                                    .Icon("check")
                                    .Primary()
                                    .Size(300, 88)
                                    .OnClick(NGUI_HANDLER(n, SettingSave))));
}

}  // namespace fv::match_ui
