#pragma once
// The match scene's screens, built once into NGUI_Control's fields: the HUD and the touch
// buttons, the death view and kill cam, and the full-screen panels (scoreboard, results with the
// reward table and rank stars, settings, the post-match screen). Each concern's part is in its own
// file beside this one.
#include "engine/scene/scene.h"
#include "engine/ui/builder.h"

namespace fv {

class NGUI_Control;
class GraphicManager;

/// Makes "UI Root" under `parent` with its NGUI_Control (disabled until the scoreboard enables
/// it), its RewardSystem and every screen of the match.
Ref<Object> BuildMatchUi(Transform* parent = nullptr);

namespace match_ui {

/// Runs a controller's operation, by its name for the driver, as long as the controller lives.
ui::Handler Call(NGUI_Control& n, const char* name, void (NGUI_Control::*op)());
#define NGUI_HANDLER(n, op) ::fv::match_ui::Call(n, #op, &::fv::NGUI_Control::op)

/// Keeps a built widget in a field of a wider type.
template <typename F>
auto Keep(Ref<F>& field) {
    return [&field](auto& w) { field = Ref<F>(&w); };
}

/// Where the reward table's flying coin and star start and land, their centres in reference units
/// from the bottom left of the result panel: at the table's totals, at the wallet's icon and on the
/// level bar.
inline const Vec2 kCoinFrom{418, 158}, kCoinTo{559, 451}, kXpFrom{378, 116}, kXpTo{710, 519};

ui::build::Node PlayHud(NGUI_Control& n);                             // inGamePanel: read-outs, feed, effects
ui::build::Node Controls(NGUI_Control& n);                            // canvasObje: the touch buttons
ui::build::Node DeathView(NGUI_Control& n);                           // the spawn buttons and the kill cam
ui::build::Node Scoreboard(NGUI_Control& n);                          // PanelTDMscoreboard
ui::build::Node Results(NGUI_Control& n);                             // PanelTDMresualt with the rank panel
ui::build::Node Settings(NGUI_Control& n, GraphicManager& graphics);  // settingsEkrani
ui::build::Node PostMatch(NGUI_Control& n);                           // nativeEkrani

}  // namespace match_ui
}  // namespace fv
