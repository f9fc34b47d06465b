// The commands that need no UI: time, scenes, keys and text, and get/expect/set.
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "tools/drive/driver.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

namespace fv::drive {
namespace {

/// Resident memory of this process in MiB, whole.
long ResidentMiB() {
    // Linux lists the figure in kB, as in "VmRSS:   123456 kB". stol skips the blanks and stops at
    // the unit, and 123456 / 1024 gives 120. Without that file or line the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

using K = InputEvent::Kind;

// The exception becomes an error reply in Driver::Run, so code after a call can index the
// arguments it checked.
void Usage(bool holds, const char* usage) {
    if (!holds) throw std::invalid_argument(std::string("usage: ") + usage);
}

// At most five digits count as an index, which keeps the later stoi within int; "123456" is taken
// as a scene name.
bool IsIndex(const std::string& text) {
    return !text.empty() && text.size() < 6 && std::all_of(text.begin(), text.end(), ::isdigit);
}

}  // namespace

void Driver::AddBuiltIns() {
    Add("wait", "wait SECONDS", [](Driver& d, const Args& a) {
        Usage(a.size() == 1, "wait SECONDS");
        double seconds = Number(a[0], "SECONDS");
        // A negative time would put the end of the wait in the past, and the command would answer
        // ok without running a frame.
        if (seconds < 0) throw std::invalid_argument("SECONDS must not be negative");
        d.Wait(seconds);
        return Reply::Ok();
    });

    Add("until scene", "until scene NAME_OR_INDEX [SECONDS]", [](Driver& d, const Args& a) {
        Usage(a.size() == 1 || a.size() == 2, "until scene NAME_OR_INDEX [SECONDS]");
        double seconds = a.size() == 2 ? Number(a[1], "SECONDS") : 30;
        const std::string& want = a[0];
        bool byIndex = IsIndex(want);
        // Evaluated again after each frame, so it follows the scene as it changes. A scene whose
        // name is a short number can only be matched by index.
        auto there = [&] { return byIndex ? Scenes::activeIndex() == std::stoi(want) : Scenes::activeName() == want; };
        if (!d.WaitFor(there, seconds)) {
            std::string now = Scenes::activeIndex() < 0 ? "none" : "\"" + Scenes::activeName() + "\"";
            return Reply::Error(fmt::format("scene {} did not load within {} s (the scene is {})", want, seconds, now));
        }
        return Reply::Ok();
    });

    Add("key", "key NAME [down|up]", [](Driver& d, const Args& a) {
        Usage(a.size() == 1 || a.size() == 2, "key NAME [down|up]");
        std::string how = a.size() == 2 ? a[1] : "press";
        Usage(how == "press" || how == "down" || how == "up", "key NAME [down|up]");
        if (Input::KeyName(a[0]).empty()) throw std::invalid_argument("no key is named \"" + a[0] + "\"");
        // Each event gets a frame of its own, so a press is seen as down in one frame and up in
        // the next. With "down" alone the key stays held until a later "up".
        auto push = [&](K kind) {
            InputEvent e;
            e.kind = kind;
            e.text = a[0];
            Input::Push(std::move(e));
            d.Frames(1);
        };
        if (how != "up") push(K::KeyDown);
        if (how != "down") push(K::KeyUp);
        return Reply::Ok();
    });

    Add("type", "type TEXT", [](Driver& d, const Args& a) {
        Usage(a.size() == 1, "type TEXT (quote a text with blanks)");
        InputEvent e;
        // The whole text goes in as a single event, not one for each character.
        e.kind = K::Text;
        e.text = a[0];
        Input::Push(std::move(e));
        d.Frames(1);
        return Reply::Ok();
    });

    Add("get", "get WHAT [KEY...]", [](Driver& d, const Args& a) { return d.Get(a); });
    Add("expect", "expect WHAT [KEY...] OP VALUE", [](Driver& d, const Args& a) { return d.Expect(a); });
    Add("set", "set WHAT KEY... VALUE", [](Driver& d, const Args& a) { return d.Set(a); });

    Add("help", "help", [](Driver& d, const Args& a) {
        // The usages are packed into one JSON array because a reply must fit on one line.
        nlohmann::json usages = nlohmann::json::array();
        for (auto& usage : d.Usages()) usages.push_back(usage);
        return Reply::Ok(usages.dump());
    });

    // With no set function the source is read-only. The name is dumped as a JSON string, so that
    // expect compares it as text; a negative index means no scene and is printed as null.
    AddSource("scene", {.get = [](const Args& keys) -> std::optional<std::string> {
                  if (!keys.empty()) throw std::invalid_argument("usage: get scene");
                  if (Scenes::activeIndex() < 0) return std::nullopt;
                  return nlohmann::json(Scenes::activeName()).dump();
              }});
    // What a long run must not pile up: objects, running routines and the process's resident memory.
    AddSource("engine", {.get = [](const Args& keys) -> std::optional<std::string> {
                  if (keys.size() != 1) throw std::invalid_argument("usage: get engine objects|routines|memory");
                  // Plain digits are valid JSON numbers, so "expect engine memory < 500" compares
                  // by value.
                  if (keys[0] == "objects") return std::to_string(World::Current().ObjectCount());
                  if (keys[0] == "routines") return std::to_string(World::Current().RoutineCount());
                  if (keys[0] == "memory") return std::to_string(ResidentMiB());
                  throw std::invalid_argument("engine knows objects, routines and memory");
              }});
}

}  // namespace fv::drive
