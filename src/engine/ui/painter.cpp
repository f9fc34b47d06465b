/*
 * Turns shapes, pictures and laid-out text into textured quads in a DrawList. A drawing method
 * first calls Use, which picks or opens the command for its texture and clip, and then Quad, which
 * appends vertices and indices and adds them to that last command. Rounded shapes, outlines and
 * shadows are stretched from sprites that Sprites::Ensure draws into the atlas. The clip stack and
 * the transform are the state that carries over from one call to the next.
 */
#include "engine/ui/painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace fv::ui {

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane has no inverse. The all-zero map returned instead sends every
    // point to (0, 0) and avoids dividing by almost nothing.
    if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new offset is the old one sent through the inverted linear part and negated. For a scale
    // of 2 with tx = 10, ia is 0.5 and the offset is -5, so 10 + 2x leads back to x.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::About(Vec2 pivot, Vec2 scale, float degrees) {
    // Screen y points down, so a counter-clockwise turn negates the sine.
    float s = std::sin(degrees * kDegToRad), c = std::cos(degrees * kDegToRad);
    // Scales along the shape's own axes first, then turns. At 90 degrees with scale 1, (1, 0) goes
    // to (0, -1), which is up on the screen.
    Affine m{c * scale.x, -s * scale.x, s * scale.y, c * scale.y, 0, 0};
    // The offset is chosen so that the pivot maps to itself: with pivot x = 10, scale 2 and no
    // turn, tx is -10, so 10 stays at 10 and 11 goes to 12.
    m.tx = pivot.x - (m.a * pivot.x + m.c * pivot.y);
    m.ty = pivot.y - (m.b * pivot.x + m.d * pivot.y);
    return m;
}

uint32_t PackColor(Color c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    // Red takes the lowest byte and alpha the highest, so opaque red packs to 0xFF0000FF.
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

float Sprites::RingRatio(int i) {
    static constexpr float ratios[kRings] = {1 / 4.0f, 1 / 6.0f, 1 / 9.0f, 1 / 13.0f, 1 / 18.0f, 1 / 25.0f, 1 / 36.0f};
    // The index is not checked and must lie in 0 to kRings - 1.
    return ratios[i];
}

void Sprites::Ensure(Atlas& atlas) {
    // The regions hold only for the atlas generation they were added in. The disc test also forces
    // the first build when the two generation numbers happen to be equal.
    if (generation == atlas.generation() && disc.valid()) return;
    constexpr int n = 64;
    std::vector<uint8_t> pixels(static_cast<size_t>(n) * n * 4);
    auto make = [&](auto alphaAt) {
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Measures from the pixel's centre, so columns 0 and 63 lie at -31.5 and 31.5 and
                // the sprite is symmetric.
                float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
                float a = Clamp01(alphaAt(std::sqrt(dx * dx + dy * dy)));
                uint8_t* p = &pixels[(static_cast<size_t>(y) * n + x) * 4];
                // Colour stays white and alpha alone carries the shape, which leaves the tint to
                // the vertex colour.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255));
            }
        }
        return atlas.Add(n, n, pixels.data());
    };
    // Alpha falls from 1 at r = 31.5 to 0 at r = 32.5, which gives a smooth edge one texel wide.
    disc = make([](float r) { return n / 2.0f - r + 0.5f; });
    blot = make([](float r) {
        float t = Clamp01(r / (n / 2.0f));
        // The squared falloff fades gently to the rim: halfway out, at r = 16, alpha is 0.25.
        return (1 - t) * (1 - t);
    });
    // The smaller of an outer and an inner edge leaves a band 6 texels wide, from r = 26 to r =
    // 32.
    ring = make([](float r) { return std::min(n / 2.0f - r + 0.5f, r - (n / 2.0f - 6) + 0.5f); });
    // Outlines need a stroke in proportion to their corner: a ring for each of a few proportions,
    // drawn large enough that even the thinnest stroke stays smooth.
    constexpr int big = 128;
    std::vector<uint8_t> ringPixels(static_cast<size_t>(big) * big * 4);
    for (int i = 0; i < kRings; ++i) {
        // The stroke runs from 16 texels for the first ring down to about 1.8 for the last.
        float stroke = (big / 2.0f) * RingRatio(i);
        for (int y = 0; y < big; ++y) {
            for (int x = 0; x < big; ++x) {
                float dx = x + 0.5f - big / 2.0f, dy = y + 0.5f - big / 2.0f, r = std::sqrt(dx * dx + dy * dy);
                float a = Clamp01(std::min(big / 2.0f - r + 0.5f, r - (big / 2.0f - stroke) + 0.5f));
                uint8_t* p = &ringPixels[(static_cast<size_t>(y) * big + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255));
            }
        }
        rings[i] = atlas.Add(big, big, ringPixels.data());
    }
    generation = atlas.generation();
}

