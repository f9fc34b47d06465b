/*
 * Paints the scope with plain fills and discs, back to front: the black surround, the tint of the
 * glass, the reticle and last the red dot. The lens and line widths come from the widget's height,
 * so the picture keeps its proportions on a wider screen, and the context's alpha goes into every
 * colour, so it all fades together.
 */
#include "game/player/screens/scope_overlay.h"

#include "engine/ui/painter.h"

#include <cmath>

namespace fv {

void ScopeOverlay::Paint(ui::Painter& p, const ui::PaintContext& context) {
    const ui::Rect& r = screenRect();
    Color black{0, 0, 0, context.alpha};
    Vec2 c = r.center();
    float radius = r.height() * 0.46f;
    // Beyond the lens: the bands either side, then the corners row by row around the circle.
    p.Fill({r.x0, r.y0, c.x - radius, r.y1}, black);
    p.Fill({c.x + radius, r.y0, r.x1, r.y1}, black);
    p.Fill({c.x - radius, r.y0, c.x + radius, c.y - radius}, black);
    p.Fill({c.x - radius, c.y + radius, c.x + radius, r.y1}, black);
    // About 180 rows cover the circle once the radius passes 90 pixels; a smaller lens uses rows
    // one pixel high.
    float step = std::max(1.0f, radius / 90);
    for (float y = c.y - radius; y < c.y + radius; y += step) {
        float dy = std::abs(y + step / 2 - c.y);
        // Half the circle's width at the row's middle. The last row's middle can fall just past
        // the rim, where the root would be of a negative number without the max.
        float half = std::sqrt(std::max(radius * radius - dy * dy, 0.0f));
        p.Fill({c.x - radius, y, c.x - half, y + step}, black);
        p.Fill({c.x + half, y, c.x + radius, y + step}, black);
    }
    p.Disc(c, radius, Color{0.35f, 0.55f, 0.5f, 0.08f * context.alpha});
    // The reticle: thick posts from the rim, a fine cross at the centre, and marks below it.
    Color line{0.02f, 0.02f, 0.02f, 0.92f * context.alpha};
    float fine = std::max(1.0f, r.height() / 600), post = fine * 4, gap = radius * 0.35f;
    p.Fill({c.x - radius, c.y - post / 2, c.x - gap, c.y + post / 2}, line);
    p.Fill({c.x + gap, c.y - post / 2, c.x + radius, c.y + post / 2}, line);
    p.Fill({c.x - post / 2, c.y + gap, c.x + post / 2, c.y + radius}, line);
    p.Fill({c.x - gap, c.y - fine / 2, c.x + gap, c.y + fine / 2}, line);
    p.Fill({c.x - fine / 2, c.y - radius, c.x + fine / 2, c.y + gap}, line);
    for (int i = 1; i <= 4; ++i) {
        // Marks sit at each fifth of the gap below the centre; the second and fourth are twice as
        // wide.
        float y = c.y + gap * static_cast<float>(i) / 5, w = gap * (i % 2 ? 0.08f : 0.16f);
        p.Fill({c.x - w, y - fine / 2, c.x + w, y + fine / 2}, line);
    }
    p.Disc(c, fine * 1.6f, Color{0.85f, 0.12f, 0.1f, context.alpha});
}

}  // namespace fv
