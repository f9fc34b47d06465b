/*
 * Builds the hidden match-up card and wires it to the code that drives it. The player's side is a
 * flag and a bound name, while the opponent's side stacks three views in the same area, of which
 * just the first starts visible. Once the tree is built, a LigSistemi is added to the panel and
 * given the three views and the opponent's flag and name, found by widget name. The player's own
 * flag goes to the country picker instead. Text that changes while the card is up is pulled
 * through bindings rather than pushed.
 */
#include "game/lobby/screens/vs_panel.h"

#include "engine/scene/engine.h"
#include "engine/ui/builder.h"
#include "engine/ui/localization.h"
#include "engine/ui/widget.h"
#include "game/core/profile.h"
#include "game/core/save_manager.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/country_choice.h"
#include "game/lobby/league_opponent.h"
#include "game/lobby/screens/menu_kit.h"

#include <cmath>

namespace fv::lobby {

using namespace ui::build;
using namespace kit;

namespace {

/// A side of the card: a flag over a name.
LayoutSpec Side(const char* name) {
    // The fixed size equals that of the Opponent panel, so both halves of the card take the same
    // room on either side of the VS label.
    return Column(name).Spacing(12).AlignItems(ui::Align::Middle).Size(260, 200);
}

}  // namespace

// The menu must outlive the panel, because a binding inside it keeps a pointer to the menu. Each
// call also adds a LigSistemi and one more entry to the picker's flag list, so building the card
// twice would leave two of both.
void BuildVsPanel(ConnectMenu& menu, UlkeSecim& picker, Transform& screen) {
    // The binding below captures this pointer by value, so it does not depend on the reference
    // parameter once the function has returned.
    ConnectMenu* m = &menu;
    Ref<ui::Sprite> ownFlag;
    Ref<Object> panel =
        Keep(m->vsPaneli,
             Panel("vsPaneli")
                 .Blocker()
                 .Hidden()
                 .Children(
                     Panel("VsCard")
                         .Card()
                         .At({0.5f, 0.5f})
                         .Size(760, 440)
                         .Children(
                             Row("Sides")
                                 .Spacing(40)
                                 .AlignItems(ui::Align::Middle)
                                 .At({0.5f, 1}, {0, -40})
                                 .Pivot({0.5f, 1})
                                 .Size(620, 200)
                                 .Children(Side("Own").Children(Flag("tr", "OwnFlag").Size(120, 90).Into(ownFlag),
                                                                Label("OwnName")
                                                                    .Bind([] { return SM::profileName(); })
                                                                    .Literal()
                                                                    .Bold()
                                                                    .Centered()
                                                                    .Size(260, 48)),
                                           Label("Versus")
                                               .Text("VS")
                                               .Literal()
                                               .Title()
                                               .Centered()
                                               .TextColor(ui::theme::kAccent)
                                               .Size(60, 60),
                                           Panel("Opponent")
                                               .Clear()
                                               .Size(260, 200)
                                               .Children(Column("startToPlayGo")
                                                             .AlignItems(ui::Align::Middle)
                                                             .Stretch()
                                                             .Children(Icon("help_outline", "Unknown").Size(90, 90)),
                                                         Column("searchingGO")
                                                             .Spacing(12)
                                                             .AlignItems(ui::Align::Middle)
                                                             .Stretch()
                                                             .Hidden()
                                                             .Children(Icon("travel_explore", "Searching")
                                                                           .Size(90, 90)
                                                                           .Tint(ui::theme::kAccent),
                                                                       Label("SearchingText")
                                                                           .Bind([] {
                                                                               // Gives 0 to 3 dots, stepping three times a second
                                                                               // and starting over every 4/3 seconds. At 0.5 s the
                                                                               // product is 1.5, which truncates to 1 dot; at 1.0 s
                                                                               // it is 3 dots; at 1.4 s it is 4.2, truncated to 4,
                                                                               // and the remainder brings it back to none.
                                                                               int dots =
                                                                                   int(Time::unscaledTime() * 3) % 4;
                                                                               // The phrase is looked up here, inside the binding,
                                                                               // and the dots are appended to the result, which is
                                                                               // why the label is marked literal: the finished
                                                                               // string is no longer a key. A count of zero appends
                                                                               // nothing.
                                                                               return ui::Localization::Text(
                                                                                          "lobby.vs_searching") +
                                                                                      std::string(size_t(dots), '.');
                                                                           })
                                                                           .Literal()
                                                                           .Centered()
                                                                           .Size(260, 48)),
                                                         Column("rakipGO")
                                                             .Spacing(12)
                                                             .AlignItems(ui::Align::Middle)
                                                             .Stretch()
                                                             .Hidden()
                                                             .Children(Flag("tr", "rakipBayrak").Size(120, 90),
                                                                       Label("rakipIsim")
                                                                           .Literal()
                                                                           .Bold()
                                                                           .Centered()
                                                                           .TextColor(ui::theme::kTheirs)
                                                                           .Size(260, 48)))),
                             Label("VsTime")
                                 .Bind([m] {
                                     // Mirrors the caption of the menu's own countdown label, so
                                     // the time has a single source and this card keeps no
                                     // counter. While the menu has no such label, the line stays
                                     // blank.
                                     return m->loadingSayacText ? m->loadingSayacText->caption.text : std::string();
                                 })
                                 .Literal()
                                 .Dim()
                                 .Centered()
                                 .At({0.5f, 0}, {0, 130})
                                 .Size(600, 40),
                             Action("CancelPlay", "lobby.cancel", "close", MENU(CancelPlay), 260)
                                 .At({0.5f, 0}, {0, 24})
                                 .Pivot({0.5f, 0}))))
            .Build(&screen);
    // Added only after Build, since it needs the finished panel object. Its references are filled
    // by the loop that follows, so nothing that runs during Add can count on them.
    auto& league = panel->Add<LigSistemi>();
    // Matches widgets to fields by the names given in the builder above, so a name changed in one
    // place must be changed in the other; otherwise the field is silently left unassigned. The
    // search has to reach hidden objects too, because the panel itself, searchingGO and rakipGO
    // all start hidden. If two widgets shared a name, the later one visited would win.
    for (auto& w : panel->GetAllInChildren<ui::Widget>(true)) {
        const std::string& n = w->name();
        if (n == "startToPlayGo") league.startToPlayGo = Ref<Object>(&w->gameObject());
        if (n == "searchingGO") league.searchingGO = Ref<Object>(&w->gameObject());
        if (n == "rakipGO") league.rakipGO = Ref<Object>(&w->gameObject());
        if (n == "rakipIsim") league.rakipIsim = w->gameObject().Get<ui::Label>();
        if (n == "rakipBayrak") league.rakipBayrak = w->gameObject().Get<ui::Sprite>();
    }
    // This has to come after Build, as ownFlag is filled while the tree is being built and would
    // be an empty reference before that.
    picker.nationOyuncuBayraklari.push_back(ownFlag);  // the picker keeps it showing the own country
}

}  // namespace fv::lobby
