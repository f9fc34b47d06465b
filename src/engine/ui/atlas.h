#pragma once
// One texture for the whole kit: a white texel, the rounded-panel and shadow sprites, every glyph
// and small images. Sharing it lets a screen draw in a handful of calls. Regions are packed in
// shelves; when the atlas is full it is wiped and everything is packed again on demand, so callers
// look regions up each frame instead of keeping them. It starts a quarter as tall as it is wide,
// which holds what a session draws in one language, and doubles its height at a wipe until square.
#include "engine/ui/draw_list.h"

#include <memory>

namespace fv::ui {

struct AtlasRegion {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;  // in texels
    bool valid() const { return width > 0; }
};

class Atlas {
public:
    /// `size` texels wide, and at most as tall.
    explicit Atlas(int size = 2048);

    const std::shared_ptr<Image>& image() const { return image_; }
    int width() const { return size_; }
    int height() const { return height_; }
    /// Bumped whenever the atlas is wiped; holders of regions drop them when it changes.
    uint64_t generation() const { return generation_; }

    /// Packs `width` x `height` RGBA texels (a 1-texel gutter is added around them). An empty
    /// region comes back when the atlas is full (the caller wipes it and adds again) or the pixels
    /// cannot fit even in an empty one.
    AtlasRegion Add(int width, int height, const uint8_t* rgba);
    /// The centre of the white texel, for plain colour.
    float whiteU() const { return whiteU_; }
    float whiteV() const { return whiteV_; }

    /// Starts again, empty, and taller if it can be.
    void Wipe();

private:
    void PutWhite();
    std::shared_ptr<Image> image_;
    int size_;
    int height_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t generation_ = 1;
    float whiteU_ = 0, whiteV_ = 0;
};

}  // namespace fv::ui
