/*
 * Takes text from UTF-8 bytes to placed glyphs. ParseMarkup decodes the bytes and splits them into
 * runs of one colour and weight, and LayoutText walks those runs, wraps lines and asks Fonts for
 * glyphs and metrics. Fonts rasterises a glyph through FreeType on first use, stores its pixels in
 * the atlas and caches the result. Load has to succeed before metrics or new glyphs are asked for,
 * since Impl::Face throws without a face. Filling the atlas during Get wipes it along with the
 * glyph cache, so regions handed out earlier become stale.
 */
#include "engine/ui/text.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <utf8proc.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <unordered_map>

namespace fv::ui {

// ---- UTF-8 and markup ----

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // No sequence is shorter than one byte, so the byte count is an upper bound for the code
    // points.
    out.reserve(utf8.size());
    auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(p, left, &cp);
        if (used <= 0) {
            out.push_back(U'\uFFFD');
            // Steps over just one byte, so decoding picks up again at the next valid sequence and
            // the loop is sure to end.
            used = 1;
        } else if (cp == '\n' || cp >= 0x20) {
            if (cp != 0x7F) out.push_back(static_cast<char32_t>(cp));
        }
        p += used;
        left -= used;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        utf8proc_uint8_t buffer[4];
        // Four bytes hold the longest UTF-8 sequence. A value above U+10FFFF encodes to length 0
        // and adds nothing.
        auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
        out.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(n));
    }
    return out;
}

namespace {

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

/// A colour tag's body: six or eight hex digits.
std::optional<Color> ParseColor(std::u32string_view body) {
    if (body.size() != 6 && body.size() != 8) return std::nullopt;
    unsigned value = 0;
    for (char32_t c : body) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(d);
    }
    // Six digits carry no alpha, so they move up a byte and become opaque: FF8000 turns into
    // 0xFF8000FF. Eight digits fill the 32 bits exactly.
    if (body.size() == 6) value = (value << 8) | 0xFF;
    return Color::Hex(value);
}

}  // namespace

std::vector<TextRun> ParseMarkup(std::string_view utf8, Color base, bool bold, bool literal) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<TextRun> runs;
    // A stack of open colours with the base at the bottom. "[-]" leaves that last entry, so
    // colors.back() is valid for emit.
    std::vector<Color> colors{base};
    int boldDepth = bold ? 1 : 0;
    auto emit = [&](char32_t c) {
        bool b = boldDepth > 0;
        // Compares the style with the last run instead of starting one at every tag, so tags that
        // change nothing do not split the text.
        if (runs.empty() || runs.back().bold != b || !(runs.back().color == colors.back())) {
            runs.push_back({{}, colors.back(), b});
        }
        runs.back().text.push_back(c);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (!literal && text[i] == '[') {
            size_t close = text.find(']', i + 1);
            // The longest tag is a bracketed eight-digit colour, whose closing bracket lies 9
            // places after the opening one. Anything longer is plain text.
            if (close != std::u32string::npos && close - i <= 9) {
                std::u32string_view body(text.data() + i + 1, close - i - 1);
                bool tag = true;
                if (body == U"-") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (body == U"b") {
                    ++boldDepth;
                } else if (body == U"/b") {
                    // When the text starts out bold the depth stays at 1 or more, so "[/b]" cannot
                    // undo the caller's weight.
                    if (boldDepth > (bold ? 1 : 0)) --boldDepth;
                } else if (auto c = ParseColor(body)) {
                    // The tag's alpha is multiplied by the base's, so coloured words fade along
                    // with the rest of a half-transparent label.
                    colors.push_back(c->WithAlpha(c->a * base.a));
                } else {
                    tag = false;
                }
                if (tag) {
                    // Continues after the closing bracket. When the body is no tag, just the '['
                    // is emitted and the rest follows as ordinary characters.
                    i = close;
                    continue;
                }
            }
        }
        emit(text[i]);
    }
    return runs;
}

std::string PlainText(std::string_view utf8) {
    std::u32string all;
    for (auto& run : ParseMarkup(utf8, {}, false, false)) all += run.text;
    return EncodeUtf8(all);
}

// ---- faces ----

struct Fonts::Impl {
    FT_Library library = nullptr;
    FT_Face faces[3] = {nullptr, nullptr, nullptr};
    std::string buffers[3];  // FreeType reads the font from memory we keep
    Atlas* atlas = nullptr;
    // The key packs style, size and code point, as built in Get. The map keeps its elements in
    // place as it grows, so a returned reference lasts until the map is cleared.
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::unordered_map<std::string, char32_t> icons;
    // The pixel size last set on each face; 0 means none yet.
    int sizeOf[3] = {0, 0, 0};

