// Whatever bytes a label is given (a chat line, a name from another player, a broken table), the
// markup parser and the text layout must neither crash nor read out of bounds.
#include "engine/ui/text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fv::ui::Atlas atlas(512);
    static fv::ui::Fonts fonts;
    static bool loaded = [] {
        fonts.Load(FRONTVEIL_BUILD_DATA_DIR, atlas);
        return true;
    }();
    (void)loaded;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool literal : {false, true}) {
        auto runs = fv::ui::ParseMarkup(text, {1, 1, 1, 1}, size % 2 == 0, literal);
        fv::ui::TextStyle style{static_cast<float>(8 + size % 40), static_cast<float>(size % 300), size % 3 == 0};
        fv::ui::LayoutText(fonts, runs, style);
    }
    fv::ui::PlainText(text);
    return 0;
}
