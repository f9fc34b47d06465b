#pragma once
// Text: the one typeface in regular and bold, the icon font, markup and line layout. Glyphs are
// rasterised on first use at the pixel size asked for and kept in the kit's atlas.
//
// Markup: "[RRGGBB]" or "[RRGGBBAA]" starts a colour and "[-]" ends it; "[b]" and "[/b]" bracket
// bold. Anything else in brackets is plain text. A stray "[-]" or "[/b]" is ignored and an unclosed
// tag runs to the end, so no input can break a label. Literal text (from other players) is never
// parsed. Bytes that are not UTF-8 become U+FFFD; control characters other than a line break are
// dropped.
#include "engine/base/math.h"
#include "engine/ui/atlas.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fv::ui {

enum class FontStyle : uint8_t { Regular, Bold, Icons };

struct Glyph {
    AtlasRegion region;       // empty for blanks
    float left = 0, top = 0;  // bitmap offset from the pen, in pixels (top: above the baseline)
    float advance = 0;
};

struct TextRun {
    std::u32string text;
    Color color;
    bool bold = false;
};

/// Splits `utf8` into runs of one colour and weight. `base` is the colour outside any tag.
std::vector<TextRun> ParseMarkup(std::string_view utf8, Color base, bool bold, bool literal);
/// The code points of `utf8`, with U+FFFD for each byte that does not begin a valid sequence.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
/// `text` without its markup, as a player would read it.
std::string PlainText(std::string_view utf8);

class Fonts {
public:
    Fonts();
    ~Fonts();
    /// Opens the faces in `<dataFolder>/fonts/`; throws naming the file that is missing or bad.
    void Load(const std::string& dataFolder, Atlas& atlas);
    bool loaded() const;

    /// The glyph of `codepoint` at `pixelSize`; a missing one falls back to '?'.
    const Glyph& Get(FontStyle style, int pixelSize, char32_t codepoint);
    float Kerning(FontStyle style, int pixelSize, char32_t left, char32_t right);
    float Ascender(FontStyle style, int pixelSize);
    float LineHeight(FontStyle style, int pixelSize);
    /// The icon font's code point for a Material icon name ("settings", "arrow_back").
    std::optional<char32_t> Icon(std::string_view name) const;
    /// Forgets every glyph (after the atlas was wiped).
    void Forget();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// One glyph placed by the layout, in pixels from the top left of the text's box.
struct PlacedGlyph {
    float x0, y0, x1, y1;
    AtlasRegion region;
    Color color;
    int line;
};

struct TextStyle {
    float pixelSize = 24;
    float maxWidth = 0;  // 0: no wrapping
    bool wrap = false;
    float lineSpacing = 1.0f;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float width = 0, height = 0;
};

TextBlock LayoutText(Fonts& fonts, const std::vector<TextRun>& runs, const TextStyle& style);

}  // namespace fv::ui
