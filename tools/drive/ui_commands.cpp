// The commands that look at the UI: tap, buttons, texts, until shown and `get place`. A tap goes through the
// input layer like a finger, one frame down and one frame up, so a script cannot do what a player
// could not.
#include "engine/input/input.h"
#include "engine/ui/driver.h"
#include "engine/ui/widget.h"
#include "tools/drive/driver.h"

#include <fmt/format.h>

#include <stdexcept>

namespace fv::drive {
namespace {

/// The driver's own finger: the last of the ids that `touch` takes.
constexpr int kTapFinger = 63;

void Touch(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.id = kTapFinger;
    e.position = at;
    Input::Push(std::move(e));
}

}  // namespace

void Driver::AddUiCommands() {
    Add("tap", "tap WHAT", [](Driver& d, const Args& a) {
        if (a.size() != 1) throw std::invalid_argument("usage: tap WHAT (a name, a visible text or a handler)");
        ui::driver::Result target = ui::driver::Locate(a[0]);
        if (!target.ok) return Reply::Error(target.value);
        Touch(InputEvent::Kind::TouchDown, target.position);
        d.Frames(1);
        Touch(InputEvent::Kind::TouchUp, target.position);
        d.Frames(1);
        return Reply::Ok();
    });
    Add("buttons", "buttons", [](Driver&, const Args& a) {
        if (!a.empty()) throw std::invalid_argument("usage: buttons");
        return Reply::Ok(ui::driver::Buttons());
    });
    Add("texts", "texts", [](Driver&, const Args& a) {
        if (!a.empty()) throw std::invalid_argument("usage: texts");
        return Reply::Ok(ui::driver::Texts());
    });
    Add("until shown", "until shown WHAT [SECONDS]", [](Driver& d, const Args& a) {
        if (a.size() != 1 && a.size() != 2) throw std::invalid_argument("usage: until shown WHAT [SECONDS]");
        double seconds = a.size() == 2 ? Number(a[1], "SECONDS") : 30;
        if (ui::driver::Shown(a[0])) return Reply::Ok();
        if (!d.WaitFor([&] { return ui::driver::Shown(a[0]); }, seconds))
            return Reply::Error(fmt::format("{} was not shown within {} s", a[0], seconds));
        return Reply::Ok();
    });
    // Where a finger would touch WHAT, as [x, y] pixels from the window's top left (the system's
    // own convention), so that a test outside the game can click it with real events.
    AddSource("place", {.get = [](const Args& keys) -> std::optional<std::string> {
                  if (keys.size() != 1) throw std::invalid_argument("usage: get place WHAT");
                  ui::driver::Result target = ui::driver::Locate(keys[0]);
                  if (!target.ok) return std::nullopt;
                  return fmt::format("[{}, {}]", static_cast<int>(target.position.x),
                                     static_cast<int>(ui::Ui::screenHeight() - target.position.y));
              }});
}

}  // namespace fv::drive
