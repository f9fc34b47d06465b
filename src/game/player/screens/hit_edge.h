#pragma once
// One of the four screen edges that flash red where a hit came from: a glow along its side of the
// screen that fades toward the middle. The touch layer sets its alpha (RoomUI::hitDetectorSet).
#include "engine/ui/builder.h"

namespace fv {

class HitEdge : public ui::Widget {
public:
    enum class Side { Top, Bottom, Left, Right } side = Side::Top;

protected:
    void Paint(ui::Painter& painter, const ui::PaintContext& context) override;
};

namespace ui::build {
class HitEdgeBuilder : public WidgetSpec<HitEdge, HitEdgeBuilder> {
public:
    using WidgetSpec::WidgetSpec;
    static constexpr const char* kKind = "HitEdge";
    HitEdgeBuilder& Facing(HitEdge::Side side) {
        return Set([=](HitEdge& e) { e.side = side; });
    }
};
inline HitEdgeBuilder HitEdgeGlow(std::string name) {
    return HitEdgeBuilder(std::move(name));
}
}  // namespace ui::build

}  // namespace fv
