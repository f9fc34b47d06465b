#pragma once
// Writes shapes into a DrawList. Everything drawn from the kit's atlas shares one command until the
// clip changes, so a whole screen costs a few draw calls. Coordinates are pixels from the top left.
#include "engine/base/math.h"
#include "engine/ui/atlas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"

#include <vector>

namespace fv::ui {

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the top left
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Vec2 center() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
    Rect Inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
    Rect Intersect(const Rect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::max(std::max(x0, o.x0), std::min(x1, o.x1)),
                std::max(std::max(y0, o.y0), std::min(y1, o.y1))};
    }
};

/// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 operator()(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine Inverse() const;
    bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    /// Scale and turn (degrees, counter-clockwise on screen) about `pivot`.
    static Affine About(Vec2 pivot, Vec2 scale, float degrees);
};

/// The atlas's shared sprites: a disc for rounded shapes and a soft blot for shadows.
struct Sprites {
    static constexpr int kRings = 7;
    AtlasRegion disc, blot, ring;
    AtlasRegion rings[kRings];  // strokes of 1/4 down to 1/36 of the radius, for outlines of any size
    uint64_t generation = 0;
    void Ensure(Atlas& atlas);
    static float RingRatio(int index);
};

uint32_t PackColor(Color c);

class Painter {
public:
    Painter(DrawList& out, Atlas& atlas, Sprites& sprites, float screenWidth, float screenHeight);

    void PushClip(Rect clip);
    void PopClip();
    Rect clip() const { return clips_.back(); }
    void SetTransform(const Affine& t) { transform_ = t; }
    const Affine& transform() const { return transform_; }

    void Fill(Rect r, Color color);
    void Gradient(Rect r, Color top, Color bottom);
    void RoundedRect(Rect r, float radius, Color color);
    /// An outline of about `thickness` pixels inside `r`, with corners of `radius`.
    void RoundedFrame(Rect r, float radius, float thickness, Color color);
    void Shadow(Rect r, float radius, float spread, Color color);
    void Disc(Vec2 centre, float radius, Color color);
    void Ring(Vec2 centre, float radius, Color color);
    void NineSlice(Rect r, const AtlasRegion& region, float border, float drawnBorder, Color color);
    void Region(Rect r, const AtlasRegion& region, Color color);
    /// An image of its own (a flag, a picture): a command of its own unless it shares the last one's.
    void Picture(Rect r, const std::shared_ptr<const Image>& image, Color color, Rect uv = {0, 0, 1, 1});
    /// An image of its own stretched by its middle: `border` texels on each side keep their size
    /// as `drawnBorder` pixels.
    void NineSlicePicture(Rect r, const std::shared_ptr<const Image>& image, float border, float drawnBorder,
                          Color color);
    void External(Rect r, uint32_t texture, Color color);
    void Text(const TextBlock& block, Vec2 origin, float alpha, const std::vector<float>& lineOffsets);

private:
    void Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, uint32_t c0, uint32_t c1);
    void Use(const std::shared_ptr<const Image>& image, uint32_t external);

    DrawList& out_;
    Atlas& atlas_;
    Sprites& sprites_;
    std::shared_ptr<const Image> atlasImage_;
    std::vector<Rect> clips_;
    Affine transform_;
};

}  // namespace fv::ui
