#pragma once
// Text in the world: name labels over heads, signs. Glyphs come from a GlyphSource; the UI's font
// code provides one (ui::WorldGlyphs), and there is a plain built-in one for ASCII until it is set.
#include "engine/render/texture.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace fv {

/// One glyph of an atlas. Sizes are in ems (the line height is 1 em high); uv in atlas fractions.
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad from the pen on the baseline, y up
    float advance = 0;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    /// The glyph of a code point, or null when there is none (the label skips it).
    virtual const Glyph* Find(char32_t codePoint) = 0;
    /// The atlas the glyphs point into; it may grow, bumping its version.
    virtual std::shared_ptr<Texture> Atlas() = 0;
};

/// A plain pixel font for printable ASCII.
std::shared_ptr<GlyphSource> BuiltInGlyphs();
/// The font of the labels that name none: the built-in one until the game sets its own typeface.
std::shared_ptr<GlyphSource> DefaultGlyphs();
void SetDefaultGlyphs(std::shared_ptr<GlyphSource> glyphs);

class WorldLabel : public Component {
public:
    std::string text;  // UTF-8; bytes that are not are skipped
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 0.7f};
    float height = 0.25f;  // metres per line
    Vec3 offset{0};        // from the transform, in world space
    bool faceCamera = true;
    std::shared_ptr<GlyphSource> glyphs;  // null: DefaultGlyphs()

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<WorldLabel*>& All();
};

/// Decodes UTF-8; malformed bytes come out as U+FFFD, never out of bounds.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace fv
