#include "game/lobby/screens/hint_markers.h"

#include "engine/scene/engine.h"
#include "engine/ui/builder.h"
#include "engine/ui/widget.h"
#include "game/lobby/menu_hints.h"

#include <cmath>

namespace fv::lobby {

using namespace ui::build;

namespace {

enum class Side { Left, Right, Above };

/// Bobs its marker towards the button it points at, so the eye finds it.
class HintBob : public Component {
public:
    Vec2 rest{0}, towards{0};
    void Update() override {
        auto widget = Get<ui::Widget>();
        if (!widget) return;
        float t = 0.5f + 0.5f * std::sin(Time::unscaledTime() * 5.0f);
        widget->position = rest + towards * (8 * t);
    }
};

/// A marker beside the widget named `target`, or none when the screen has no such widget. `key` is
/// the word shown with an arrow that points down at its button.
Ref<Object> Marker(Transform& screen, const char* target, Side side, const char* key) {
    Ref<ui::Widget> button;
    for (auto& w : screen.gameObject().GetAllInChildren<ui::Widget>(true))
        if (w->name() == target) button = w;
    if (!button) return {};
    Vec2 anchor = side == Side::Left ? Vec2(0, 0.5f) : side == Side::Right ? Vec2(1, 0.5f) : Vec2(0.5f, 1);
    Vec2 pivot = side == Side::Left ? Vec2(1, 0.5f) : side == Side::Right ? Vec2(0, 0.5f) : Vec2(0.5f, 0);
    Vec2 towards = side == Side::Left ? Vec2(1, 0) : side == Side::Right ? Vec2(-1, 0) : Vec2(0, -1);
    const char* arrow = side == Side::Left ? "arrow_forward" : side == Side::Right ? "arrow_back" : "arrow_downward";
    Vec2 rest = -towards * 12.f;
    // Beside a button there is room for the arrow alone; above one, for a word as well.
    LayoutSpec row = Row(std::string(target) + "Hint");
    row.Spacing(6).AlignItems(ui::Align::Middle).Fit().At(anchor, rest).Pivot(pivot).Size(60, 56).Hidden();
    if (side == Side::Above) row.Child(Label("Text").Key(key).Bold().TextColor(ui::theme::kAccent).Size(190, 44));
    row.Child(Icon(arrow, "Arrow").Size(52, 52).Tint(ui::theme::kAccent));
    Ref<Object> marker = row.Build(&button->transform());
    marker->AddWith<HintBob>([&](HintBob& b) {
        b.rest = rest;
        b.towards = towards;
    });
    return marker;
}

std::vector<Ref<Object>> Markers(const Ref<Object>& marker) {
    if (!marker) return {};
    return {marker};
}

}  // namespace

void BuildMenuHints(Transform& screen) {
    Object::Create("UI_Tutorial")->AddWith<UI_Tutorial>([&](UI_Tutorial& t) {
        t.tutorialWeaponStats = &Weapons().At(t.tutorialWeaponLevelKey);
        t.weaponUpgradeIdentificator = Markers(Marker(screen, "SilahSecimAc", Side::Left, "hints.upgrade"));
        t.rankPrizeIdentificator = Markers(Marker(screen, "RankEkraniAc", Side::Left, "hints.rank_prize"));
        t.freeCoinIdentificator = Markers(Marker(screen, "FreeMoneyAC", Side::Right, "hints.free_coin"));
        t.singlePlayerIdentificator = Markers(Marker(screen, "SinglePlayer", Side::Above, "hints.single_player"));
    });
}

}  // namespace fv::lobby
