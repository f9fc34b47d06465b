/*
 * Looks up controls in what the UI last drew, tells where a finger can reach them, touches them
 * and lists them as JSON. Locate, Shown and the two lists go through the widgets of Ui::drawn()
 * and then the items of ImmediateLayer; Centre knows widgets alone. Tap relies on Locate for its
 * target. Nothing is kept between calls, so an answer holds only for the UI as it stands at that
 * moment.
 */
#include "engine/ui/driver.h"

#include "engine/ui/fields.h"
#include "engine/ui/immediate.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace fv::ui::driver {

namespace {

// The comparison is exact. An empty handler name or text is skipped, so an empty WHAT does not
// match a widget merely for lacking them.
bool Matches(const Widget& w, std::string_view what) {
    if (w.name() == what) return true;
    if (std::string h = w.HandlerName(); !h.empty() && h == what) return true;
    std::string text = w.VisibleText();
    return !text.empty() && text == what;
}

/// Drawn where it can be seen: some of it inside its clip (a scroll view's) and the screen.
bool InView(const Widget& w) {
    // Min and max put the two corners in order whichever way toScreen runs. A box that only
    // touches the edge of the clip leaves a width or height of 0 and does not count as seen.
    Rect r = w.screenRect();
    Vec2 a = w.toScreen()({r.x0, r.y0}), b = w.toScreen()({r.x1, r.y1});
    Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    Rect seen = box.Intersect(w.clipRect())
                    .Intersect({0, 0, static_cast<float>(Ui::screenWidth()), static_cast<float>(Ui::screenHeight())});
    return seen.width() > 0 && seen.height() > 0;
}

bool OnScreen(Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < Ui::screenWidth() && p.y < Ui::screenHeight();
}

// On a screen 1080 high, y = 100 from the top becomes 980 from the bottom.
Vec2 FromTopLeft(Vec2 topLeft) {
    return {topLeft.x, static_cast<float>(Ui::screenHeight()) - topLeft.y};
}

/// Whether any object by this name exists, shown or not.
bool ExistsHidden(std::string_view what) {
    // Compares object names only, so a hidden button asked for by its caption or handler is
    // reported as not found, not as hidden.
    for (auto& w : Object::FindObjectsOfType<Widget>(true)) {
        if (w->name() == what && !w->visible()) return true;
    }
    return false;
}

}  // namespace

// Tries the last drawn widget first and goes on past a match that fails, so a covered or disabled
// namesake does not rule out a usable one. `problem` keeps the latest failure and is reported only
// when no widget or immediate-mode item will do.
Result Locate(std::string_view what) {
    const auto& drawn = Ui::drawn();
    Ref<Widget> found;
    std::string problem;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const Ref<Widget>& w = *it;
        if (!w || !w->visible() || !w->Tappable() || !Matches(*w, what)) continue;
        Vec2 c = w->ScreenCentre();
        if (!OnScreen(c) || !w->clipRect().Contains(c)) {
            problem = fmt::format("{} is off screen", what);
            continue;
        }
        if (!w->enabledInHierarchy()) {
            problem = fmt::format("{} is disabled", what);
            continue;
        }
        // The widget must itself be the control found at its own centre. HitTest serves only to
        // name what lies there for the message.
        Ref<Widget> top = Ui::ControlAt(c);
        bool window = ImmediateLayer::Covers(c);
        if (top.Get() != w.Get() || window) {
            Ref<Widget> over = window ? Ref<Widget>() : Ui::HitTest(c);
            problem = fmt::format("{} is covered by {}", what, over ? over->name() : std::string("a window"));
            continue;
        }
        found = w;
        break;
    }
    if (found) return {true, {}, found->TouchCentre()};
    for (const ImmediateItem& item : ImmediateLayer::items()) {
        if (!item.tappable || item.text != what) continue;
        if (!item.enabled) {
            problem = fmt::format("{} is disabled", what);
            continue;
        }
        return {true, {}, FromTopLeft(item.rect.center())};
    }
    if (!problem.empty()) return {false, problem};
    if (ExistsHidden(what)) return {false, fmt::format("{} is hidden", what)};
    return {false, fmt::format("nothing to tap called {}", what)};
}

Result Centre(std::string_view what) {
    const auto& drawn = Ui::drawn();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const Ref<Widget>& w = *it;
        if (!w || !w->visible() || !InView(*w) || !Matches(*w, what)) continue;
        Vec2 c = w->ScreenCentre();
        if (!OnScreen(c)) continue;
        return {true, {}, FromTopLeft(c)};
    }
    if (ExistsHidden(what)) return {false, fmt::format("{} is hidden", what)};
    return {false, fmt::format("nothing is shown called {}", what)};
}

// The position is settled before the finger goes down, so the release lands on the same spot even
// if the callback moves the target. The shared finger id ties the two touches together.
Result Tap(std::string_view what, const std::function<void()>& betweenDownAndUp) {
    constexpr int kFinger = 63;
    Result target = Locate(what);
    if (!target.ok) return target;
    Ui::Touch({kFinger, TouchPhase::Began, target.position});
    if (betweenDownAndUp) betweenDownAndUp();
    Ui::Touch({kFinger, TouchPhase::Ended, target.position});
    return {};
}

Result Type(std::string_view text) {
    if (!Ui::focused()) return {false, "no text field has the focus"};
    Ui::Type(text);
    return {};
}

bool Shown(std::string_view what) {
    for (const Ref<Widget>& w : Ui::drawn()) {
        if (w && w->visible() && InView(*w) && Matches(*w, what)) return true;
    }
    for (const ImmediateItem& item : ImmediateLayer::items())
        if (item.text == what) return true;
    return false;
}

std::string Buttons() {
    nlohmann::json out = nlohmann::json::array();
    for (const Ref<Widget>& w : Ui::drawn()) {
        if (!w || !w->visible() || !w->Tappable() || !w->enabledInHierarchy()) continue;
        Vec2 c = w->ScreenCentre();
        if (!OnScreen(c) || Ui::ControlAt(c).Get() != w.Get() || ImmediateLayer::Covers(c)) continue;
        out.push_back(w->name());
    }
    for (const ImmediateItem& item : ImmediateLayer::items())
        if (item.tappable && item.enabled) out.push_back(item.text);
    return out.dump();
}

std::string Texts() {
    nlohmann::json out = nlohmann::json::array();
    for (const Ref<Widget>& w : Ui::drawn()) {
        if (!w || !w->visible() || !InView(*w)) continue;
        if (std::string t = w->VisibleText(); !t.empty()) out.push_back(t);
    }
    for (const ImmediateItem& item : ImmediateLayer::items())
        if (!item.text.empty()) out.push_back(item.text);
    // With the replace handler, invalid UTF-8 comes out as U+FFFD; the default handler would
    // throw, and one bad text would cost the whole list.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace fv::ui::driver
