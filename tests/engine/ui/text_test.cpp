// Markup, UTF-8 and glyphs: whatever a label is given, it draws something sensible.
#include "engine/ui/text.h"
#include "engine/ui/world_glyphs.h"
#include "tests/engine/ui/ui_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fv::ui {
namespace {

TEST(Markup, TagsColourAndBoldAndAnythingElseIsText) {
    const Color base{1, 1, 1, 1};
    struct Case {
        const char* input;
        const char* plain;
        size_t runs;
    };
    // A run is a stretch of text in one style. In the third row, the first [-] returns to red and
    // the second to the base colour, so colours nest and give four runs. Brackets that hold
    // neither a known tag nor a valid colour stay as text, and an empty string gives no run at all
    // rather than an empty one.
    const Case cases[] = {
        {"[7AE52CFF]green[-] plain", "green plain", 2},
        {"[b]bold[/b] thin", "bold thin", 2},
        {"[FF0000]red [00FF00]green[-] red[-] white", "red green red white", 4},
        {"stray[-] close[/b] tags", "stray close tags", 1},  // unbalanced closers are ignored
        {"[FF0000]never closed", "never closed", 1},
        {"[notatag] [12345] [GGGGGG]", "[notatag] [12345] [GGGGGG]", 1},
        {"[", "[", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        auto runs = ParseMarkup(c.input, base, false, false);
        EXPECT_EQ(runs.size(), c.runs);
        EXPECT_EQ(PlainText(c.input), c.plain);
    }
    // No text stands between [-] and [b], and that gap must not produce a run of its own.
    auto runs = ParseMarkup("[7AE52CFF]a[-][b]b[/b]", base, false, false);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, Color::Hex(0x7AE52CFF));
    EXPECT_TRUE(runs[1].bold);

    // Literal text from other players keeps its brackets.
    auto literal = ParseMarkup("[FF0000]fake[-]", base, false, true);
    // With the last argument true, tags are not read: one run comes back with its brackets intact.
    ASSERT_EQ(literal.size(), 1u);
    EXPECT_EQ(EncodeUtf8(literal[0].text), "[FF0000]fake[-]");
}

TEST(Markup, BrokenUtf8AndControlCharactersAreHarmless) {
    // The literal is split because b is a hex digit: written together, \xffb would be read as one
    // escape. The bad byte becomes one replacement character and the text after it survives.
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b"),
              U"a\uFFFDb");
    // These are the first two bytes of a three-byte sequence. Each becomes its own replacement
    // character.
    EXPECT_EQ(DecodeUtf8("\xe2\x82"), U"\uFFFD\uFFFD");  // cut short
    // The tab and the control character vanish, while the line break is kept.
    EXPECT_EQ(DecodeUtf8("tab\there\x01\nline"), U"tabhere\nline");
    EXPECT_EQ(DecodeUtf8("ŞşİıĞğ Жж"), U"ŞşİıĞğ Жж");
}

TEST_F(UiTest, TurkishAndCyrillicHaveGlyphsAndLinesWrap) {
    Fonts& fonts = Ui::fonts();
    // The question mark serves as the yardstick: a letter that fell back to it would share its
    // place in the atlas, and so its u0.
    const Glyph& unknown = fonts.Get(FontStyle::Regular, 24, '?');
    for (char32_t c : std::u32string(U"ŞşİıĞğÇçÖöÜüЖжЯяЁёЩщ")) {
        EXPECT_NE(fonts.Get(FontStyle::Regular, 24, c).region.u0, unknown.region.u0) << static_cast<uint32_t>(c);
    }
    ASSERT_TRUE(fonts.Icon("settings"));
    EXPECT_TRUE(fonts.Get(FontStyle::Icons, 32, *fonts.Icon("settings")).region.valid());

    auto runs = ParseMarkup("Чувствительность обзора и звук", {1, 1, 1, 1}, false, false);
    TextBlock one = LayoutText(fonts, runs, {24});
    // The same runs at the same size, now wrapped at a width of 200. No line may exceed that, so
    // the breaks have to fall early enough.
    TextBlock wrapped = LayoutText(fonts, runs, {24, 200, true});
    EXPECT_EQ(one.lineWidths.size(), 1u);
    EXPECT_GT(wrapped.lineWidths.size(), 1u);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, 200);
}

TEST_F(UiTest, LabelsFollowTheLanguageAndFallBack) {
    // This key is added to the English table only, so that it has no Russian text when the
    // language changes below.
    Localization::AddTable("en", {{"test.only_english", "Only here"}});
    Ref<Label> play, missing, gap;
    build::Screen("S")
        .Children(build::Label().Key("menu.play").Into(play), build::Label().Key("test.only_english").Into(gap),
                  build::Label().Key("no.such.key").Into(missing))
        .Build();
    Draw();
    EXPECT_EQ(play->VisibleText(), "Play");
    Localization::SetLanguage("ru");
    Draw();
    EXPECT_EQ(play->VisibleText(), "Играть");
    EXPECT_EQ(gap->VisibleText(), "Only here");
    // A key found in no table is shown as it is, so a missing text is visible instead of blank.
    EXPECT_EQ(missing->VisibleText(), "no.such.key");
}

}  // namespace
}  // namespace fv::ui