Painter::Painter(DrawList& out, Atlas& atlas, Sprites& sprites, float screenWidth, float screenHeight)
    : out_(out), atlas_(atlas), sprites_(sprites), atlasImage_(atlas.image()) {
    sprites_.Ensure(atlas_);
    // The whole screen is the bottom clip. PopClip keeps it, so clips_.back() is valid throughout.
    clips_.push_back({0, 0, screenWidth, screenHeight});
}

void Painter::PushClip(Rect clip) {
    // Intersecting with the current clip means a nested clip can shrink the drawn area but not
    // widen it.
    clips_.push_back(clips_.back().Intersect(clip));
}
void Painter::PopClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

// Must run before Quad, which adds its indices to the last command. The clip is compared here
// rather than in PushClip, so pushing and popping a clip with no drawing between them opens no
// command.
void Painter::Use(const std::shared_ptr<const Image>& image, uint32_t external) {
    const Rect& c = clips_.back();
    if (!out_.commands.empty()) {
        DrawCommand& last = out_.commands.back();
        if (last.image == image && last.externalTexture == external && last.clip.x0 == c.x0 && last.clip.y0 == c.y0 &&
            last.clip.x1 == c.x1 && last.clip.y1 == c.y1)
            return;
        // A command is left empty when its quads were all clipped away. It can be taken over as it
        // is, because no index was added since and its start is still right.
        if (last.indexCount == 0) {
            last.image = image;
            last.externalTexture = external;
            last.clip = {c.x0, c.y0, c.x1, c.y1};
            return;
        }
    }
    out_.commands.push_back({image, external, {c.x0, c.y0, c.x1, c.y1}, static_cast<uint32_t>(out_.indices.size()), 0});
}

void Painter::Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, uint32_t c0, uint32_t c1) {
    const Rect& c = clips_.back();
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return;
    Vec2 corners[4] = {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}};
    // The cheap rejection below compares untransformed corners with the clip, so it holds only
    // under the identity transform. A transformed quad is written even when it lies outside.
    if (!transform_.identity()) {
        for (auto& q : corners) q = transform_(q);
    } else if (p1.x <= c.x0 || p0.x >= c.x1 || p1.y <= c.y0 || p0.y >= c.y1) {
        return;  // wholly clipped: not worth a vertex
    }
    auto base = static_cast<uint32_t>(out_.vertices.size());
    out_.vertices.push_back({corners[0].x, corners[0].y, uv0.x, uv0.y, c0});
    out_.vertices.push_back({corners[1].x, corners[1].y, uv1.x, uv0.y, c0});
    out_.vertices.push_back({corners[2].x, corners[2].y, uv1.x, uv1.y, c1});
    out_.vertices.push_back({corners[3].x, corners[3].y, uv0.x, uv1.y, c1});
    // Two triangles share the diagonal from corner 0 to corner 2, so four vertices serve six
    // indices.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out_.indices.push_back(base + i);
    out_.commands.back().indexCount += 6;
}

void Painter::Fill(Rect r, Color color) {
    Gradient(r, color, color);
}

void Painter::Gradient(Rect r, Color top, Color bottom) {
    if (top.a <= 0 && bottom.a <= 0) return;
    Use(atlasImage_, 0);
    // All four corners sample the same white point of the atlas, so plain fills can share a
    // command with sprites and glyphs.
    Vec2 w{atlas_.whiteU(), atlas_.whiteV()};
    Quad({r.x0, r.y0}, {r.x1, r.y1}, w, w, PackColor(top), PackColor(bottom));
}

// Cuts the region into a 3 by 3 grid: corners are drawn at drawnBorder pixels, and the edges and
// middle stretch to fill the rest. border counts texels of the region, while drawnBorder counts
// pixels on screen.
void Painter::NineSlice(Rect r, const AtlasRegion& region, float border, float drawnBorder, Color color) {
    if (color.a <= 0 || r.width() <= 0 || r.height() <= 0) return;
    Use(atlasImage_, 0);
    // Capped at half of each side so that opposite corners meet instead of crossing: a 20 pixel
    // wide rect with a drawn border of 16 uses 10.
    float db = std::min({drawnBorder, r.width() / 2, r.height() / 2});
    // The border in texels, as a share of the region on each axis (the atlas need not be square).
    float ub = border * (region.u1 - region.u0) / static_cast<float>(std::max(1, region.width));
    float vb = border * (region.v1 - region.v0) / static_cast<float>(std::max(1, region.height));
    float xs[4] = {r.x0, r.x0 + db, r.x1 - db, r.x1};
    float ys[4] = {r.y0, r.y0 + db, r.y1 - db, r.y1};
    float us[4] = {region.u0, region.u0 + ub, region.u1 - ub, region.u1};
    float vs[4] = {region.v0, region.v0 + vb, region.v1 - vb, region.v1};
    uint32_t c = PackColor(color);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // At the cap a middle column or row has no size and is skipped.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c, c);
        }
    }
}

