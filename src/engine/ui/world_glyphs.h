#pragma once
// The game's own typeface for text in the world (names over heads, the player board): glyphs of
// any script the font has, rasterised on first use into an atlas of their own and handed to the
// renderer's labels as a texture.
#include "engine/render/label.h"
#include "engine/ui/atlas.h"
#include "engine/ui/text.h"

#include <string>
#include <unordered_map>

namespace fv::ui {

class WorldGlyphs : public GlyphSource {
public:
    /// Opens the bold face in `<dataFolder>/fonts/`; throws as Fonts::Load does.
    explicit WorldGlyphs(const std::string& dataFolder);

    /// A code point the face lacks comes out as its '?'.
    const fv::Glyph* Find(char32_t codePoint) override;
    std::shared_ptr<Texture> Atlas() override;

private:
    static constexpr int kPixels = 40;  // large enough for a name read from a few metres
    ui::Atlas atlas_{512};
    Fonts fonts_;
    std::unordered_map<char32_t, fv::Glyph> glyphs_;
    uint64_t generation_ = 0;
    uint64_t imageVersion_ = 0;
    std::shared_ptr<Texture> texture_;
};

}  // namespace fv::ui
