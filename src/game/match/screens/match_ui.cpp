/*
 * Assembles the match's widget tree under one root object and leaves its parts reachable through
 * NGUI_Control's fields. The controller is created first, because the screen builders store their
 * widgets in it. The steps after Build read those fields back: the shared panel and button, the
 * kill cam's weapon stage and the table wiring depend on widgets that are already there. The
 * caller gets the root with the controller still disabled.
 */
#include "game/match/screens/match_ui.h"

#include "engine/ui/theme.h"
#include "game/core/game_settings.h"
#include "game/economy/armory/weapon_stage.h"
#include "game/lobby/settings.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/session/combo_manager.h"

namespace fv {

using namespace ui::build;
namespace theme = ui::theme;

namespace match_ui {

// Declared here because match_ui.h does not offer it; the signature has to stay equal to the
// definition's or the link fails.
void WireTableRows(const Ref<ui::Widget>& table);

// Holds the controller through a Ref, so a handler that fires after the controller is gone does
// nothing. NGUI_HANDLER makes both name and op from one token, which keeps them in step.
ui::Handler Call(NGUI_Control& n, const char* name, void (NGUI_Control::*op)()) {
    return {name, [r = Ref<NGUI_Control>(&n), op] {
                if (r) (r.Get()->*op)();
            }};
}

}  // namespace match_ui

Ref<Object> BuildMatchUi(Transform* parent) {
    using match_ui::Keep;
    Ref<Object> root = Object::Create("UI Root", parent);
    // Switched off in the set-up callback, before the screens are built, so the controller is not
    // enabled while its widget fields are still empty.
    NGUI_Control& n = root->AddWith<NGUI_Control>([](NGUI_Control& c) { c.SetEnabled(false); });
    root->Add<SetupGUIStyles>();  // the match's immediate-mode windows draw in these styles
    GraphicManager& graphics = root->Add<GraphicManager>();
    // Later children lie over earlier ones, so a new layer's place in this list decides what it
    // covers.
    Screen("MatchScreen")
        .Children(
            // The blood overlay lies under everything else.
            Sprite("KanEffect")
                .Fill(Color::Hex(0xB0101AFF))
                .Stretch()
                .Alpha(0.35f)
                .Hidden()
                .With(Keep(n.kanEffectEkranGo)),
            Panel("Controls").Clear().Stretch().With(Keep(n.canvasObje)).Children(match_ui::Controls(n)),
            Panel("InGame").Clear().Stretch().With(Keep(n.inGamePanel)).Children(match_ui::PlayHud(n)),
            match_ui::DeathView(n),
            Panel("PanelTDM")
                .Blocker()
                .Hidden()
                .With(Keep(n.PanelTDM))
                .Children(match_ui::Scoreboard(n), match_ui::Results(n), match_ui::Settings(n, graphics),
                          match_ui::PostMatch(n)),
            // Over everything: the room is gone and the menu is on its way.
            Panel("LostConnection")
                .Blocker()
                .Hidden()
                .With(Keep(n.lostConnectionGO))
                .Children(
                    Panel("Notice")
                        .Card()
                        .At({0.5f, 0.5f})
                        .Size(620, 200)
                        .Children(Icon("wifi_off", "Icon").At({0.5f, 1}, {0, -28}).Size(56, 56).Tint(theme::kTheirs),
                                  Label("Title")
                                      .Key("hud.lost_connection")
                                      .Title()
                                      .Centered()
                                      .At({0.5f, 0}, {0, 64})
                                      .Size(580, 48),
                                  Label("Detail")
                                      .Key("hud.back_to_menu")
                                      .Dim()
                                      .Centered()
                                      .At({0.5f, 0}, {0, 22})
                                      .Size(580, 36))))
        .Build(&root->transform());
    // A free-for-all shows its players in the same tables, and one spawn button serves both modes.
    n.scoreboardPanelFFA = n.PanelTDM;
    // The Ref is copied, so this has to follow the building of the death view; taken earlier, it
    // would be empty and stay so.
    n.spawnButtonDM = n.spawnButtonInGame;
    // The kill cam's weapon is drawn by a stage of its own, out of sight below the arena.
    Ref<Object> stage = Object::Create("KillCamGuns", &root->transform());
    // The stage is given the kill cam's picture widget, which DeathView has stored by now.
    n.killCamGuns = Ref<WeaponStage>(&stage->AddWith<WeaponStage>([&](WeaponStage& st) {
        st.pictures = {n.killCamGunPicture};
        st.width = 720;
        st.height = 168;
    }));
    n.killCamGuns->SetVisible(false);
    match_ui::WireTableRows(n.policeTablo);
    match_ui::WireTableRows(n.rebelTablo);
    return root;
}

}  // namespace fv
