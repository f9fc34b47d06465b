// The built-in label font: the small public-domain vector font of stb, drawn once into an atlas.
#include "engine/render/label.h"

#include <stb_easy_font.h>

#include <cstddef>
#include <utility>

namespace fv {

namespace {
// Rasterises the font in its constructor, so Find and Atlas only hand out finished data. Neither
// the 95 glyphs nor the pixels change afterwards.
class EasyFontGlyphs : public GlyphSource {
public:
    EasyFontGlyphs() {
        constexpr int kScale = 3, kCellW = 8 * kScale, kCellH = 12 * kScale, kColumns = 16;
        constexpr float kLine = 12;  // font units per em
        constexpr float kAscent = 8.5f;
        // Rounds up: 110 / 16 gives 6 rows, so the 95 characters fit in 96 cells and the atlas is
        // 384 by 216 pixels.
        int rows = (126 - 32 + kColumns) / kColumns;
        atlas_ =
            std::make_shared<Texture>(kCellW * kColumns, kCellH * rows,
                                      std::vector<uint8_t>(static_cast<size_t>(kCellW * kColumns) * kCellH * rows * 4));
        atlas_->name = "built-in glyphs";
        atlas_->mipmaps = true;
        atlas_->repeat = false;
        auto& px = atlas_->rgba;
        int atlasW = atlas_->width;
        // Colour is white everywhere and alpha alone carries the shape, so filtering across a
        // glyph edge doesn't pull in black from the empty pixels.
        for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
        static char quads[4000];
        for (int c = 32; c <= 126; ++c) {
            int slot = c - 32, cx = (slot % kColumns) * kCellW, cy = (slot / kColumns) * kCellH;
            char text[2] = {static_cast<char>(c), 0};
            int count = stb_easy_font_print(0, 0, text, nullptr, quads, sizeof quads);
            for (int q = 0; q < count; ++q) {
                auto* v = reinterpret_cast<float*>(quads + static_cast<size_t>(q) * 64);  // four vertices of 16 bytes
                int x0 = static_cast<int>(v[0] * kScale), y0 = static_cast<int>(v[1] * kScale);
                // Floats 8 and 9 open the third vertex, the corner opposite the first, so two
                // vertices are enough for the rectangle.
                int x1 = static_cast<int>(v[8] * kScale), y1 = static_cast<int>(v[9] * kScale);
                // Clamped to the cell, so a stroke can't spill into the neighbouring glyph or
                // outside the pixel array.
                for (int y = std::max(0, y0); y < std::min(kCellH, y1); ++y)
                    for (int x = std::max(0, x0); x < std::min(kCellW, x1); ++x)
                        px[(static_cast<size_t>(cy + y) * atlasW + cx + x) * 4 + 3] = 255;
            }
            Glyph& g = glyphs_[slot];
            float aw = static_cast<float>(atlas_->width), ah = static_cast<float>(atlas_->height);
            g.u0 = cx / aw;
            g.u1 = (cx + kCellW) / aw;
            // v0 is the top of the cell, since pixel rows run downwards, while y0 is the bottom of
            // the quad: v0 belongs with y1.
            g.v0 = cy / ah;
            g.v1 = (cy + kCellH) / ah;
            g.x0 = 0;
            g.x1 = 8 / kLine;
            // The cell is 12 units high with the baseline 8.5 below its top, so the quad runs from
            // about -0.29 to 0.71 em.
            g.y0 = (kAscent - 12) / kLine;
            g.y1 = kAscent / kLine;
            g.advance = static_cast<float>(stb_easy_font_width(text)) / kLine;
        }
    }
    const Glyph* Find(char32_t c) override { return c >= 32 && c <= 126 ? &glyphs_[c - 32] : nullptr; }
    std::shared_ptr<Texture> Atlas() override { return atlas_; }

private:
    std::shared_ptr<Texture> atlas_;
    Glyph glyphs_[95];
};
}  // namespace

std::shared_ptr<GlyphSource> BuiltInGlyphs() {
    static auto glyphs = std::make_shared<EasyFontGlyphs>();
    return glyphs;
}

namespace {
// A function-local static exists from its first use, so a setter run during another file's static
// initialisation still finds it constructed.
std::shared_ptr<GlyphSource>& Default() {
    static std::shared_ptr<GlyphSource> glyphs;
    return glyphs;
}
}  // namespace

std::shared_ptr<GlyphSource> DefaultGlyphs() {
    // Setting null brings the built-in font back, which isn't built until it is first needed.
    return Default() ? Default() : BuiltInGlyphs();
}

void SetDefaultGlyphs(std::shared_ptr<GlyphSource> glyphs) {
    Default() = std::move(glyphs);
}

}  // namespace fv
