#include "engine/ui/driver.h"

#include "engine/ui/fields.h"
#include "engine/ui/immediate.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace fv::ui::driver {

namespace {

bool Matches(const Widget& w, std::string_view what) {
    if (w.name() == what) return true;
    if (std::string h = w.HandlerName(); !h.empty() && h == what) return true;
    std::string text = w.VisibleText();
    return !text.empty() && text == what;
}

bool OnScreen(Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < Ui::screenWidth() && p.y < Ui::screenHeight();
}

Result TouchAt(Vec2 topLeft, const std::function<void()>& between) {
    constexpr int kFinger = 90;  // the driver's own finger, clear of the input layer's ids
    Vec2 p{topLeft.x, static_cast<float>(Ui::screenHeight()) - topLeft.y};
    Ui::Touch({kFinger, TouchPhase::Began, p});
    if (between) between();
    Ui::Touch({kFinger, TouchPhase::Ended, p});
    return {};
}

/// Whether any object by this name exists, shown or not.
bool ExistsHidden(std::string_view what) {
    for (auto& w : Object::FindObjectsOfType<Widget>(true)) {
        if (w->name() == what && !w->visible()) return true;
    }
    return false;
}

}  // namespace

Result Tap(std::string_view what, const std::function<void()>& betweenDownAndUp) {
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
        Ref<Widget> top = Ui::ControlAt(c);
        if (top.Get() != w.Get() || ImmediateLayer::Covers(c)) {
            Ref<Widget> over = Ui::HitTest(c);
            problem = fmt::format("{} is covered by {}", what, over ? over->name() : std::string("a window"));
            continue;
        }
        found = w;
        break;
    }
    if (found) return TouchAt(found->ScreenCentre(), betweenDownAndUp);
    for (const ImmediateItem& item : ImmediateLayer::items()) {
        if (!item.tappable || item.text != what) continue;
        if (!item.enabled) {
            problem = fmt::format("{} is disabled", what);
            continue;
        }
        return TouchAt(item.rect.center(), betweenDownAndUp);
    }
    if (!problem.empty()) return {false, problem};
    if (ExistsHidden(what)) return {false, fmt::format("{} is hidden", what)};
    return {false, fmt::format("nothing to tap called {}", what)};
}

Result Type(std::string_view text) {
    if (!Ui::focused()) return {false, "no text field has the focus"};
    Ui::Type(text);
    return {};
}

bool Shown(std::string_view what) {
    for (const Ref<Widget>& w : Ui::drawn()) {
        if (w && w->visible() && Matches(*w, what)) return true;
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
        if (!w || !w->visible()) continue;
        if (std::string t = w->VisibleText(); !t.empty()) out.push_back(t);
    }
    for (const ImmediateItem& item : ImmediateLayer::items())
        if (!item.text.empty()) out.push_back(item.text);
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace fv::ui::driver
