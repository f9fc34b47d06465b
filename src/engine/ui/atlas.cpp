#include "engine/ui/atlas.h"

#include <algorithm>
#include <cstring>

namespace fv::ui {

Atlas::Atlas(int size) : image_(std::make_shared<Image>()), size_(size) {
    image_->width = size;
    image_->height = size;
    image_->rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    PutWhite();
}

void Atlas::PutWhite() {
    const uint8_t white[4 * 4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    AtlasRegion r = Add(4, 4, white);
    whiteU_ = (r.u0 + r.u1) / 2;
    whiteV_ = (r.v0 + r.v1) / 2;
}

void Atlas::Wipe() {
    std::fill(image_->rgba.begin(), image_->rgba.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    ++image_->version;
    PutWhite();
}

AtlasRegion Atlas::Add(int width, int height, const uint8_t* rgba) {
    const int w = width + 2, h = height + 2;
    if (width <= 0 || height <= 0 || w > size_ || h > size_) return {};
    if (shelfX_ + w > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > size_) return {};  // full: the caller wipes and packs again
    const int x = shelfX_ + 1, y = shelfY_ + 1;
    for (int row = 0; row < height; ++row) {
        std::memcpy(&image_->rgba[(static_cast<size_t>(y + row) * size_ + x) * 4],
                    rgba + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
    }
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    ++image_->version;
    const float s = static_cast<float>(size_);
    return {x / s, y / s, (x + width) / s, (y + height) / s, width, height};
}

}  // namespace fv::ui
