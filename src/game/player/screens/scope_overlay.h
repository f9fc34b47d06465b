#pragma once
// The sniper scope drawn over the whole screen while a scoped weapon is aimed: black beyond a
// round lens, a thin reticle with range marks, and a faint tint in the glass. The inventory shows
// it in place of the weapon model (PlayerWeapons::sniperScope).
#include "engine/ui/builder.h"

namespace fv {

class ScopeOverlay : public ui::Widget {
protected:
    void Paint(ui::Painter& painter, const ui::PaintContext& context) override;
};

namespace ui::build {
class ScopeBuilder : public WidgetSpec<ScopeOverlay, ScopeBuilder> {
public:
    using WidgetSpec::WidgetSpec;
    static constexpr const char* kKind = "Scope";
};
inline ScopeBuilder Scope(std::string name = "SniperScope") {
    return ScopeBuilder(std::move(name));
}
}  // namespace ui::build

}  // namespace fv
