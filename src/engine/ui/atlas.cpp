/*
 * Packs small RGBA sprites into one image and records what changed for renderers. Add fills
 * shelves row by row and logs each write as a versioned range of rows in the image's patches. Wipe
 * clears the shelves and the patch log and bumps the generation, after which regions handed out
 * earlier no longer match the texels.
 */
#include "engine/ui/atlas.h"

#include <algorithm>
#include <cstring>

namespace fv::ui {

namespace {
/// Glyphs come a few at a time, so a frame's worth of them is far fewer than this.
constexpr size_t kPatchesKept = 256;
}  // namespace

Atlas::Atlas(int size) : image_(std::make_shared<Image>()), size_(size), height_(std::max(1, size / 4)) {
    image_->width = size_;
    image_->height = height_;
    image_->rgba.assign(static_cast<size_t>(size_) * height_ * 4, 0);
    image_->patchedFrom = image_->version;
    PutWhite();
}

void Atlas::PutWhite() {
    const uint8_t white[4 * 4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    AtlasRegion r = Add(4, 4, white);
    // The middle of the 4 x 4 block, x = 3 of 2048 at the default width, so blending with
    // neighbouring texels there still gives white.
    whiteU_ = (r.u0 + r.u1) / 2;
    whiteV_ = (r.v0 + r.v1) / 2;
}

void Atlas::Wipe() {
    if (height_ < size_) {
        height_ = std::min(size_, height_ * 2);
        image_->height = height_;
        image_->rgba.assign(static_cast<size_t>(size_) * height_ * 4, 0);
    } else {
        std::fill(image_->rgba.begin(), image_->rgba.end(), 0);
    }
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    ++image_->version;
    // The whole image was cleared and its height may differ, so no list of patches can bring an
    // older copy up to date.
    image_->patches.clear();
    image_->patchedFrom = image_->version;
    PutWhite();
}

AtlasRegion Atlas::Add(int width, int height, const uint8_t* rgba) {
    // One spare texel on each side: the white block takes 6 x 6 and its texels start at (1, 1).
    const int w = width + 2, h = height + 2;
    if (width <= 0 || height <= 0 || w > size_ || h > size_) return {};
    if (shelfX_ + w > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > height_) return {};  // full: the caller wipes and packs again
    const int x = shelfX_ + 1, y = shelfY_ + 1;
    for (int row = 0; row < height; ++row) {
        std::memcpy(&image_->rgba[(static_cast<size_t>(y + row) * size_ + x) * 4],
                    rgba + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
    }
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    // Only these rows changed: a renderer that is up to date but for them uploads just them.
    auto& patches = image_->patches;
    patches.push_back({++image_->version, y, y + height});
    if (patches.size() > kPatchesKept) {
        // With the oldest patch dropped, only copies already at its version or later can catch up
        // from the rest.
        image_->patchedFrom = patches.front().version;
        patches.erase(patches.begin());
    }
    const float sw = static_cast<float>(size_), sh = static_cast<float>(height_);
    return {x / sw, y / sh, (x + width) / sw, (y + height) / sh, width, height};
}

}  // namespace fv::ui
