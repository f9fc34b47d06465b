// The commands that look at the UI: tap, touch, buttons, texts, until shown and `get place`. A tap
// goes through the input layer like a finger, one frame down and one frame up, so a script cannot do
// what a player could not; a touch is one finger's step, at pixels or at a widget shown.
#include "engine/input/input.h"
#include "engine/ui/driver.h"
#include "engine/ui/theme.h"
#include "engine/ui/widget.h"
#include "tools/drive/driver.h"

#include "engine/base/random.h"
#include "engine/scene/scenes.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

/// Longer than any loading screen: a screen that offers nothing to tap for this long is a dead end.
constexpr double kDeadEndSeconds = 15;

/// A seeded player who taps whatever can be tapped, now and then types into the focused field or
/// presses a key, and fails on a screen that offers no way on.
Reply Roam(Driver& d, double seconds, const Args& skip) {
    static constexpr const char* kWords[] = {"a", "Zed", "  ", "<b>x</b>", "../..", "\u00e7ok", "12345678901234567890"};
    static constexpr const char* kKeys[] = {"escape", "return", "tab", "w", "space"};
    double left = seconds, stuck = 0;
    int taps = 0;
    while (left > 0) {
        double pause = Random::Range(0.2f, 1.0f);
        d.Wait(pause);
        left -= pause;
        std::vector<std::string> names;
        for (const auto& name : nlohmann::json::parse(ui::driver::Buttons())) {
            std::string text = name.get<std::string>();
            bool skipped = std::any_of(skip.begin(), skip.end(),
                                       [&](const std::string& word) { return text.find(word) != std::string::npos; });
            if (!skipped) names.push_back(std::move(text));
        }
        if (names.empty()) {
            stuck += pause;
            if (stuck > kDeadEndSeconds)
                return Reply::Error(fmt::format("nothing to tap for {} s in scene {}: {}", kDeadEndSeconds,
                                                Scenes::activeName(), ui::driver::Texts()));
            continue;
        }
        stuck = 0;
        int pick = Random::Range(0, 20);
        if (pick == 0) {
            ui::driver::Type(kWords[Random::Range(0, static_cast<int>(std::size(kWords)))]);
            continue;
        }
        if (pick == 1) {
            d.Run(fmt::format("key {}", kKeys[Random::Range(0, static_cast<int>(std::size(kKeys)))]));
            continue;
        }
        ui::driver::Result target = ui::driver::Locate(names[Random::Range(0, static_cast<int>(names.size()))]);
        if (!target.ok) continue;  // listed, then covered by what came in since
        Touch(InputEvent::Kind::TouchDown, target.position);
        d.Frames(1);
        Touch(InputEvent::Kind::TouchUp, target.position);
        d.Frames(1);
        ++taps;
    }
    return Reply::Ok(fmt::format("{}", taps));
}

}  // namespace

void Driver::AddUiCommands() {
    // At pixels from the bottom left, or at the centre of a widget that is shown (a button, a hint
    // card, the stick's ring) moved by DX DY reference units (720 to the screen's height, y up), so
    // that a script touches the same place at every size and in every language.
    Add("touch", "touch ID down|move|up X Y | touch ID down|move|up WHAT [DX DY]", [](Driver& d, const Args& a) {
        const char* usage = "touch ID down|move|up X Y, or touch ID down|move|up WHAT [DX DY]";
        if (a.size() < 3 || a.size() > 5) throw std::invalid_argument(std::string("usage: ") + usage);
        double id = Number(a[0], "ID");
        if (id < 0 || id > 63 || id != std::floor(id))
            throw std::invalid_argument("ID must be a whole number from 0 to 63");
        InputEvent e;
        using K = InputEvent::Kind;
        e.kind = a[1] == "down" ? K::TouchDown : a[1] == "move" ? K::TouchMove : a[1] == "up" ? K::TouchUp : K::Quit;
        if (e.kind == K::Quit) throw std::invalid_argument(std::string("usage: ") + usage);
        e.id = static_cast<int>(id);
        auto number = [](const std::string& text) {
            char* end = nullptr;
            std::strtod(text.c_str(), &end);
            return !text.empty() && end && *end == '\0';
        };
        if (a.size() == 4 && number(a[2]) && number(a[3])) {
            e.position = {static_cast<float>(Number(a[2], "X")), static_cast<float>(Number(a[3], "Y"))};
        } else {
            if (a.size() == 4) throw std::invalid_argument(std::string("usage: ") + usage);
            ui::driver::Result at = ui::driver::Centre(a[2]);
            if (!at.ok) return Reply::Error(at.value);
            float unit = static_cast<float>(ui::Ui::screenHeight()) / ui::theme::kReferenceHeight;
            Vec2 by = a.size() == 5
                          ? Vec2(static_cast<float>(Number(a[3], "DX")), static_cast<float>(Number(a[4], "DY")))
                          : Vec2(0);
            e.position = at.position + by * unit;
        }
        bool down = false;
        for (auto& t : Input::touches())
            down = down || (t.fingerId == e.id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled);
        if (e.kind == K::TouchDown && down) throw std::invalid_argument("finger " + a[0] + " is already down");
        if (e.kind != K::TouchDown && !down) throw std::invalid_argument("finger " + a[0] + " is not down");
        Input::Push(std::move(e));
        d.Frames(1);
        return Reply::Ok();
    });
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
    Add("roam", "roam SECONDS [SKIP...]", [](Driver& d, const Args& a) {
        if (a.empty()) throw std::invalid_argument("usage: roam SECONDS [SKIP...] (skip what names a SKIP word)");
        return Roam(d, Number(a[0], "SECONDS"), Args(a.begin() + 1, a.end()));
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
