#include "game/player/screens/hit_edge.h"

#include "engine/ui/painter.h"

namespace fv {

void HitEdge::Paint(ui::Painter& p, const ui::PaintContext& context) {
    const ui::Rect& r = screenRect();
    // Bands from the edge inward, each fainter than the last: a soft glow without a texture.
    constexpr int kBands = 24;
    bool across = side == Side::Left || side == Side::Right;
    float depth = (across ? r.width() : r.height()) / kBands;
    for (int i = 0; i < kBands; ++i) {
        float t = static_cast<float>(i) / kBands;
        // A deeper red than the theme's, so that it still reads as red over a bright sky.
        Color c = Color::Hex(0xC8141EFF);
        c.a = 0.75f * (1 - t) * (1 - t) * context.alpha;
        float near = depth * static_cast<float>(i), far = near + depth;
        switch (side) {
            case Side::Top: p.Fill({r.x0, r.y0 + near, r.x1, r.y0 + far}, c); break;
            case Side::Bottom: p.Fill({r.x0, r.y1 - far, r.x1, r.y1 - near}, c); break;
            case Side::Left: p.Fill({r.x0 + near, r.y0, r.x0 + far, r.y1}, c); break;
            case Side::Right: p.Fill({r.x1 - far, r.y0, r.x1 - near, r.y1}, c); break;
        }
    }
}

}  // namespace fv