namespace fv::ui {
namespace {

TEST(Atlas, AFullAtlasStartsAgainAndKeepsGivingGlyphs) {
    Atlas atlas(256);
    Fonts fonts;
    fonts.Load(FRONTVEIL_BUILD_DATA_DIR, atlas);
    const uint64_t first = atlas.generation();
    // Large glyphs at many sizes overflow a small atlas several times over.
    for (int size = 40; size < 120; size += 4) {
        for (char32_t c : std::u32string(U"WMЖЩ")) {
            // Every glyph must be usable at the moment it is asked for, including the one that
            // makes the atlas start again.
            const Glyph& g = fonts.Get(FontStyle::Bold, size, c);
            ASSERT_TRUE(g.region.valid()) << size;
            EXPECT_LE(g.region.u1, 1.0f);
        }
    }
    // The generation is how a restart shows from outside. It was read after the fonts were loaded,
    // so the glyphs alone account for the rise.
    EXPECT_GT(atlas.generation(), first);
    // A region too big for the atlas at all is refused, not overrun.
    std::vector<uint8_t> huge(300 * 300 * 4);
    EXPECT_FALSE(atlas.Add(300, 300, huge.data()).valid());
}

}  // namespace
}  // namespace fv::ui

namespace fv::ui {
namespace {

TEST(Localization, AFaultyTableIsRefusedWithItsFileAndPlace) {
    namespace fs = std::filesystem;
    // The process id in the folder's name keeps test runs at the same time from sharing files.
    fs::path root = fs::temp_directory_path() / ("fv-i18n-" + std::to_string(::getpid()));
    fs::create_directories(root / "i18n");
    struct Case {
        const char* content;
        const char* mentions;
    };
    // The cases are JSON cut short, a root that is not an object, and a value that is not a
    // string. Each error must name the file as well as the fault.
    for (Case c : {Case{"{\"menu.play\": \"Oyna\",", "byte"}, Case{"[\"Oyna\"]", "must be an object"},
                   Case{"{\"menu.play\": 3}", "\"menu.play\""}}) {
        // The stream is a temporary, so it is closed and its content written out before Load reads
        // the folder. Opening it also empties the previous case's text.
        std::ofstream(root / "i18n" / "xx.json") << c.content;
        try {
            Localization::Load(root.string());
            ADD_FAILURE() << c.content << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("xx.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    fs::remove_all(root);
}

TEST(WorldGlyphs, NamesInTurkishAndRussianKeepTheirLettersOverHeads) {
    WorldGlyphs glyphs(FRONTVEIL_BUILD_DATA_DIR);
    for (char32_t c : std::u32string(U"AgÇğİşЖЯ")) {
        // The first two letters are ASCII and pass through the c > 127 part. The others must be
        // absent from the built-in font, which shows that WorldGlyphs supplies them itself.
        EXPECT_FALSE(BuiltInGlyphs()->Find(c) && c > 127) << "the built-in font is ASCII only";
        const fv::Glyph* g = glyphs.Find(c);
        ASSERT_TRUE(g);
        EXPECT_GT(g->advance, 0.2f);
        EXPECT_GT(g->x1, g->x0);
        EXPECT_GT(g->y1, 0.3f) << "a letter stands above the baseline";
        EXPECT_LT(g->u0, g->u1);
        EXPECT_LT(g->v0, g->v1);
    }
    EXPECT_LT(glyphs.Find('g')->y0, -0.05f) << "its tail hangs below";
    const fv::Glyph* space = glyphs.Find(' ');
    ASSERT_TRUE(space) << "a blank is kept for its advance";
    EXPECT_GT(space->advance, 0);
    // The texture holds the glyphs drawn so far, and a new one bumps its version.
    auto atlas = glyphs.Atlas();
    ASSERT_TRUE(atlas);
    // The number is copied because the atlas is updated in place: the pointer stays the same below
    // while its version rises. Щ was not in the loop above, so asking for it really adds a glyph.
    uint64_t version = atlas->version;
    glyphs.Find(U'Щ');
    EXPECT_EQ(glyphs.Atlas(), atlas);
    EXPECT_GT(atlas->version, version);
    const fv::Glyph* shch = glyphs.Find(U'Щ');
    // Looks down the glyph's middle column, which crosses the bottom bar of Щ. One pixel with
    // alpha above 128 is enough.
    int x = static_cast<int>((shch->u0 + shch->u1) / 2 * atlas->width);
    bool inked = false;
    for (int y = static_cast<int>(shch->v0 * atlas->height); y < static_cast<int>(shch->v1 * atlas->height); ++y)
        inked |= atlas->rgba[(static_cast<size_t>(y) * atlas->width + x) * 4 + 3] > 128;
    EXPECT_TRUE(inked) << "the glyph's pixels are in the texture";
}

}  // namespace
}  // namespace fv::ui