    // Gives the face with its size set. FreeType keeps one current size per face, and metrics,
    // kerning and rendering all depend on it, so callers come through here instead of using faces
    // directly.
    FT_Face Face(FontStyle style, int pixelSize) {
        int i = static_cast<int>(style);
        FT_Face face = faces[i];
        if (!face) throw std::runtime_error("fonts are not loaded");
        if (sizeOf[i] != pixelSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
            sizeOf[i] = pixelSize;
        }
        return face;
    }
    ~Impl() {
        // Faces go before the library, which would otherwise free them first. The buffers are
        // members, so they outlive this body and the faces that read them.
        for (auto* f : faces)
            if (f) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }
};

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Fonts::~Fonts() = default;
bool Fonts::loaded() const {
    return impl_->faces[0] != nullptr;
}

void Fonts::Load(const std::string& dataFolder, Atlas& atlas) {
    // Only the address is kept, so the atlas must live as long as glyphs are being fetched.
    impl_->atlas = &atlas;
    if (!impl_->library && FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType did not start");
    const char* files[3] = {"Play-Regular.ttf", "Play-Bold.ttf", "MaterialIcons-Regular.ttf"};
    for (int i = 0; i < 3; ++i) {
        std::string path = dataFolder + "/fonts/" + files[i];
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", path));
        impl_->buffers[i].assign(std::istreambuf_iterator<char>(in), {});
        if (impl_->faces[i]) FT_Done_Face(impl_->faces[i]);
        // Cleared before opening the new face, so that a throw below leaves no freed pointer for
        // the destructor.
        impl_->faces[i] = nullptr;
        if (FT_New_Memory_Face(impl_->library, reinterpret_cast<const FT_Byte*>(impl_->buffers[i].data()),
                               static_cast<FT_Long>(impl_->buffers[i].size()), 0, &impl_->faces[i]) != 0) {
            throw std::runtime_error(fmt::format("{}: not a font", path));
        }
        // A new face has no size set. Requested sizes are at least 4, so 0 makes the next Face
        // call set one.
        impl_->sizeOf[i] = 0;
    }
    // The icon names come with the icon font as lines of `"name": hex,`.
    std::string names = dataFolder + "/fonts/MaterialIcons-codepoints.txt";
    std::ifstream list(names);
    if (!list) throw std::runtime_error(fmt::format("{}: cannot be read", names));
    std::string line;
    while (std::getline(list, line)) {
        // When a quote is missing, npos + 1 wraps to 0 and the later searches start at the front
        // of the line; the check below then skips it.
        size_t q0 = line.find('"'), q1 = line.find('"', q0 + 1), colon = line.find(':', q1 + 1);
        if (q0 == std::string::npos || q1 == std::string::npos || colon == std::string::npos) continue;
        // strtoul passes over blanks after the colon and stops at the comma. It gives 0 when there
        // are no hex digits, and such a line is ignored.
        unsigned long cp = std::strtoul(line.c_str() + colon + 1, nullptr, 16);
        if (cp > 0) impl_->icons[line.substr(q0 + 1, q1 - q0 - 1)] = static_cast<char32_t>(cp);
    }
    // Cached glyphs came from the faces just replaced.
    impl_->glyphs.clear();
}

void Fonts::Forget() {
    // Ends the life of references returned by Get as well, not just of the atlas regions they
    // hold.
    impl_->glyphs.clear();
}

std::optional<char32_t> Fonts::Icon(std::string_view name) const {
    auto it = impl_->icons.find(std::string(name));
    if (it == impl_->icons.end()) return std::nullopt;
    return it->second;
}

const Glyph& Fonts::Get(FontStyle style, int pixelSize, char32_t codepoint) {
    pixelSize = std::clamp(pixelSize, 4, 255);
    // Style sits in the top byte, size from bit 32 and the code point in the low 32 bits: bold 'A'
    // at 24 pixels is 0x0100001800000041. The clamp to 255 keeps the size to eight bits, clear of
    // the style.
    uint64_t key = (static_cast<uint64_t>(style) << 56) | (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    auto found = impl_->glyphs.find(key);
    if (found != impl_->glyphs.end()) return found->second;

    FT_Face face = impl_->Face(style, pixelSize);
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // Excluding '?' itself ends the recursion when the face lacks that too. Icons skip the
    // fallback and draw the face's own missing-glyph shape.
    if (index == 0 && codepoint != '?' && style != FontStyle::Icons) return Get(style, pixelSize, '?');
    Glyph glyph;
    // If loading fails, the glyph stays empty with no advance and is cached like that, so it is
    // not tried again on each call.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = face->glyph;
        // FreeType counts advances in 1/64 pixel: 832 means 13 pixels.
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        glyph.left = static_cast<float>(slot->bitmap_left);
        glyph.top = static_cast<float>(slot->bitmap_top);
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
            // Starts out all white and opaque; the loop then writes FreeType's coverage into alpha
            // alone. Source rows are stepped by pitch, which can differ from the width.
            std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x)
                    rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = bitmap.buffer[y * bitmap.pitch + x];
            }
            glyph.region = impl_->atlas->Add(w, h, rgba.data());
            if (!glyph.region.valid()) {
                // The atlas is full: start it again. What was drawn this frame with the old regions
                // is drawn again (Ui::Frame sees the new generation).
                impl_->atlas->Wipe();
                // Must come before the emplace below, so that the new glyph is the first entry of
                // the fresh cache. If the second Add fails too, the glyph still advances the pen
                // but draws nothing.
                impl_->glyphs.clear();
                glyph.region = impl_->atlas->Add(w, h, rgba.data());
            }
        }
    }
    return impl_->glyphs.emplace(key, glyph).first->second;
}

