/*
 * Edits and draws a single line of UTF-8 text. Each change decodes it to code points, alters those
 * and encodes them again, so the caret and the character limit count code points, not bytes.
 * `changed` is raised once the new text is stored. Paint advances `focusTime_`, which times the
 * blinking caret, while typing, keys and focus changes set it back to 0.
 */
#include "engine/ui/fields.h"

#include <cmath>

namespace fv::ui {

void InputField::SetText(std::string_view utf8) {
    std::u32string chars = DecodeUtf8(utf8);
    // Line breaks go before the cut, so they use up none of the limit: with a limit of 5,
    // "ab\ncdef" becomes "abcde". A limit of 0 means no limit.
    std::erase(chars, U'\n');
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit) chars.resize(characterLimit);
    caret_ = static_cast<int>(chars.size());
    std::string now = EncodeUtf8(chars);
    // The caret has moved to the end by here even when the text is the same; only the event is
    // held back.
    if (now == text_) return;
    text_ = std::move(now);
    changed.Raise(text_);
}

void InputField::Insert(std::string_view utf8) {
    if (!enabledInHierarchy()) return;
    std::u32string chars = DecodeUtf8(text_), typed = DecodeUtf8(utf8);
    std::erase(typed, U'\n');
    if (characterLimit > 0) {
        // Only the typed part is cut: with a limit of 10 and 8 characters present, typing 5 adds
        // 2. The max covers a text already longer than the limit.
        int room = std::max(0, characterLimit - static_cast<int>(chars.size()));
        if (static_cast<int>(typed.size()) > room) typed.resize(room);
    }
    if (typed.empty()) return;
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    chars.insert(static_cast<size_t>(caret_), typed);
    caret_ += static_cast<int>(typed.size());
    text_ = EncodeUtf8(chars);
    focusTime_ = 0;
    changed.Raise(text_);
}

void InputField::Edit(EditKey key) {
    std::u32string chars = DecodeUtf8(text_);
    const int n = static_cast<int>(chars.size());
    caret_ = std::clamp(caret_, 0, n);
    focusTime_ = 0;
    auto erase = [&](int at) {
        chars.erase(static_cast<size_t>(at), 1);
        text_ = EncodeUtf8(chars);
        changed.Raise(text_);
    };
    switch (key) {
        case EditKey::Backspace:
            // The caret steps back first and then marks the character to drop: in "abc" with the
            // caret at 2, b goes and the caret ends at 1.
            if (caret_ > 0) erase(--caret_);
            break;
        case EditKey::Delete:
            if (caret_ < n) erase(caret_);
            break;
        case EditKey::Left: caret_ = std::max(0, caret_ - 1); break;
        case EditKey::Right: caret_ = std::min(n, caret_ + 1); break;
        case EditKey::Home: caret_ = 0; break;
        case EditKey::End: caret_ = n; break;
        case EditKey::Enter:
            submitted.Raise(text_);
            Ui::Focus(nullptr);
            break;
        case EditKey::Escape: Ui::Focus(nullptr); break;
    }
}

void InputField::FocusChanged(bool focused) {
    focused_ = focused;
    focusTime_ = 0;
    if (focused) caret_ = static_cast<int>(DecodeUtf8(text_).size());
}

void InputField::PointerUp(const Pointer&, bool inside) {
    if (inside && enabledInHierarchy()) Ui::Focus(this);
}

std::string InputField::VisibleText() const {
    if (text_.empty()) return PlainText(placeholder.Resolved());
    if (masked) return std::string(DecodeUtf8(text_).size(), '*');
    return text_;
}

void InputField::Paint(Painter& painter, const PaintContext& context) {
    Rect r = localRect();
    float s = context.scale;
    float a = context.alpha * (enabledInHierarchy() ? 1 : theme::kDisabledAlpha);
    focusTime_ += context.deltaTime;
    painter.RoundedRect(r, theme::kSmallRadius * s, Color{0.03f, 0.05f, 0.07f, 0.75f * a});
    painter.RoundedFrame(r, theme::kSmallRadius * s, std::max(1.0f, 2 * s),
                         focused_ ? theme::kAccent.WithAlpha(a) : Color{1, 1, 1, 0.14f * a});
    Rect box = r.Inset(0);
    box.x0 += 16 * s;
    box.x1 -= 16 * s;
    float caretX = box.x0;
    if (text_.empty()) {
        placeholder.Draw(painter, box, Align::Start, Align::Middle, a, false, s);
    } else {
        std::u32string chars = DecodeUtf8(text_);
        auto shownText = [&](size_t count) {
            return masked ? EncodeUtf8(std::u32string(count, U'\u2022')) : EncodeUtf8(chars.substr(0, count));
        };
        for (Caption* c : {&shown_, &beforeCaret_}) {
            c->literal = true;  // what a player types is never markup
            c->size = placeholder.size;
        }
        shown_.text = shownText(chars.size());
        beforeCaret_.text = shownText(static_cast<size_t>(std::clamp(caret_, 0, static_cast<int>(chars.size()))));
        // Neither wrapped nor shrunk, and drawn below with the same settings, so the measured
        // widths match what is seen. `block` refers into `shown_`; the text before the caret has a
        // Caption of its own, so measuring it leaves `block` intact.
        const TextBlock& block = shown_.Layout(s, 0, false, false);
        float toCaret =
            caret_ >= static_cast<int>(chars.size()) ? block.width : beforeCaret_.Layout(s, 0, false, false).width;
        // A long text scrolls so that the caret stays in view.
        float over = std::max(0.0f, toCaret - box.width() + 4 * s);
        // Clipping costs a draw call: only a text too long for the box pays it.
        bool clip = block.width - over > box.width() || over > 0;
        // At scale 1, a text 300 wide in a box 200 wide with the caret at its end gives over =
        // 104. The text then starts 104 left of the box, and the caret, 2 wide, covers 198 to 200,
        // just inside it.
        if (clip) painter.PushClip(box);
        Rect shifted{box.x0 - over, box.y0, box.x1, box.y1};
        shown_.Draw(painter, shifted, Align::Start, Align::Middle, a, false, s, false, false);
        if (clip) painter.PopClip();
        caretX = box.x0 - over + toCaret + 2 * s;
    }
    // Lit for the first 0.6 of each whole unit of `focusTime_`, so the caret shows at once after a
    // key.
    if (focused_ && std::fmod(focusTime_, 1.0f) < 0.6f) {
        float h = placeholder.size * 1.1f * s;
        Vec2 c{caretX, r.center().y};
        painter.Fill({c.x, c.y - h / 2, c.x + std::max(2.0f, 2 * s), c.y + h / 2}, theme::kAccent.WithAlpha(a));
    }
}

}  // namespace fv::ui
