/*
 * Serves glyph metrics and atlas pixels for text in the world. Find caches measurements in ems
 * until the atlas generation changes, and Atlas brings the texture up to date with the image.
 * Since Find can add to the image or wipe it, ask for the texture after the lookups. A pointer
 * from Find lasts until a later Find clears the cache.
 */
#include "engine/ui/world_glyphs.h"

#include "engine/render/texture.h"

namespace fv::ui {

WorldGlyphs::WorldGlyphs(const std::string& dataFolder) {
    fonts_.Load(dataFolder, atlas_);
}

const fv::Glyph* WorldGlyphs::Find(char32_t codePoint) {
    if (atlas_.generation() != generation_) {
        glyphs_.clear();  // the atlas was wiped: every region is gone
        generation_ = atlas_.generation();
    }
    if (auto found = glyphs_.find(codePoint); found != glyphs_.end()) return &found->second;
    const ui::Glyph& g = fonts_.Get(FontStyle::Bold, kPixels, codePoint);
    // Get itself may wipe the atlas, so entries cached before it are dropped here, before the new
    // glyph goes in.
    if (atlas_.generation() != generation_) {
        glyphs_.clear();  // this glyph wiped the atlas to fit
        generation_ = atlas_.generation();
    }
    // In ems of the line height, from the pen on the baseline with y up.
    float em = fonts_.LineHeight(FontStyle::Bold, kPixels);
    fv::Glyph out;
    out.advance = g.advance / em;
    if (g.region.valid()) {
        out.u0 = g.region.u0, out.v0 = g.region.v0, out.u1 = g.region.u1, out.v1 = g.region.v1;
        out.x0 = g.left / em;
        out.x1 = (g.left + static_cast<float>(g.region.width)) / em;
        out.y1 = g.top / em;
        out.y0 = (g.top - static_cast<float>(g.region.height)) / em;
    }
    return &glyphs_.emplace(codePoint, out).first->second;
}

std::shared_ptr<Texture> WorldGlyphs::Atlas() {
    const Image& image = *atlas_.image();
    // A new size needs a new Texture object, so a holder of the old pointer must ask again.
    if (!texture_ || texture_->width != image.width || texture_->height != image.height) {
        texture_ = std::make_shared<Texture>(image.width, image.height, image.rgba);
        texture_->name = "world glyphs";
        texture_->repeat = false;
        imageVersion_ = image.version;
    } else if (imageVersion_ != image.version) {
        texture_->rgba = image.rgba;
        ++texture_->version;
        imageVersion_ = image.version;
    }
    return texture_;
}

}  // namespace fv::ui