float Fonts::Kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) {
    FT_Face face = impl_->Face(style, std::clamp(pixelSize, 4, 255));
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{};
    // The offset is in 1/64 pixel and is often negative, which pulls the pair together.
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

float Fonts::Ascender(FontStyle style, int pixelSize) {
    FT_Face face = impl_->Face(style, std::clamp(pixelSize, 4, 255));
    return static_cast<float>(face->size->metrics.ascender) / 64.0f;
}

float Fonts::LineHeight(FontStyle style, int pixelSize) {
    FT_Face face = impl_->Face(style, std::clamp(pixelSize, 4, 255));
    return static_cast<float>(face->size->metrics.height) / 64.0f;
}

// ---- layout ----

TextBlock LayoutText(Fonts& fonts, const std::vector<TextRun>& runs, const TextStyle& style) {
    // Walks the characters with a pen: words that do not fit move to the next line, and glyphs are
    // placed from the top left of the block. Horizontal alignment is left to the caller, who can
    // work it out from lineWidths.
    TextBlock block;
    const int px = std::max(4, static_cast<int>(std::lround(style.pixelSize)));
    // Line height and baseline come from the regular face, so bold words do not change the line
    // spacing.
    const float lineHeight = fonts.LineHeight(FontStyle::Regular, px) * style.lineSpacing;
    const float ascender = fonts.Ascender(FontStyle::Regular, px);

    // Flatten to characters so that wrapping can look ahead across runs.
    struct Char {
        char32_t c;
        const TextRun* run;
    };
    std::vector<Char> chars;
    for (auto& run : runs)
        for (char32_t c : run.text) chars.push_back({c, &run});

    auto advanceOf = [&](size_t i) {
        FontStyle f = chars[i].run->bold ? FontStyle::Bold : FontStyle::Regular;
        return fonts.Get(f, px, chars[i].c).advance;
    };

    float penX = 0;
    int line = 0;
    auto endLine = [&] {
        // Trailing blanks do not count towards the width.
        block.lineWidths.push_back(penX);
        block.width = std::max(block.width, penX);
        ++line;
        penX = 0;
    };

    const bool wrap = style.wrap && style.maxWidth > 0;
    char32_t previous = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i].c;
        if (c == '\n') {
            endLine();
            previous = 0;
            continue;
        }
        // The pen test keeps a word that already starts a line from being moved again, which would
        // leave an empty line behind.
        if (wrap && c != ' ' && (i == 0 || chars[i - 1].c == ' ' || chars[i - 1].c == '\n') && penX > 0) {
            // At the start of a word: move it to the next line when it does not fit.
            float wordWidth = 0;
            // Measures to the next blank or line break across runs, so a word that is bold in part
            // moves as a whole. Kerning is left out of this sum.
            for (size_t j = i; j < chars.size() && chars[j].c != ' ' && chars[j].c != '\n'; ++j)
                wordWidth += advanceOf(j);
            float spaceBefore = 0;
            if (penX + wordWidth > style.maxWidth) {
                // Drop the blank that ended the previous line.
                spaceBefore = advanceOf(i - 1);
                penX = std::max(0.0f, penX - spaceBefore);
                endLine();
                previous = 0;
            }
        }
        FontStyle face = chars[i].run->bold ? FontStyle::Bold : FontStyle::Regular;
        // The reference is good for the rest of this pass, because Kerning and endLine leave the
        // glyph cache alone. Another Get while it is held could clear the cache.
        const Glyph& g = fonts.Get(face, px, c);
        // A single character wider than the limit still gets placed, as the pen is at 0 then.
        // Blanks may run past the limit.
        if (wrap && penX > 0 && penX + g.advance > style.maxWidth && c != ' ') {
            endLine();  // a word longer than the line breaks where it must
            previous = 0;
        }
        // previous is 0 at the start of a line, so nothing is kerned against the line above.
        if (previous) penX += fonts.Kerning(face, px, previous, c);
        if (g.region.valid()) {
            // Glyphs snap to whole pixels while the pen keeps its fraction, so rounding errors do
            // not add up along the line. top counts upwards from the baseline, hence the minus
            // sign below.
            float x0 = std::round(penX + g.left);
            float y0 = std::round(line * lineHeight + ascender - g.top);
            block.glyphs.push_back(
                {x0, y0, x0 + g.region.width, y0 + g.region.height, g.region, chars[i].run->color, line});
        }
        penX += g.advance;
        previous = c;
    }
    // Closes the last line even when it is empty, so an empty text has one line of width 0 and a
    // trailing line break adds another. After this, line is the number of lines, which the height
    // relies on.
    endLine();
    block.height = line * lineHeight;
    return block;
}

}  // namespace fv::ui
