#include "engine/ui/fields.h"

#include <cmath>

namespace fv::ui {

void InputField::SetText(std::string_view utf8) {
    std::u32string chars = DecodeUtf8(utf8);
    std::erase(chars, U'\n');
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit) chars.resize(characterLimit);
    std::string now = EncodeUtf8(chars);
    if (now == text_) return;
    text_ = std::move(now);
    changed.Raise(text_);
}

void InputField::Insert(std::string_view utf8) {
    if (!enabledInHierarchy()) return;
    SetText(text_ + std::string(utf8));
}

void InputField::Edit(EditKey key) {
    switch (key) {
        case EditKey::Backspace: {
            std::u32string chars = DecodeUtf8(text_);
            if (chars.empty()) return;
            chars.pop_back();
            text_ = EncodeUtf8(chars);
            changed.Raise(text_);
            break;
        }
        case EditKey::Enter:
            submitted.Raise(text_);
            Ui::Focus(nullptr);
            break;
        case EditKey::Escape: Ui::Focus(nullptr); break;
        default: break;
    }
}

void InputField::FocusChanged(bool focused) {
    focused_ = focused;
    focusTime_ = 0;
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
        size_t n = DecodeUtf8(text_).size();
        shown_.literal = true;  // what a player types is never markup
        shown_.size = placeholder.size;
        shown_.text = masked ? EncodeUtf8(std::u32string(n, U'\u2022')) : text_;
        // A long text scrolls so that its end, where the caret is, stays in view.
        const TextBlock& block = shown_.Layout(s, 0, false, false);
        float over = std::max(0.0f, block.width - box.width() + 4 * s);
        painter.PushClip(box);
        Rect shifted{box.x0 - over, box.y0, box.x1, box.y1};
        shown_.Draw(painter, shifted, Align::Start, Align::Middle, a, false, s, false, false);
        painter.PopClip();
        caretX = box.x0 - over + block.width + 2 * s;
    }
    if (focused_ && std::fmod(focusTime_, 1.0f) < 0.6f) {
        float h = placeholder.size * 1.1f * s;
        Vec2 c{caretX, r.center().y};
        painter.Fill({c.x, c.y - h / 2, c.x + std::max(2.0f, 2 * s), c.y + h / 2}, theme::kAccent.WithAlpha(a));
    }
}

}  // namespace fv::ui
