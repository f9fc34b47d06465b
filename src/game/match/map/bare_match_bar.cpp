/*
 * Builds a small match overlay and keeps it visible only while the scene has no MatchHud. The
 * labels are bound to functions that read the room controller and the room client, so the overlay
 * keeps no match state of its own. Fire and reload go out through the shared GameSettings flags,
 * while the leave, buy and options buttons act on the controller that exists when they are
 * clicked. A separate component watches for the HUD and follows the fire button from frame to
 * frame.
 */
#include "game/match/map/bare_match_bar.h"

#include "engine/ui/builder.h"
#include "engine/ui/controls.h"
#include "game/core/game_settings.h"
#include "game/match/room/room_controller.h"
#include "services/rooms/rooms.h"

#include <fmt/format.h>

namespace fv {

using namespace ui::build;

namespace {

class BareMatchBar : public Component {
public:
    Ref<Object> screen;
    Ref<ui::Button> fire;
    void Update() override {
        bool hudHere = static_cast<bool>(Object::FindObjectOfType<MatchHud>(true));
        // Equal values mean the screen is in the wrong state: shown with a HUD present, or hidden
        // without one. SetActive is therefore called only on a change.
        if (screen && screen->activeSelf() == hudHere) screen->SetActive(!hudHere);
        // With a HUD present the firing flag is left alone, so this bar doesn't overwrite what
        // others set.
        if (hudHere) return;
        // The fire button holds the trigger: an automatic weapon fires until the finger lifts.
        bool held = fire && fire->held();
        if (held) GameSettings::mobileFiring = true;
        // Cleared only on the frame where the hold ends. Clearing it on every frame without a hold
        // would wipe out a true set from elsewhere.
        if (wasHeld_ && !held) GameSettings::mobileFiring = false;
        wasHeld_ = held;
    }

private:
    bool wasHeld_ = false;
};

// The separator goes before each name but the first, so one player gives no comma and an empty
// list gives an empty string.
std::string Players() {
    std::string names;
    for (const rooms::Player* p : rooms::Rooms::client().players()) names += (names.empty() ? "" : ", ") + p->nickname;
    return names;
}

std::string RoundClock() {
    auto rc = RoomController::Static;
    return rc ? rc->roundTimeString : std::string("00:00");
}

std::string Scores() {
    auto rc = RoomController::Static;
    if (!rc) return "";
    // Any status but 0 replaces the score with a result: 1 gives "Team A won", 3 gives "Round
    // over", and the rest, such as 2, give "Team B won". At status 0, scores of 4 and 2 read "4  :
    // 2".
    if (rc->currentGameStatus != 0)
        return rc->currentGameStatus == 3 ? "Round over"
                                          : fmt::format("Team {} won", rc->currentGameStatus == 1 ? "A" : "B");
    return fmt::format("{}  :  {}", rc->teamAScore, rc->teamBScore);
}

// Wraps an action on the controller as a named click handler. The controller is looked up at each
// click, so one made after the bar still works, and a click without one does nothing. The action
// is captured by copy because the handler outlives this call.
template <typename F>
ui::Handler Act(const char* name, F&& f) {
    return ui::Handler{name, [f] {
                           if (auto rc = RoomController::Static) f(*rc);
                       }};
}

}  // namespace

Ref<Object> BuildBareMatchBar() {
    Ref<Object> screen =
        Screen("MatchBar")
            .Children(
                Panel("MatchCard")
                    .Card()
                    .At({0.5f, 1}, {0, -12})
                    .Pivot({0.5f, 1})
                    .Size(420, 160)
                    .Children(
                        Label("RoundClock")
                            .Bind(RoundClock)
                            .Literal()
                            .Title()
                            .Centered()
                            .At({0.5f, 1}, {0, -32})
                            .Size(200, 44),
                        Label("TeamScores")
                            .Bind(Scores)
                            .Literal()
                            .Bold()
                            .Centered()
                            .At({0.5f, 1}, {0, -84})
                            .Size(400, 30),
                        Label("Players").Bind(Players).Literal().Dim().Centered().At({0.5f, 0}, {0, 8}).Size(400, 26)),
                Button("Fire")
                    .Bind([] { return std::string("Fire"); })
                    .Literal()
                    .At({1, 0}, {-140, 200})
                    .Size(150, 150)
                    .OnPress([] { GameSettings::mobileFiring = true; }),
                Button("Reload")
                    .Bind([] { return std::string("Reload"); })
                    .Literal()
                    .At({1, 0}, {-140, 380})
                    .Size(150, 90)
                    .OnClick([] { GameSettings::mobileReloading = true; }),
                Button("LeaveRoom")
                    .Key("lobby.leave")
                    .Icon("logout")
                    .At({0, 1}, {120, -44})
                    .Size(200, ui::theme::kTarget)
                    .OnClick(Act("LeaveRoom",
                                 [](RoomController& rc) {
                                     // Set before the call so that whatever runs during LeaveRoom
                                     // already sees the flag.
                                     rc.leavingRoom = true;
                                     rooms::Rooms::client().LeaveRoom();
                                 })),
                Button("BuyMenuButton")
                    .Bind([] { return std::string("Buy"); })
                    .Literal()
                    .Icon("shopping_cart")
                    .At({0, 1}, {120, -228})
                    .Size(200, ui::theme::kTarget)
                    .OnClick(Act("OpenBuyMenu", [](RoomController& rc) { rc.OpenBuyMenu(); })),
                Button("OptionsButton")
                    .Bind([] { return std::string("Options"); })
                    .Literal()
                    .Icon("settings")
                    .At({0, 1}, {120, -136})
                    .Size(200, ui::theme::kTarget)
                    .OnClick(Act("OpenOptions", [](RoomController& rc) { rc.OpenOptions(); })))
            .Build();
    // The watcher sits on an object of its own, not on the screen it switches off; it has to keep
    // updating to bring the screen back once the HUD is gone.
    Object::Create("MatchBar")->AddWith<BareMatchBar>([&](BareMatchBar& b) {
        b.screen = screen;
        // Matched by the name given to the button above. If the two differ, fire stays null and a
        // hold is never noticed.
        for (auto& button : screen->GetAllInChildren<ui::Button>(true))
            if (button->name() == "Fire") b.fire = button;
    });
    return screen;
}

}  // namespace fv