void Painter::RoundedRect(Rect r, float radius, Color color) {
    if (radius < 0.75f) return Fill(r, color);
    // 32 is half of the 64 texel disc, so each corner is a quarter disc and the parts between
    // stretch its centre lines.
    NineSlice(r, sprites_.disc, 32, radius, color);
}

void Painter::RoundedFrame(Rect r, float radius, float thickness, Color color) {
    // Keeps the wanted stroke at or below half the radius, and the radius above zero for the
    // division.
    radius = std::max({radius, thickness * 2, 1.0f});
    float want = thickness / radius;
    int best = 0;
    for (int i = 1; i < Sprites::kRings; ++i) {
        // Takes the ring nearest in proportion. Thickness 2 at radius 20 wants 0.1, so 1/9 beats
        // 1/13 and the stroke comes out near 2.2 pixels.
        if (std::abs(Sprites::RingRatio(i) - want) < std::abs(Sprites::RingRatio(best) - want)) best = i;
    }
    NineSlice(r, sprites_.rings[best], 64, radius, color);
}

void Painter::Shadow(Rect r, float radius, float spread, Color color) {
    // Moves the shadow down by half the spread: a spread of 8 reaches 4 pixels above the rect, 12
    // below and 8 to each side.
    Rect s{r.x0 - spread, r.y0 - spread * 0.5f, r.x1 + spread, r.y1 + spread * 1.5f};
    NineSlice(s, sprites_.blot, 32, radius + spread * 2, color);
}

void Painter::Disc(Vec2 centre, float radius, Color color) {
    Region({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}, sprites_.disc, color);
}

void Painter::Ring(Vec2 centre, float radius, Color color) {
    // The stroke grows with the circle, as 6/32 of the radius: 3 pixels at radius 16.
    Region({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}, sprites_.ring, color);
}

void Painter::Region(Rect r, const AtlasRegion& region, Color color) {
    if (color.a <= 0 || !region.valid()) return;
    Use(atlasImage_, 0);
    uint32_t c = PackColor(color);
    Quad({r.x0, r.y0}, {r.x1, r.y1}, {region.u0, region.v0}, {region.u1, region.v1}, c, c);
}

void Painter::Picture(Rect r, const std::shared_ptr<const Image>& image, Color color, Rect uv) {
    if (color.a <= 0) return;
    Use(image, 0);
    uint32_t c = PackColor(color);
    Quad({r.x0, r.y0}, {r.x1, r.y1}, {uv.x0, uv.y0}, {uv.x1, uv.y1}, c, c);
}

void Painter::NineSlicePicture(Rect r, const std::shared_ptr<const Image>& image, float border, float drawnBorder,
                               Color color) {
    if (color.a <= 0 || !image || image->width <= 0 || image->height <= 0 || r.width() <= 0 || r.height() <= 0) return;
    Use(image, 0);
    float db = std::min({drawnBorder, r.width() / 2, r.height() / 2});
    // The image is a texture of its own, so its coordinates run from 0 to 1: a border of 16 on a
    // width of 64 is 0.25. The cap at 0.5 stops the two sides from overlapping.
    float bu = std::min(0.5f, border / image->width), bv = std::min(0.5f, border / image->height);
    float xs[4] = {r.x0, r.x0 + db, r.x1 - db, r.x1};
    float ys[4] = {r.y0, r.y0 + db, r.y1 - db, r.y1};
    float us[4] = {0, bu, 1 - bu, 1};
    float vs[4] = {0, bv, 1 - bv, 1};
    uint32_t c = PackColor(color);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c, c);
        }
    }
}

void Painter::External(Rect r, uint32_t texture, Color color) {
    if (color.a <= 0) return;
    Use(nullptr, texture);
    uint32_t c = PackColor(color);
    // v runs from 1 at the top to 0 at the bottom, which turns the texture upside down compared
    // with Picture.
    Quad({r.x0, r.y0}, {r.x1, r.y1}, {0, 1}, {1, 0}, c, c);
}

void Painter::Text(const TextBlock& block, Vec2 origin, float alpha, const std::vector<float>& lineOffsets) {
    if (alpha <= 0 || block.glyphs.empty()) return;
    Use(atlasImage_, 0);
    for (const PlacedGlyph& g : block.glyphs) {
        // Shifts whole lines sideways, as alignment needs. Lines beyond the end of lineOffsets are
        // not shifted.
        float dx = g.line < static_cast<int>(lineOffsets.size()) ? lineOffsets[g.line] : 0;
        Color c = g.color.WithAlpha(g.color.a * alpha);
        uint32_t packed = PackColor(c);
        Quad({origin.x + dx + g.x0, origin.y + g.y0}, {origin.x + dx + g.x1, origin.y + g.y1},
             {g.region.u0, g.region.v0}, {g.region.u1, g.region.v1}, packed, packed);
    }
}

}  // namespace fv::ui
